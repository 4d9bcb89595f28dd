// The sticker gallery in Debian's Chromium (software WebGL, as SDL's opengles2 renderer
// draws it): after a quiz of Animal Friends whose stickers are awarded while the sticker
// pictures' pack is still on its way, and then opened again and again from pack select on a tablet held
// sideways, upright and on a phone held sideways. Each time the gallery stands still, what
// the frames drawn again in part left on the canvas must be the frame drawn whole (asked
// for through the probe): no blank cards waiting for a redraw that never comes, nothing
// left from an earlier frame.
//
//   scripts/build-web.sh --game && (cd tests/web && npm ci && npm test)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { compareShots, openPage, touch, waitFor } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const gameDir = process.env.GAME_DIR ?? path.join(root, 'build-web/game');
const shotDir = process.env.WEB_SHOTS ?? path.join(root, 'build-web/screenshots');

// A tablet held sideways, touch only; no service worker, so that the sticker pictures'
// pack can be held back on its way.
const tablet = { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, serviceWorkers: 'block' };

const report = () => ({ status: window.vexlaStatus, menu: window.vexla && window.vexlaStatus.firstFrameMs ? window.vexla.probe('menu') : null });

async function menuIs({ page, consoleLines }, name) {
  await waitFor(page, (n) => window.vexla.probe('menu') === n, report, consoleLines, name);
}

// Taps the UI element `id` by touch once its screen has come in.
async function tapElement({ page, consoleLines }, id) {
  await waitFor(page, (name) => window.vexla.rect(name) !== null, report, consoleLines, id);
  await page.waitForTimeout(2500);
  const at = await page.evaluate((name) => window.vexla.rect(name), id);
  await touch(page, [[at.x + at.width / 2, at.y + at.height / 2]]);
}

// Screenshots the canvas as the frames drawn in part left it, then after a frame drawn
// whole, and counts the pixels that differ between the two (by more than a few levels).
async function partialAgainstWhole(page, name) {
  mkdirSync(shotDir, { recursive: true });
  const partial = await page.screenshot({ path: path.join(shotDir, `${name}.png`) });
  assert.equal(await page.evaluate(() => window.vexla.probe('redraw-whole')), 'ok');
  // A game standing still looks again for what to draw at least four times a second.
  await page.waitForTimeout(600);
  const whole = await page.screenshot({ path: path.join(shotDir, `${name}-whole.png`) });
  return compareShots(page, partial, whole, 8);
}

async function expectSameAsWhole(page, name) {
  const result = await partialAgainstWhole(page, name);
  assert.equal(result.differing, 0, `${name}: the canvas is not the frame drawn whole (${JSON.stringify(result)}); see ${shotDir}/${name}*.png`);
}

// The sticker pictures shown by the gallery, each with 1 once it can be drawn.
const stickerPictures = (page) =>
  page.evaluate(() => window.vexla.probe('pictures').split('\n').filter((l) => /^stickers\/(?!previews\/)/.test(l)));

test('the gallery: awarded stickers show when their pack comes late, and frames drawn in part leave the frame drawn whole', { timeout: 600000 }, async (t) => {
  assert.ok(existsSync(path.join(gameDir, 'index.html')), `no game page in ${gameDir}: run scripts/build-web.sh --game`);
  const session = await openPage(t, gameDir, tablet);
  const { page, origin, consoleLines, pageErrors, offOrigin } = session;
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await page.route('**/stickers.data', async (route) => {
    await released;
    await route.continue();
  });
  await page.goto(`${origin}/index.html`);
  await waitFor(page, () => window.vexlaStatus && window.vexlaStatus.firstFrameMs > 0, report, consoleLines);
  await menuIs(session, 'TITLE');

  // Animal Friends chosen and played: a quiz of right answers, its packet opened and
  // "Continue": the gallery with the stickers just awarded, whose pictures have not come.
  await tapElement(session, 'startButton');
  await menuIs(session, 'TABLE_SELECT');
  await tapElement(session, 'continueButton');
  await menuIs(session, 'PACK_SELECT');
  await tapElement(session, 'pack:animals');
  await menuIs(session, 'GALLERY');
  await tapElement(session, 'playButton');
  await menuIs(session, 'ACTIVE_QUIZ');
  for (let answered = 0; ; ++answered) {
    assert.ok(answered < 40, 'the quiz did not end');
    await waitFor(page, () => window.vexla.rightKeys().length > 0 || +window.vexla.probe('quiz').split(' ')[2] >= 1, report, consoleLines);
    const [fill, , completed] = (await page.evaluate(() => window.vexla.probe('quiz'))).split(' ').map(Number);
    if (completed >= 1) break;
    for (const key of await page.evaluate(() => window.vexla.rightKeys())) await touch(page, [key]);
    await waitFor(page, (f) => { const q = window.vexla.probe('quiz').split(' ').map(Number); return q[0] > f || q[2] >= 1; }, report, consoleLines, fill);
  }
  await menuIs(session, 'STICKER_REVEAL');
  await tapElement(session, 'packet');
  // "Continue" comes in with the stickers, a few seconds after the packet opens.
  await page.waitForTimeout(3000);
  await tapElement(session, 'continueFromStickersButton');
  await menuIs(session, 'GALLERY');
  await page.waitForTimeout(4000);
  const waiting = await stickerPictures(page);
  assert.ok(waiting.some((l) => l.endsWith(' 0')), `the sticker pictures came before the gallery opened: ${waiting}`);
  release();
  await waitFor(page, () => {
    const lines = window.vexla.probe('pictures').split('\n').filter((l) => /^stickers\/(?!previews\/)/.test(l));
    return lines.length > 0 && lines.every((l) => l.endsWith(' 1'));
  }, report, consoleLines);
  // Nothing moves on the gallery any more: the pictures that came must be on the canvas.
  await page.waitForTimeout(1500);
  await expectSameAsWhole(page, 'gallery-tablet-landscape-awarded');

  assert.match(await page.evaluate(() => window.vexla.probe('prefs')), /^stickercollector_animals_\w+\t[1-9]/m);
  // Opened again and again from pack select, sideways, upright and on a phone sideways.
  const screens = [
    { name: 'tablet-landscape', size: { width: 1180, height: 820 }, openings: 3 },
    { name: 'tablet-portrait', size: { width: 820, height: 1180 }, openings: 3 },
    { name: 'phone-landscape', size: { width: 844, height: 390 }, openings: 2 },
  ];
  for (const screen of screens) {
    await page.setViewportSize(screen.size);
    for (let opening = 1; opening <= screen.openings; ++opening) {
      await tapElement(session, 'backButton');
      await menuIs(session, 'PACK_SELECT');
      await tapElement(session, 'pack:animals');
      await menuIs(session, 'GALLERY');
      await page.waitForTimeout(3000);
      await expectSameAsWhole(page, `gallery-${screen.name}-${opening}`);
    }
  }
  assert.deepEqual(pageErrors, [], 'the page threw');
  assert.deepEqual(offOrigin, [], 'requests left the origin');
});

// Loads the smoke page (build-web/smoke/, made by scripts/build-web.sh) in Debian's Chromium
// from a local static server and checks that the browser build's libraries work: the first
// frames are drawn, the picture on the canvas is not blank, the database on IndexedDB keeps
// its count across a reload, and no request leaves the page's origin.
//
//   cd tests/web && npm ci && npm run smoke
//   SMOKE_DIR=... CHROMIUM=/path/to/chromium npm run smoke
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { measure, openPage, touch, waitFor } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const smokeDir = process.env.SMOKE_DIR ?? path.join(root, 'build-web/smoke');
const shotDir = process.env.SMOKE_SHOTS ?? path.join(root, 'build-web/screenshots');

// A frame drawn after the database step, or a fatal error.
const ready = () =>
  window.smoke && (window.smoke.fatal || (window.smoke.frames >= 2 && window.smoke.idbfsSaved !== undefined));
const report = () => window.smoke;

test('smoke page draws, keeps its database and stays on its origin', async (t) => {
  assert.ok(existsSync(path.join(smokeDir, 'index.html')), `no smoke page in ${smokeDir}: run scripts/build-web.sh`);
  const { page, origin, offOrigin, pageErrors, consoleLines } = await openPage(t, smokeDir, {
    viewport: { width: 640, height: 480 },
    hasTouch: true,
  });
  await page.goto(`${origin}/index.html`);
  const first = await waitFor(page, ready, report, consoleLines);
  assert.equal(first.fatal, undefined, `the page failed: ${first.fatal}`);
  assert.equal(first.pngWidth, 256, `PNG: ${first.pngWidth}`);
  assert.ok(typeof first.svgWidth === 'number' && first.svgWidth > 0, `SVG: ${first.svgWidth}`);
  assert.ok(typeof first.textWidth === 'number' && first.textWidth > 50, `text: ${first.textWidth}`);
  assert.ok(typeof first.oggBytes === 'number' && first.oggBytes > 1000, `Ogg: ${first.oggBytes} ${first.oggError ?? ''}`);
  assert.equal(first.sqliteError, undefined);
  assert.equal(first.idbfsLoadError, 0);
  assert.equal(first.starts, 1, 'a fresh browser profile starts with an empty database');

  mkdirSync(shotDir, { recursive: true });
  const shot = await page.locator('canvas').screenshot({ path: path.join(shotDir, 'smoke.png') });
  const look = await measure(page, shot);
  assert.deepEqual([look.width, look.height], [480, 320]);
  assert.ok(look.differing > look.width * look.height * 0.05, `canvas nearly blank: ${JSON.stringify(look)}`);
  assert.ok(look.colours > 50, `too few colours for pictures and smooth text: ${JSON.stringify(look)}`);

  // A tap is one finger; two fingers at once are two, both lifted again. SDL also makes
  // mouse presses from touches, marked as such; a real click is a mouse press only.
  const box = await page.locator('canvas').boundingBox();
  await page.touchscreen.tap(box.x + 100, box.y + 100);
  await touch(page, [[box.x + 100, box.y + 150], [box.x + 300, box.y + 150]]);
  await page.mouse.click(box.x + 50, box.y + 50);
  const touched = await waitFor(page, () => window.smoke.mouseDowns >= 1 && window.smoke.fingerDowns >= 3, report, consoleLines);
  assert.deepEqual(
    [touched.fingerDowns, touched.mostFingers, touched.fingersDown, touched.mouseDowns],
    [3, 2, 0, 1],
    JSON.stringify(touched),
  );

  // Written back to IndexedDB, the count survives a reload.
  await page.waitForFunction(() => window.smoke.idbfsSaved !== undefined);
  assert.equal(await page.evaluate(() => window.smoke.idbfsSaved), true);
  await page.reload();
  const second = await waitFor(page, ready, report, consoleLines);
  assert.equal(second.starts, 2, 'the database on IndexedDB did not survive the reload');

  assert.deepEqual(pageErrors, []);
  assert.deepEqual(offOrigin, [], 'requests left the origin');
  console.log(`smoke: renderer ${first.renderer}, journal mode ${first.journalMode}, canvas ${JSON.stringify(look)}, mouse presses made from touches ${touched.touchMouseDowns}`);
});

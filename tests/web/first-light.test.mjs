// Loads the game's first-light page (build-web/game/, made by scripts/build-web.sh --game)
// in Debian's Chromium: the game starts from the browser's frame callback, draws its
// opening screen on a portrait canvas, keeps its preference database in IndexedDB across a
// reload, and asks for nothing outside the page's origin.
//
//   scripts/build-web.sh --game && (cd tests/web && npm run first-light)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { measure, openPage, waitFor } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const gameDir = process.env.GAME_DIR ?? path.join(root, 'build-web/game');
const shotDir = process.env.SMOKE_SHOTS ?? path.join(root, 'build-web/screenshots');

test('the game draws its opening screen in the browser and keeps its data', async (t) => {
  assert.ok(existsSync(path.join(gameDir, 'index.html')), `no game page in ${gameDir}: run scripts/build-web.sh --game`);
  const { page, origin, offOrigin, pageErrors, consoleLines } = await openPage(t, gameDir, { viewport: { width: 600, height: 1000 } });
  await page.goto(`${origin}/index.html`);
  const started = () => window.firstLight && (window.firstLight.fatal || window.firstLight.frames === 2);
  const report = () => window.firstLight;
  const state = await waitFor(page, started, report, consoleLines);
  assert.equal(state.fatal, undefined, `the game did not start: ${state.fatal}`);
  assert.equal(state.loadError, null);
  assert.deepEqual(state.dataFilesAtStart, [], 'a fresh browser profile has no data');
  // Let the opening tweens settle, then look.
  await page.waitForTimeout(2000);

  mkdirSync(shotDir, { recursive: true });
  const shot = await page.locator('canvas').screenshot({ path: path.join(shotDir, 'first-light.png') });
  const look = await measure(page, shot);
  assert.deepEqual([look.width, look.height], [540, 960]);
  assert.ok(look.differing > look.width * look.height * 0.2, `canvas nearly blank: ${JSON.stringify(look)}`);
  assert.ok(look.colours > 200, `too few colours for the opening scene: ${JSON.stringify(look)}`);
  assert.ok(consoleLines.some((line) => line.includes('vexla-tables starting')), 'the game did not log its start');

  // The database the game made went to IndexedDB and is there after a reload.
  await waitFor(page, () => window.firstLight.saved >= 1 || window.firstLight.saveError, report, consoleLines);
  assert.equal(await page.evaluate(() => window.firstLight.saveError), undefined);
  await page.reload();
  const again = await waitFor(page, started, report, consoleLines);
  assert.ok(again.dataFilesAtStart.includes('prefs.sqlite3'), JSON.stringify(again.dataFilesAtStart));

  assert.deepEqual(pageErrors, []);
  assert.deepEqual(offOrigin, [], 'requests left the origin');
  console.log(`first light: canvas ${JSON.stringify(look)}, data after reload ${again.dataFilesAtStart.join(' ')}`);
});

// Loads the smoke page (build-web/smoke/, made by scripts/build-web.sh) in Debian's Chromium
// from a local static server and checks that the browser build's libraries work: the first
// frames are drawn, the picture on the canvas is not blank, the database on IndexedDB keeps
// its count across a reload, and no request leaves the page's origin.
//
//   cd tests/web && npm ci && npm run smoke
//   SMOKE_DIR=... CHROMIUM=/path/to/chromium npm run smoke
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { accessSync, constants, existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const smokeDir = process.env.SMOKE_DIR ?? path.join(root, 'build-web/smoke');
const shotDir = process.env.SMOKE_SHOTS ?? path.join(root, 'build-web/screenshots');

// The browser: $CHROMIUM, else chromium on PATH (Debian installs /usr/bin/chromium).
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error('chromium not found on PATH (set CHROMIUM to its path)');
}

// python3 -m http.server on 127.0.0.1 and a free port; resolves to its origin.
function startServer(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    const timer = setTimeout(() => reject(new Error('the static server did not start')), 10000);
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const port = /port (\d+)/.exec(String(chunk));
      if (port) {
        clearTimeout(timer);
        resolve({ server, origin: `http://127.0.0.1:${port[1]}` });
      }
    });
  });
}

// Waits for a frame drawn after the database step, then returns what the page reported.
// On a timeout the error carries that report and the page's console.
async function loadAndWait(page, consoleLines) {
  try {
    await page.waitForFunction(
      () => window.smoke && (window.smoke.fatal || (window.smoke.frames >= 2 && window.smoke.idbfsSaved !== undefined)),
      null,
      { timeout: 30000 },
    );
  } catch (error) {
    const report = await page.evaluate(() => window.smoke).catch(() => undefined);
    throw new Error(`${error.message}\nreport: ${JSON.stringify(report)}\nconsole:\n${consoleLines.join('\n')}`);
  }
  return page.evaluate(() => window.smoke);
}

// Decodes a PNG screenshot inside the page and measures it: how many pixels differ from the
// top-left corner's colour (the background), and how many distinct colours there are.
async function measure(page, png) {
  return page.evaluate(async (base64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${base64}`;
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = img.width;
    canvas.height = img.height;
    const ctx = canvas.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const { data } = ctx.getImageData(0, 0, img.width, img.height);
    const colours = new Set();
    let differing = 0;
    for (let i = 0; i < data.length; i += 4) {
      const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      colours.add(rgb);
      if (Math.abs(data[i] - data[0]) + Math.abs(data[i + 1] - data[1]) + Math.abs(data[i + 2] - data[2]) > 30)
        ++differing;
    }
    return { width: img.width, height: img.height, differing, colours: colours.size };
  }, png.toString('base64'));
}

test('smoke page draws, keeps its database and stays on its origin', async (t) => {
  assert.ok(existsSync(path.join(smokeDir, 'index.html')), `no smoke page in ${smokeDir}: run scripts/build-web.sh`);
  const { server, origin } = await startServer(smokeDir);
  t.after(() => server.kill());

  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
  t.after(() => browser.close());
  const context = await browser.newContext({ viewport: { width: 640, height: 480 } });
  const page = await context.newPage();

  // Every request that would leave the origin is recorded and refused.
  const offOrigin = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(`${origin}/`)) return route.continue();
    offOrigin.push(url);
    return route.abort();
  });
  const pageErrors = [];
  const consoleLines = [];
  page.on('pageerror', (error) => {
    pageErrors.push(String(error));
    consoleLines.push(`pageerror: ${error}`);
  });
  page.on('console', (message) => consoleLines.push(`${message.type()}: ${message.text()}`));

  await page.goto(`${origin}/index.html`);
  const first = await loadAndWait(page, consoleLines);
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

  // Written back to IndexedDB, the count survives a reload.
  await page.waitForFunction(() => window.smoke.idbfsSaved !== undefined);
  assert.equal(await page.evaluate(() => window.smoke.idbfsSaved), true);
  await page.reload();
  const second = await loadAndWait(page, consoleLines);
  assert.equal(second.starts, 2, 'the database on IndexedDB did not survive the reload');

  assert.deepEqual(pageErrors, []);
  assert.deepEqual(offOrigin, [], 'requests left the origin');
  console.log(`smoke: renderer ${first.renderer}, journal mode ${first.journalMode}, canvas ${JSON.stringify(look)}`);
});

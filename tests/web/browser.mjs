// Helpers of the browser tests: Debian's Chromium through playwright-core, a local static
// server, a guard that refuses every request leaving the page's origin, and a measure of
// how much a screenshot shows.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

// The browser: $CHROMIUM, else chromium on PATH (Debian installs /usr/bin/chromium).
export function findChromium() {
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
export function startServer(dir) {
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

// Waits until condition(arg) holds in the page, else fails with what the page reported
// (the value of report()) and its console.
export async function waitFor(page, condition, report, consoleLines, arg = null) {
  try {
    await page.waitForFunction(condition, arg, { timeout: 30000 });
  } catch (error) {
    const state = await page.evaluate(report).catch(() => undefined);
    throw new Error(`${error.message}\nreport: ${JSON.stringify(state)}\nconsole:\n${consoleLines.join('\n')}`);
  }
  return page.evaluate(report);
}

// Serves dir, starts Chromium and opens a page whose requests off the origin are recorded
// and refused. Everything is closed when the test t ends. contextOptions go to Playwright
// (viewport, hasTouch, ...). Playwright's contexts are incognito-like (their storage goes
// with them); with persistent: true the page opens in an ordinary profile of its own, in a
// temporary folder, as a browser's ordinary window.
export async function openPage(t, dir, contextOptions = {}) {
  const { persistent, ...options } = contextOptions;
  const { server, origin } = await startServer(dir);
  t.after(() => server.kill());
  const launch = {
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  };
  let context;
  if (persistent) {
    const profile = mkdtempSync(path.join(tmpdir(), 'vexla-profile-'));
    context = await chromium.launchPersistentContext(profile, { ...launch, ...options });
    t.after(async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    });
  } else {
    const browser = await chromium.launch(launch);
    t.after(() => browser.close());
    context = await browser.newContext(options);
  }
  const page = context.pages()[0] ?? (await context.newPage());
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
  return { page, origin, offOrigin, pageErrors, consoleLines };
}

// Decodes a PNG screenshot inside the page and measures it: how many pixels differ from the
// top-left corner's colour (the background), and how many distinct colours there are.
export async function measure(page, png) {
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


// Touches through Chromium's own input pipeline (DevTools protocol), as a phone's screen
// delivers them: touchStart with every finger, then touchEnd.
export async function touch(page, points) {
  const client = await page.context().newCDPSession(page);
  const touchPoints = points.map(([x, y], id) => ({ x, y, id }));
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await client.detach();
}

// Decodes two PNG screenshots of the same size inside the page and compares them: how many
// pixels differ by more than `tolerance` levels in a channel, the first of them (x, y from
// the top left) and the largest difference.
export async function compareShots(page, a, b, tolerance) {
  return page.evaluate(async ([first, second, tolerance]) => {
    const pixels = async (base64) => {
      const img = new Image();
      img.src = `data:image/png;base64,${base64}`;
      await img.decode();
      const canvas = document.createElement('canvas');
      canvas.width = img.width;
      canvas.height = img.height;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(img, 0, 0);
      return ctx.getImageData(0, 0, img.width, img.height);
    };
    const [p, q] = [await pixels(first), await pixels(second)];
    let differing = 0, at = null, worst = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      const d = Math.max(Math.abs(p.data[i] - q.data[i]), Math.abs(p.data[i + 1] - q.data[i + 1]), Math.abs(p.data[i + 2] - q.data[i + 2]));
      if (d <= tolerance) continue;
      if (!differing++) at = [(i / 4) % p.width, Math.floor(i / 4 / p.width)];
      worst = Math.max(worst, d);
    }
    return { differing, first: at, worst, width: p.width, height: p.height };
  }, [a.toString('base64'), b.toString('base64'), tolerance]);
}

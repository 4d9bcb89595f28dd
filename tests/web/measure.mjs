// Measures the game's page in Debian's Chromium on a phone's screen:
//   - the bytes fetched before the title screen is drawn, as sent and gzip-compressed (as
//     a compressing server would send them; python3 -m http.server does not compress);
//   - the time from navigation to the first frame and to the title's menu, with the CPU
//     slowed four times (DevTools' CPU throttling) and without;
//   - the game's time per frame (tick and draw) during a quiz, mean and 95th percentile.
//
//   scripts/build-web.sh --game && (cd tests/web && npm run measure)
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { findChromium, startServer, touch } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const gameDir = process.env.GAME_DIR ?? path.resolve(here, '../../build-web/game');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const { server, origin } = await startServer(gameDir);
const browser = await chromium.launch({ executablePath: findChromium(), args: ['--disable-background-networking', '--no-first-run'] });
try {
  for (const rate of [1, 4]) {
    const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
    const page = await context.newPage();
    const client = await context.newCDPSession(page);
    await client.send('Emulation.setCPUThrottlingRate', { rate });
    const fetched = [];
    page.on('requestfinished', (request) => fetched.push({ url: request.url(), at: Date.now() }));
    const navigated = Date.now();
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(() => window.vexlaStatus && window.vexlaStatus.firstFrameMs > 0, null, { timeout: 120000 });
    const firstFrameMs = await page.evaluate(() => window.vexlaStatus.firstFrameMs);
    await page.waitForFunction(() => window.vexla.probe('menu') === 'TITLE', null, { timeout: 60000 });
    const titleMs = Date.now() - navigated;
    const titleAt = navigated + firstFrameMs;
    let raw = 0, gzip = 0;
    const files = [];
    for (const { url, at } of fetched) {
      if (at > titleAt) continue;
      let name = new URL(url).pathname.replace(/^\//, '') || 'index.html';
      const body = readFileSync(path.join(gameDir, name));
      raw += body.length;
      gzip += gzipSync(body, { level: 9 }).length;
      files.push(name);
    }
    console.log(`CPU x${rate}: first frame ${Math.round(firstFrameMs)} ms after navigation, title menu by ${titleMs} ms`);
    console.log(`  before the first frame: ${files.length} files (${files.join(' ')}), ${raw} bytes, ${gzip} gzip -9`);

    // A quiz: the right answers tapped, the game's frame times kept meanwhile.
    await page.waitForTimeout(2500);
    await page.evaluate(() => { window.vexla.probe('start-quiz'); window.vexlaStatus.frameMs = []; });
    const until = Date.now() + 12000;
    while (Date.now() < until) {
      const keys = await page.evaluate(() => window.vexla.rightKeys());
      for (const key of keys) await touch(page, [key]);
      await page.waitForTimeout(keys.length ? 700 : 200);
    }
    const times = (await page.evaluate(() => window.vexlaStatus.frameMs)).slice().sort((a, b) => a - b);
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    const p95 = times[Math.floor(times.length * 0.95)];
    console.log(`  quiz: ${times.length} frames drawn or ticked, mean ${mean.toFixed(2)} ms, p95 ${p95.toFixed(2)} ms per frame`);
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
}

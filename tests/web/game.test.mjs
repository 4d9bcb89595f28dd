// The game's page (build-web/game/, made by scripts/build-web.sh --game) in Debian's
// Chromium with a phone's screen and touch: the title draws, a whole quiz is played by
// touch taps, a reload keeps what was earned, two fingers pinch an earned sticker's
// close-up, rotation re-lays the screen, two fingers do not zoom the page, the game starts again with the network cut, and it runs from memory
// (saying so) when the browser refuses storage. A reload or a closed tab at any moment after
// a quiz keeps what the game had stored, and a spoiled quick copy of it is never used. Two
// tabs never both play, so the older never writes over the newer; a private window is told
// of where the browser shows it. Nothing may leave the page's origin.
//
//   scripts/build-web.sh --game && (cd tests/web && npm ci && npm test)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { measure, openPage, touch, waitFor } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const gameDir = process.env.GAME_DIR ?? path.join(root, 'build-web/game');
const shotDir = process.env.WEB_SHOTS ?? path.join(root, 'build-web/screenshots');

// A phone held upright: 390 x 844 CSS pixels at twice the density, touch only.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const report = () => ({ status: window.vexlaStatus, menu: window.vexla && window.vexlaStatus.firstFrameMs ? window.vexla.probe('menu') : null });

async function start(t, options = phone, before, address = 'index.html') {
  assert.ok(existsSync(path.join(gameDir, 'index.html')), `no game page in ${gameDir}: run scripts/build-web.sh --game`);
  const session = await openPage(t, gameDir, options);
  if (before) await before(session);
  await session.page.goto(`${session.origin}/${address}`);
  await titleShown(session);
  return session;
}

// Waits for the first frame and for the title's menu.
async function titleShown({ page, consoleLines }) {
  await waitFor(page, () => window.vexlaStatus && window.vexlaStatus.firstFrameMs > 0, report, consoleLines);
  await waitFor(page, () => window.vexla.probe('menu') === 'TITLE', report, consoleLines);
}

// Taps the centre of the UI element `id` by touch once its screen has come in (a menu's
// buttons take presses once their entrance is over, as a child would wait for them).
async function tapElement({ page, consoleLines }, id) {
  await waitFor(page, (name) => window.vexla.rect(name) !== null, report, consoleLines, id);
  await page.waitForTimeout(2500);
  const at = await page.evaluate((name) => window.vexla.rect(name), id);
  await touch(page, [[at.x + at.width / 2, at.y + at.height / 2]]);
}

async function menuIs({ page, consoleLines }, name) {
  await waitFor(page, (n) => window.vexla.probe('menu') === n, report, consoleLines, name);
}

// Every stored key and value.
const prefs = (page) => page.evaluate(() => window.vexla.probe('prefs'));
const quiz = (page) => page.evaluate(() => window.vexla.probe('quiz').split(' ').map(Number));

async function shoot(page, name) {
  mkdirSync(shotDir, { recursive: true });
  const shot = await page.screenshot({ path: path.join(shotDir, `${name}.png`) });
  return measure(page, shot);
}

function clean({ pageErrors, offOrigin }) {
  assert.deepEqual(pageErrors, [], 'the page threw');
  assert.deepEqual(offOrigin, [], 'requests left the origin');
}

test('phone: the title draws, a whole quiz is played by touch, a reload keeps what it earned, two fingers pinch its close-up', { timeout: 300000 }, async (t) => {
  const session = await start(t);
  const { page, consoleLines } = session;
  // The canvas is the whole screen at the device's own pixel density.
  const canvas = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
  assert.deepEqual(canvas, { w: 780, h: 1688 });
  await page.waitForTimeout(2500); // the title's entrance settles
  const look = await shoot(page, 'phone-title');
  assert.ok(look.differing > look.width * look.height * 0.2 && look.colours > 200, `title nearly blank: ${JSON.stringify(look)}`);
  assert.ok(await page.evaluate(() => window.vexla.rect('startButton')), 'the title has no start button');

  // Title, table select, pack select, the pack's gallery and its play button, then every
  // answer on the keypad: all by touch.
  const before = await prefs(page);
  await tapElement(session, 'startButton');
  await menuIs(session, 'TABLE_SELECT');
  await tapElement(session, 'continueButton');
  await menuIs(session, 'PACK_SELECT');
  await tapElement(session, 'pack:space');
  await menuIs(session, 'GALLERY');
  await page.waitForTimeout(2500); // the tiles' entrance
  await shoot(page, 'phone-gallery');
  await tapElement(session, 'playButton');
  await menuIs(session, 'ACTIVE_QUIZ');
  let answered = 0;
  let shotTaken = false;
  while ((await quiz(page))[2] < 1) {
    await waitFor(page, () => window.vexla.rightKeys().length > 0 || +window.vexla.probe('quiz').split(' ')[2] >= 1, report, consoleLines);
    const keys = await page.evaluate(() => window.vexla.rightKeys());
    if (keys.length === 0) break;
    const fill = (await quiz(page))[0];
    for (const key of keys) await touch(page, [key]);
    await waitFor(page, (f) => { const q = window.vexla.probe('quiz').split(' ').map(Number); return q[0] > f || q[2] >= 1; }, report, consoleLines, fill);
    if (!shotTaken) {
      shotTaken = true;
      await shoot(page, 'phone-quiz');
    }
    assert.ok(++answered < 40, 'the quiz did not end');
  }
  const [, , completed] = await quiz(page);
  assert.equal(completed, 1, 'the quiz was not completed');
  assert.ok(answered >= 3, `only ${answered} answers made a quiz`);
  // The quiz's end awards stickers of the chosen pack.
  const owned = /^stickercollector_space_\S+\t[1-9]/m;
  await waitFor(page, (source) => new RegExp(source, 'm').test(window.vexla.probe('prefs')), report, consoleLines, owned.source);
  const after = await prefs(page);
  assert.notEqual(after, before, 'the quiz stored nothing');
  assert.match(after, /sequenceCompletionCount\t1/);

  // Reload at once, with the write of the stickers to IndexedDB most likely still running.
  await page.evaluate(() => location.reload());
  await titleShown(session);
  const reloaded = await prefs(page);
  const lines = (text) => text.split('\n').filter((l) => l && !/^(launchCount|lastLaunch)/.test(l));
  assert.deepEqual(lines(reloaded).filter((l) => !lines(after).includes(l)), [], 'a reload changed stored values');
  assert.deepEqual(lines(after).filter((l) => !lines(reloaded).includes(l)), [], 'a reload lost stored values');
  assert.match(reloaded, owned);

  // An earned sticker in the gallery: its close-up, pinched wider by two fingers.
  const sticker = owned.exec(reloaded)[0].split('\t')[0].replace('stickercollector_space_', '');
  await tapElement(session, 'startButton');
  await menuIs(session, 'TABLE_SELECT');
  await tapElement(session, 'continueButton');
  await menuIs(session, 'PACK_SELECT');
  await tapElement(session, 'pack:space');
  await menuIs(session, 'GALLERY');
  await tapElement(session, `sticker:space:${sticker}`);
  await menuIs(session, 'STICKER_CLOSEUP');
  await page.waitForTimeout(1500);
  const zoom = async () => Number((await page.evaluate(() => window.vexla.probe('closeup'))).split(' ')[0]);
  const unpinched = await zoom();
  assert.ok(unpinched > 0, 'no sticker in close-up');
  const client = await page.context().newCDPSession(page);
  const fingers = (d) => [{ x: 195 - d, y: 422, id: 1 }, { x: 195 + d, y: 422, id: 2 }];
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(40) });
  for (let d = 50; d <= 120; d += 10) {
    await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(d) });
    await page.waitForTimeout(50);
  }
  await page.waitForTimeout(200);
  const pinched = await zoom();
  await shoot(page, 'phone-closeup-pinched');
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  // Fingers three times as far apart: the sticker is drawn about three times as large.
  assert.ok(pinched > unpinched * 2, `close-up zoom ${unpinched} -> ${pinched}`);
  clean(session);
  console.log(`quiz by touch: ${answered} answers; ${lines(after).length} stored values kept over a reload`);
});

test('sound starts on the first touch, and that touch still presses the button', async (t) => {
  // As on a phone: sound starts only while the page handles the end of a touch, a click
  // or a key (never a touch's start). The test browser lets any page play, so its audio is
  // made to follow that rule.
  const session = await start(t, phone, ({ page }) =>
    page.addInitScript(() => {
      let activating = false;
      for (const type of ['touchend', 'pointerup', 'mouseup', 'click', 'keydown']) {
        window.addEventListener(type, () => { activating = true; setTimeout(() => { activating = false; }); }, true);
      }
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          super.suspend();
        }
        resume() {
          return activating ? super.resume() : new Promise(() => {}); // stays suspended
        }
      };
      window.webkitAudioContext = window.AudioContext;
    }));
  const { page, consoleLines } = session;
  await waitFor(page, () => Module.SDL2 && Module.SDL2.audioContext, report, consoleLines);
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
  await page.waitForTimeout(2500);
  const button = await page.evaluate(() => window.vexla.rect('startButton'));
  await touch(page, [[button.x + button.width / 2, button.y + button.height / 2]]);
  await waitFor(page, () => Module.SDL2.audioContext.state === 'running', report, consoleLines);
  await waitFor(page, () => window.vexla.probe('menu') !== 'TITLE', report, consoleLines);
  clean(session);
});

test('tablet held sideways: the title and a question', async (t) => {
  const tablet = { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const session = await start(t, tablet);
  const { page, consoleLines } = session;
  assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [2360, 1640]);
  await page.waitForTimeout(2500);
  const title = await shoot(page, 'tablet-landscape-title');
  assert.ok(title.differing > title.width * title.height * 0.2, JSON.stringify(title));
  assert.equal(await page.evaluate(() => window.vexla.probe('start-quiz')), 'started');
  await waitFor(page, () => window.vexla.rightKeys().length > 0, report, consoleLines);
  const keys = await page.evaluate(() => window.vexla.rightKeys());
  assert.ok(keys.every(([x, y]) => x > 0 && x < 1180 && y > 0 && y < 820), `keys off screen: ${JSON.stringify(keys)}`);
  await shoot(page, 'tablet-landscape-quiz');
  // The console has the game's warnings and errors, not a line for every event.
  assert.ok(!consoleLines.some((l) => l.includes('EventManager firing event')), 'every line reached the console');
  clean(session);
});

// A phone's keyboard types by input events on the focused field, with no key events; a
// desktop keyboard by key presses, which reach the game through SDL only. Both type as fast
// as the browser takes it: the last letters and Enter often reach the game in one frame.
// They type on one page, one after the other, leaving the view between them: the box
// opened again from the top banner holds the code stored before, and what is typed next is
// added to it.
test('the school code is typed on a phone keyboard, then on a desktop keyboard', async (t) => {
  const session = await start(t);
  const { page, consoleLines } = session;
  await tapElement(session, 'startButton');
  await menuIs(session, 'TABLE_SELECT');
  const typings = [
    { how: 'phone keyboard', type: () => page.keyboard.insertText('k7b'), code: 'K7B' },
    { how: 'desktop keyboard', type: () => page.keyboard.type('x9'), code: 'K7BX9' },
  ];
  for (const { how, type, code } of typings) {
    await tapElement(session, 'schoolCodeButton');
    await menuIs(session, 'SCHOOL_CODE');
    await tapElement(session, 'schoolCodeInputArea');
    // Focused while the tap was still being handled: a phone then shows its keyboard.
    await waitFor(page, () => document.activeElement && document.activeElement.id === 'text-field', report, consoleLines);
    assert.equal(await page.evaluate(() => window.vexlaStatus.keyboardShownInTouch), true, how);
    await type();
    await page.keyboard.press('Enter');
    await waitFor(page, (c) => window.vexla.probe('prefs').includes(`submittedPromoCodes\tschoolCode:${c}\n`), report, consoleLines, code);
    assert.equal(await page.inputValue('#text-field'), '', `${how}: the hidden field keeps nothing`);
    await tapElement(session, 'schoolCodeBackButton');
    await menuIs(session, 'TABLE_SELECT');
  }
  clean(session);
});

// The sticker pictures come in a pack fetched after the title: held back here, the pack
// select's previews are asked for before it arrives, and are drawn once it has.
test('pictures asked for before their pack arrives are drawn when it comes', async (t) => {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  let asked = false;
  const session = await start(t, { ...phone, serviceWorkers: 'block' }, ({ page }) =>
    page.route('**/stickers.data', async (route) => {
      asked = true;
      await released;
      await route.continue();
    }));
  const { page, consoleLines } = session;
  const previews = () => page.evaluate(() => window.vexla.probe('pictures').split('\n').filter((l) => l.startsWith('stickers/previews/')));
  await tapElement(session, 'startButton');
  await menuIs(session, 'TABLE_SELECT');
  await tapElement(session, 'continueButton');
  await menuIs(session, 'PACK_SELECT');
  assert.ok(asked, 'the stickers pack was not asked for');
  await waitFor(page, () => window.vexla.probe('pictures').includes('stickers/previews/'), report, consoleLines);
  const waiting = await previews();
  assert.ok(waiting.every((l) => l.endsWith(' 0')), `drawn before the pack came: ${waiting}`);
  release();
  await waitFor(page, () => {
    const lines = window.vexla.probe('pictures').split('\n').filter((l) => l.startsWith('stickers/previews/'));
    return lines.length > 0 && lines.every((l) => l.endsWith(' 1'));
  }, report, consoleLines);
  await shoot(page, 'phone-pack-select-late-pictures');
  clean(session);
});

test('the privacy button opens the privacy page that comes with the build', async (t) => {
  const session = await start(t);
  const opened = session.page.context().waitForEvent('page');
  await tapElement(session, 'privacyPolicyButton');
  const policy = await opened;
  await policy.waitForLoadState();
  assert.equal(policy.url(), `${session.origin}/pages/privacy.html`);
  assert.match(await policy.title(), /privacy/i);
  clean(session);
});

test('rotation re-lays the screen; two fingers do not zoom the page', async (t) => {
  const session = await start(t);
  const { page, consoleLines } = session;
  await page.waitForTimeout(2500);
  const upright = await page.evaluate(() => window.vexla.rect('startButton'));
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor(page, () => Module.canvas.width === 1688 && Module.canvas.height === 780, report, consoleLines);
  await page.waitForTimeout(1500);
  const turned = await page.evaluate(() => window.vexla.rect('startButton'));
  assert.ok(turned && turned.x + turned.width <= 844 && turned.y + turned.height <= 390, `start button off screen: ${JSON.stringify(turned)}`);
  assert.notDeepEqual(turned, upright, 'the title was not laid out again');
  const look = await shoot(page, 'phone-landscape-title');
  assert.ok(look.differing > look.width * look.height * 0.2, JSON.stringify(look));

  // A pinch on the game: the page itself must not zoom or scroll.
  const client = await page.context().newCDPSession(page);
  const points = (d) => [{ x: 422 - d, y: 195, id: 1 }, { x: 422 + d, y: 195, id: 2 }];
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(40) });
  for (let d = 60; d <= 200; d += 20) await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(d) });
  // The game holds both fingers where they are (the pinch lands on the title here).
  await waitFor(page, () => window.vexla.touches().length === 2, report, consoleLines);
  const fingers = (await page.evaluate(() => window.vexla.touches())).sort((a, b) => a[0] - b[0]);
  const near = (a, b) => Math.abs(a[0] - b.x) <= 1 && Math.abs(a[1] - b.y) <= 1;
  assert.ok(near(fingers[0], points(200)[0]) && near(fingers[1], points(200)[1]), JSON.stringify(fingers));
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFor(page, () => window.vexla.touches().length === 0, report, consoleLines);
  await page.waitForTimeout(300);
  const view = await page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY }));
  assert.deepEqual(view, { scale: 1, x: 0, y: 0 });
  clean(session);
});

test('the safe area of a notched phone is the game\'s safe area', async (t) => {
  // "?verbose": the console gets every line, the safe area's among them.
  const session = await start(t, phone, async ({ page }) => {
    const client = await page.context().newCDPSession(page);
    await client.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  }, 'index.html?verbose');
  const { page } = session;
  await page.waitForTimeout(2500);
  const insets = await page.evaluate(() => Module.vexlaPage.safeAreaInsets());
  assert.deepEqual(insets, [47, 0, 34, 0]);
  // The game was told: in canvas pixels (twice CSS), from the bottom left.
  assert.ok(session.consoleLines.some((l) => l.includes('Safe area position: (0, 68)')), session.consoleLines.join('\n'));
  assert.ok(session.consoleLines.some((l) => l.includes('Safe area size: (780, 1526)')));
  // Nothing the child can tap sits under the notch or the home bar.
  const button = await page.evaluate(() => window.vexla.rect('startButton'));
  assert.ok(button.y >= 47 && button.y + button.height <= 844 - 34, JSON.stringify(button));
  await shoot(page, 'phone-notch-title');
  clean(session);
});

test('once loaded, the game starts with the network cut', async (t) => {
  const session = await start(t);
  const { page, consoleLines } = session;
  await waitFor(page, () => navigator.serviceWorker.controller !== null || window.vexlaStatus.serviceWorker === 'registered', report, consoleLines);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The late packs are in the cache too once they loaded.
  await waitFor(page, () => window.vexlaStatus.latePacks.length === 2, report, consoleLines);
  await page.context().setOffline(true);
  await page.reload();
  await titleShown(session);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker did not answer');
  await waitFor(page, () => window.vexlaStatus.latePacks.length === 2, report, consoleLines);
  // The game's own pages are kept too.
  assert.equal(await page.evaluate(() => fetch('pages/privacy.html').then((r) => r.status)), 200);
  clean(session);
});

test('when the browser refuses storage the game plays from memory and says so once', async (t) => {
  const session = await start(t, phone, ({ page }) =>
    page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
    }));
  const { page } = session;
  const state = await page.evaluate(() => ({ storage: window.vexlaStatus.storage, notice: getComputedStyle(document.getElementById('notice')).display }));
  assert.deepEqual(state, { storage: 'memory', notice: 'block' });
  assert.match(await page.textContent('#notice'), /not letting the game save/);
  // The game still keeps what it stores, for as long as the page is open.
  assert.equal(await page.evaluate(() => window.vexla.probe('start-quiz')), 'started');
  clean(session);
});

// ---- Leaving at once after a quiz: what the game had stored when the page went is all
// there when it opens again, however soon after the quiz's last commit it goes.

// Every stored value but the launch's own, as lines.
const storedLines = (text) => text.split('\n').filter((l) => l && !/^(launchCount|lastLaunch)/.test(l));

// The analytics outbox as the page holds it ('' before its first line).
const outboxText = () => {
  try { return new TextDecoder().decode(FS.readFile('/data/analytics.jsonl')); } catch (e) { return ''; }
};

// Records, as the page goes, what the game holds (between frames that is what it has
// committed) and its analytics outbox, where the next page can read them.
const recordOnLeaving = () => {
  window.addEventListener('pagehide', () => {
    localStorage.setItem('test-stored-when-left', window.vexla.probe('prefs'));
    localStorage.setItem('test-outbox-when-left', new TextDecoder().decode(FS.readFile('/data/analytics.jsonl')));
  });
};

const quizEndedLines = (text) => text.split('\n').filter((l) => l.includes('"event":"quiz_ended"')).length;

// IndexedDB writes of /data never finish from now on, as if the page went while one ran.
const holdIndexedDbWrites = (page) =>
  page.evaluate(() => {
    const real = FS.syncfs;
    FS.syncfs = (populate, done) => (populate ? real.call(FS, populate, done) : undefined);
  });

// Plays a quiz started through the probe with right answers up to its last question, and
// hands the keys of that question's answer to finish().
async function quizUpToLastAnswer({ page, consoleLines }, finish) {
  assert.equal(await page.evaluate(() => window.vexla.probe('start-quiz')), 'started');
  for (let answered = 0; ; ++answered) {
    assert.ok(answered < 40, 'the quiz did not end');
    await waitFor(page, () => window.vexla.rightKeys().length > 0, report, consoleLines);
    const keys = await page.evaluate(() => window.vexla.rightKeys());
    const [fill, capacity] = await quiz(page);
    if (fill + 1 >= capacity) return finish(keys);
    for (const key of keys) await touch(page, [key]);
    await waitFor(page, (f) => Number(window.vexla.probe('quiz').split(' ')[0]) > f, report, consoleLines, fill);
  }
}

// Taps the last answer; the page goes in the same task as the first look that finds the
// quiz's end stored (the frame that committed it has only just ended).
const leaveInTheCommitsTask = (how) => async (page, keys) => {
  const count = Number(/sequenceCompletionCount\t(\d+)/.exec(await prefs(page))?.[1] ?? 0);
  for (const key of keys) await touch(page, [key]);
  await page.evaluate(({ count, how }) => new Promise((resolve) => {
    const look = () => {
      const now = Number(/sequenceCompletionCount\t(\d+)/.exec(window.vexla.probe('prefs'))?.[1] ?? 0);
      if (now <= count) return setTimeout(look, 0);
      if (how === 'reload') location.reload();
      resolve();
    };
    look();
  }), { count, how });
};

const leavingMoments = [
  { when: 'reloaded in the task after the commit that ends the quiz', leave: leaveInTheCommitsTask('reload') },
  { when: 'reloaded with the IndexedDB write held back', hold: true, leave: leaveInTheCommitsTask('reload') },
  { when: 'closed with the IndexedDB write held back, then opened again', hold: true, close: true, leave: leaveInTheCommitsTask('stay') },
  { when: 'reloaded as soon as the last answer is tapped', early: true, leave: async (page, keys) => { for (const key of keys) await touch(page, [key]); await page.reload(); } },
  { when: 'reloaded 150 ms after the last answer, while IndexedDB is written', early: true, leave: async (page, keys) => { for (const key of keys) await touch(page, [key]); await page.waitForTimeout(150); await page.reload(); } },
];

test('a reload or a closed tab at once after a quiz loses nothing the game had stored', { timeout: 300000 }, async (t) => {
  const session = await start(t, phone, ({ page }) => page.context().addInitScript(recordOnLeaving));
  let { page } = session;
  let quizzes = 0;
  for (const { when, hold, close, early, leave } of leavingMoments) {
    if (hold) await holdIndexedDbWrites(page);
    await quizUpToLastAnswer(session, (keys) => leave(page, keys));
    if (close) {
      await page.close();
      page = session.page = await page.context().newPage();
      page.on('pageerror', (error) => session.pageErrors.push(String(error)));
      page.on('console', (message) => session.consoleLines.push(`${message.type()}: ${message.text()}`));
      await page.goto(`${session.origin}/index.html`);
    }
    await titleShown(session);
    const left = await page.evaluate(() => localStorage.getItem('test-stored-when-left'));
    assert.ok(left, `${when}: nothing recorded as the page went`);
    const back = await prefs(page);
    assert.deepEqual(storedLines(left).filter((l) => !storedLines(back).includes(l)), [], `${when}: stored values lost`);
    // Each moment's quiz counts, unless the page went before the game took the last answer.
    const completions = Number(/sequenceCompletionCount\t(\d+)/.exec(back)?.[1] ?? 0);
    assert.ok(completions === quizzes + 1 || (early && completions === quizzes), `${when}: ${completions} quizzes stored after ${quizzes + 1}`);
    quizzes = completions;
    const restored = await page.evaluate(() => window.vexlaStatus.copyRestored);
    if (hold) assert.ok(restored > 0, `${when}: the quiz came back without the quick copy`);
    // The outbox keeps every line it had as the page went (the new page may add its own),
    // the last quiz's end among them.
    const outboxLeft = await page.evaluate(() => localStorage.getItem('test-outbox-when-left'));
    const outboxBack = await page.evaluate(outboxText);
    const tail = await page.evaluate(() => ({ restored: window.vexlaStatus.tailRestored, rejected: window.vexlaStatus.tailRejected }));
    assert.ok(outboxBack.startsWith(outboxLeft), `${when}: analytics lines lost (${outboxLeft.length} bytes left, ${outboxBack.length} back, ${JSON.stringify(tail)})`);
    assert.equal(quizEndedLines(outboxBack), completions, `${when}: quiz_ended lines in the outbox`);
    if (hold) assert.ok(tail.restored > 0, `${when}: the analytics lines came back without the quick copy`);
    console.log(`${when}: ${storedLines(back).length} values kept, quick copy ${restored ? 'used' : 'not needed'}, outbox tail ${tail.restored ?? tail.rejected ?? 'not needed'}`);
    await page.evaluate(() => ['test-stored-when-left', 'test-outbox-when-left'].forEach((k) => localStorage.removeItem(k)));
  }
  clean(session);
});

// ---- A quick copy that is damaged, cut short or older than IndexedDB's data never
// replaces it. Each case spoils a good copy in the page, marks it newer than IndexedDB's
// data and reloads: the game must come back with what IndexedDB holds.
const spoiledCopies = [
  { what: 'not JSON', spoil: () => 'garbage{' },
  { what: 'data cut short (size and checksum left)', spoil: (copy) => ({ ...copy, data: copy.data.slice(0, 4000) }) },
  { what: 'one byte changed (checksum left)', bytes: (b) => { b[b.length >> 1] ^= 0xff; return b; }, keepSum: true },
  { what: 'no SQLite header', bytes: (b) => { b[0] = 0x58; return b; } },
  { what: 'not a whole number of pages', bytes: (b) => b.subarray(0, b.length - 100) },
  { what: 'a page fewer than its header counts', bytes: (b) => b.subarray(0, b.length - ((b[16] << 8) | b[17])) },
  { what: 'older than IndexedDB', older: true },
];

const spoiledTails = [
  { what: 'tail not JSON', spoil: () => 'garbage{' },
  { what: 'tail cut short (size and checksum left)', spoil: (tail) => ({ ...tail, data: tail.data.slice(0, 8) }) },
  { what: 'tail with one byte changed (checksum left)', bytes: (b) => { b[3] ^= 0x01; return b; }, keepSum: true },
  { what: 'tail cut inside its line', bytes: (b) => b.subarray(0, b.length - 1) },
  { what: 'tail grown from another size than IndexedDB\'s outbox', spoil: (tail) => ({ ...tail, base: tail.base - 1 }) },
  { what: 'tail of another file', spoil: (tail) => ({ ...tail, name: 'analytics.jsonl.1' }) },
  { what: 'outbox rotated after the last IndexedDB write', act: () => {
    FS.rename('/data/analytics.jsonl', '/data/analytics.jsonl.1');
    FS.writeFile('/data/analytics.jsonl', '{"event":"grown"}\n');
  } },
  { what: 'tail over the size kept', act: () => {
    const stream = FS.open('/data/analytics.jsonl', 'a');
    const line = new TextEncoder().encode(`{"event":"grown","parameters":"${'x'.repeat(1000)}"}\n`);
    for (let i = 0; i < 300; ++i) FS.write(stream, line, 0, line.length);
    FS.close(stream);
  } },
  { what: 'a sound tail (it is appended)', used: true },
];
const testTailLine = '{"time":"2026-01-01T00:00:00Z","event":"test_tail","parameters":[]}\n';

test('a damaged or older quick copy never replaces the data IndexedDB holds', { timeout: 300000 }, async (t) => {
  const session = await start(t);
  const { page, consoleLines } = session;
  await quizUpToLastAnswer(session, async (keys) => {
    for (const key of keys) await touch(page, [key]);
    await waitFor(page, () => /sequenceCompletionCount\t1/.test(window.vexla.probe('prefs')), report, consoleLines);
  });
  // Here the wait is the point: IndexedDB holds everything, so the copy is not needed.
  await waitFor(page, () => window.vexlaStatus.saveSettled(), report, consoleLines);
  const good = await page.evaluate(() => localStorage.getItem('vexla-prefs-copy'));
  assert.ok(JSON.parse(good).size > 0, 'no quick copy was kept');
  for (const { what, spoil, bytes, keepSum, older } of spoiledCopies) {
    await waitFor(page, () => window.vexlaStatus.saveSettled(), report, consoleLines);
    const held = await prefs(page);
    await page.evaluate(({ source, bytesSource, keepSum, older, good }) => {
      const saved = Number(new TextDecoder().decode(FS.readFile('/data/vexla-generation')));
      let copy = { ...JSON.parse(good), generation: older ? saved - 1 : saved + 1000 };
      if (bytesSource) {
        const binary = atob(copy.data);
        let b = Uint8Array.from(binary, (c) => c.charCodeAt(0));
        b = eval(`(${bytesSource})`)(b);
        let h = 0x811c9dc5;
        for (const x of b) h = Math.imul(h ^ x, 0x01000193);
        copy = { ...copy, size: b.length, sum: keepSum ? copy.sum : h >>> 0, data: btoa(String.fromCharCode(...b)) };
      }
      const text = source ? eval(`(${source})`)(copy) : copy;
      // Written as the page goes, after its own last copy.
      window.addEventListener('pagehide', () => localStorage.setItem('vexla-prefs-copy', typeof text === 'string' ? text : JSON.stringify(text)));
      location.reload();
    }, { source: spoil?.toString(), bytesSource: bytes?.toString(), keepSum, older, good });
    await titleShown(session);
    const status = await page.evaluate(() => ({ restored: window.vexlaStatus.copyRestored, rejected: window.vexlaStatus.copyRejected }));
    assert.equal(status.restored, undefined, `${what}: the copy was used`);
    if (!older) assert.ok(status.rejected, `${what}: no reason given for leaving the copy`);
    const back = await prefs(page);
    assert.deepEqual(storedLines(back), storedLines(held), `${what}: stored values changed`);
    console.log(`${what}: left (${status.rejected ?? 'older'})`);
  }
  // The outbox's tail: each case puts a tail of one made-up line, spoiled or not, newer than
  // IndexedDB's data (or makes the page keep one it must not use) and reloads.
  for (const { what, spoil, bytes, keepSum, act, used } of spoiledTails) {
    await waitFor(page, () => window.vexlaStatus.saveSettled(), report, consoleLines);
    const held = await page.evaluate(outboxText);
    if (act) {
      await holdIndexedDbWrites(page);
      await page.evaluate(act);
      // The next frame's write-back keeps the tail (or says why it cannot).
      await waitFor(page, () => /"skipped"/.test(localStorage.getItem('vexla-outbox-tail')), report, consoleLines);
      await page.reload();
    } else {
      await page.evaluate(({ source, bytesSource, keepSum, testTailLine }) => {
        const saved = Number(new TextDecoder().decode(FS.readFile('/data/vexla-generation')));
        const fnv = (b) => { let h = 0x811c9dc5; for (const x of b) h = Math.imul(h ^ x, 0x01000193); return h >>> 0; };
        const line = new TextEncoder().encode(testTailLine);
        const b = bytesSource ? eval(`(${bytesSource})`)(line.slice()) : line;
        const tail = { generation: saved + 1000, name: 'analytics.jsonl', base: FS.stat('/data/analytics.jsonl').size,
          size: b.length, sum: keepSum ? fnv(line) : fnv(b), data: btoa(String.fromCharCode(...b)) };
        const text = source ? eval(`(${source})`)(tail) : tail;
        window.addEventListener('pagehide', () => localStorage.setItem('vexla-outbox-tail', typeof text === 'string' ? text : JSON.stringify(text)));
        location.reload();
      }, { source: spoil?.toString(), bytesSource: bytes?.toString(), keepSum, testTailLine });
    }
    await titleShown(session);
    const status = await page.evaluate(() => ({ restored: window.vexlaStatus.tailRestored, rejected: window.vexlaStatus.tailRejected }));
    const back = await page.evaluate(outboxText);
    assert.ok(back.startsWith(held), `${what}: the outbox lost lines`);
    const added = back.slice(held.length);
    if (used) {
      assert.equal(status.restored, Buffer.byteLength(testTailLine), `${what}: the tail was not appended (${status.rejected})`);
      assert.ok(added.startsWith(testTailLine), `${what}: the tail is not where the outbox ended`);
    } else {
      assert.equal(status.restored, undefined, `${what}: the tail was used`);
      assert.ok(status.rejected, `${what}: no reason given for leaving the tail`);
      assert.ok(!added.includes('test_tail') && !added.includes('grown'), `${what}: lines of the tail reached the outbox`);
    }
    console.log(`${what}: ${status.restored ? 'appended' : `left (${status.rejected})`}`);
  }
  clean(session);
});

test('when the browser refuses localStorage alone the game still saves to IndexedDB', async (t) => {
  const session = await start(t, phone, ({ page }) =>
    page.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refused', 'SecurityError'); } });
    }));
  const { page, consoleLines } = session;
  await waitFor(page, () => window.vexlaStatus.saved > 0 && window.vexlaStatus.saveSettled(), report, consoleLines);
  const state = await page.evaluate(() => ({ storage: window.vexlaStatus.storage, copy: window.vexlaStatus.copy, error: window.vexlaStatus.copyError }));
  assert.equal(state.storage, 'indexeddb');
  assert.equal(state.copy, undefined);
  assert.match(state.error, /refused/);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('notice')).display), 'none');
  assert.equal(consoleLines.filter((l) => l.includes('quick copy of the preferences could not be kept')).length, 1, consoleLines.join('\n'));
  clean(session);
});

// ---- Two tabs of the game in one browser share its storage: one plays at a time.

// Opens the game in another tab of the session's browser (its requests and errors are
// watched as the first tab's are), at `where`: 'index.html', or '' for the folder itself,
// the home-screen copy's scope and start.
async function openTab(session, where) {
  const page = await session.page.context().newPage();
  page.on('pageerror', (error) => session.pageErrors.push(String(error)));
  page.on('console', (message) => session.consoleLines.push(`${message.type()}: ${message.text()}`));
  await page.goto(`${session.origin}/${where}`);
  return page;
}

// What the "open elsewhere" panel shows: its text, and whether it offers "Play here".
const elsewhere = (page) => page.evaluate(() => {
  const panel = document.getElementById('elsewhere');
  const button = panel.querySelector('button');
  return { shown: getComputedStyle(panel).display !== 'none', text: panel.textContent, offers: getComputedStyle(button).display !== 'none', tab: window.vexlaStatus.tab };
});

async function waitForOffer(page, consoleLines) {
  await waitFor(page, () => {
    const panel = document.getElementById('elsewhere');
    return getComputedStyle(panel).display !== 'none' && getComputedStyle(panel.querySelector('button')).display !== 'none';
  }, report, consoleLines);
  return elsewhere(page);
}

// Taps "Play here" with a finger.
async function tapPlayHere(page) {
  const at = await page.evaluate(() => {
    const r = document.querySelector('#elsewhere button').getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2];
  });
  await touch(page, [at]);
}

// A tab that let go: it writes nothing more, whatever is tapped or however it is left.
async function expectWritesNothing(page, label) {
  const saved = await page.evaluate(() => window.vexlaStatus.saved);
  for (const at of [[195, 600], [195, 300], [100, 780]]) await touch(page, [at]);
  await page.evaluate(() => {
    document.dispatchEvent(new Event('visibilitychange'));
    window.dispatchEvent(new Event('pagehide'));
  });
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => window.vexlaStatus.saved), saved, `${label}: a tab that let go wrote to IndexedDB`);
}

// A whole quiz (started through the probe) to its stored completion, then IndexedDB settled.
async function playAQuiz(page, consoleLines) {
  const count = Number(/sequenceCompletionCount\t(\d+)/.exec(await prefs(page))?.[1] ?? 0);
  await quizUpToLastAnswer({ page, consoleLines }, async (keys) => {
    for (const key of keys) await touch(page, [key]);
    await waitFor(page, (c) => new RegExp(`sequenceCompletionCount\\t${c + 1}\\n`).test(window.vexla.probe('prefs')), report, consoleLines, count);
  });
  await waitFor(page, () => window.vexlaStatus.saveSettled(), report, consoleLines);
  return prefs(page);
}

const missing = (held, back) => storedLines(held).filter((l) => !storedLines(back).includes(l));

test('two tabs: one plays at a time, the other offers to play here, and the older never writes over the newer', { timeout: 300000 }, async (t) => {
  for (const where of ['index.html', '']) {
    const label = where ? 'two tabs' : 'a tab and the home-screen copy';
    const older = await start(t);
    const { consoleLines } = older;
    const b = older.page;
    assert.equal(await b.evaluate(() => window.vexlaStatus.tab), 'playing');

    // The newer tab finds the game open and says so; the game does not start there.
    const a = await openTab(older, where);
    const offer = await waitForOffer(a, consoleLines);
    assert.match(offer.text, /The game is open in another tab or window\./, label);
    assert.equal(await a.evaluate(() => window.vexlaStatus.firstFrameMs), undefined, `${label}: the game started in the second tab`);
    await shoot(a, `two-tabs-offer${where ? '' : '-home-screen'}`);

    // "Play here": the older tab stops and lets go, the newer starts from what is stored.
    await tapPlayHere(a);
    await titleShown({ page: a, consoleLines });
    await waitFor(b, () => window.vexlaStatus.tab === 'elsewhere', report, consoleLines);
    const left = await elsewhere(b);
    assert.ok(left.shown && left.offers && /now open in another tab or window/.test(left.text), `${label}: ${JSON.stringify(left)}`);
    await shoot(b, `two-tabs-left${where ? '' : '-home-screen'}`);

    // The newer tab plays a quiz and saves it; the older one, touched and left, writes nothing.
    const played = await playAQuiz(a, consoleLines);
    await expectWritesNothing(b, label);
    await a.reload();
    await titleShown({ page: a, consoleLines });
    assert.deepEqual(missing(played, await prefs(a)), [], `${label}: the quiz played in the newer tab was lost`);

    // "Play here" in the older tab: it reloads from what is stored and takes over.
    await tapPlayHere(b);
    await waitFor(b, () => window.vexlaStatus && window.vexlaStatus.tab === 'playing', report, consoleLines);
    await titleShown({ page: b, consoleLines });
    await waitFor(a, () => window.vexlaStatus.tab === 'elsewhere', report, consoleLines);
    assert.deepEqual(missing(played, await prefs(b)), [], `${label}: the older tab came back without the newer tab's quiz`);
    clean(older);
    console.log(`${label}: one played at a time; ${storedLines(played).length} values kept through both hand-overs`);
  }
});

// A tab frozen in the background cannot answer. Here the older tab is made deaf (it hears
// neither the request to let go nor that its lock was taken) but keeps running, the worst
// case of a tab that wakes: the new tab takes over after a while, and the older one must
// find out by itself, before its next write, that another tab plays now.
const deafTab = ({ page }) =>
  page.addInitScript(() => {
    window.testDeaf = false;
    const Real = window.BroadcastChannel;
    window.BroadcastChannel = class extends Real {
      set onmessage(handler) { super.onmessage = (event) => { if (!window.testDeaf) handler(event); }; }
      get onmessage() { return super.onmessage; }
    };
    const request = navigator.locks.request.bind(navigator.locks);
    navigator.locks.request = (...args) => request(...args).catch((error) => {
      if (window.testDeaf) return new Promise(() => {});
      throw error;
    });
  });

test('a tab that cannot answer is overruled after a while and writes nothing after', { timeout: 300000 }, async (t) => {
  const older = await start(t, phone, deafTab);
  const { consoleLines } = older;
  const b = older.page;
  await b.evaluate(() => { window.testDeaf = true; });
  const a = await openTab(older, 'index.html');
  await waitForOffer(a, consoleLines);
  await tapPlayHere(a);
  await titleShown({ page: a, consoleLines });
  assert.equal(await a.evaluate(() => window.vexlaStatus.tookOver), 'without an answer');
  // The older tab stops at its next frame's look, writing nothing.
  await waitFor(b, () => window.vexlaStatus.tab === 'elsewhere', report, consoleLines);
  const played = await playAQuiz(a, consoleLines);
  await expectWritesNothing(b, 'the tab that could not answer');
  await a.reload();
  await titleShown({ page: a, consoleLines });
  assert.deepEqual(missing(played, await prefs(a)), [], 'the quiz was lost to the tab that could not answer');
  clean(older);
});

// ---- A private window keeps storage only while it is open. The page tells the grown-up
// once when it can know: a quota of the size such a window gets and persistence refused.
// Chromium now reports the same quota (usage + 10 GiB) in its incognito-like contexts as
// in an ordinary profile, so the quota path is simulated here.
const privateLike = (quotaShare, granted) => ({ page }) =>
  page.addInitScript(({ share, granted }) => {
    const storage = navigator.storage;
    // A third of 15 to 20 % of the memory: the per-site quota of Chromium's incognito.
    storage.estimate = async () => ({ quota: Math.round(navigator.deviceMemory * 1073741824 * share), usage: 0 });
    storage.persisted = async () => false;
    storage.persist = async () => granted;
  }, { share: quotaShare, granted });

const noticeText = (page) => page.evaluate(() => {
  const box = document.getElementById('notice');
  return getComputedStyle(box).display === 'none' ? '' : box.textContent;
});

test('a private window: the grown-up is told once where the browser shows it, never in an ordinary window', { timeout: 300000 }, async (t) => {
  const cases = [
    { what: 'an incognito-sized quota, persistence refused', before: privateLike(0.06, false), told: true },
    { what: 'an incognito-sized quota, persistence granted', before: privateLike(0.06, true), told: false },
    { what: 'a disk-sized quota (an ordinary window of an older Chromium)', before: privateLike(4, false), told: false },
    { what: 'an ordinary profile, as the browser reports it', options: { ...phone, persistent: true }, told: false },
    { what: 'Playwright\'s incognito-like context, as the browser reports it', told: false },
  ];
  for (const { what, before, options, told } of cases) {
    const session = await start(t, options ?? phone, before);
    const { page, consoleLines } = session;
    await waitFor(page, () => window.vexlaStatus.privateWindow !== undefined, report, consoleLines);
    const verdict = await page.evaluate(() => window.vexlaStatus.privateWindow);
    const text = await noticeText(page);
    if (told) {
      assert.match(text, /private window: stickers and progress will be gone when it closes/, `${what}: ${verdict}`);
      await shoot(page, 'phone-private-window-notice');
      // Once: a reload says nothing more.
      await page.reload();
      await titleShown(session);
      await waitFor(page, () => window.vexlaStatus.privateWindow !== undefined, report, consoleLines);
      assert.equal(await noticeText(page), '', `${what}: told again after a reload`);
    } else {
      assert.equal(text, '', `${what}: ${verdict}`);
    }
    clean(session);
    console.log(`${what}: ${told ? 'told once' : 'nothing said'} (${verdict})`);
  }
});

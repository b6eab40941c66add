// The web game in headless Chromium on a phone's screen, driven by touch: a tap on PLAY, a drag
// that steers the hole, a drawn screen, a reload and a closed page that keep the save, the
// autoplay bot's long headless run, and the two ways a browser can fall short (no WebGL 2, no
// storage). Run by scripts/test-web.sh after the web build.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  distinctColours, launchBrowser, newPhone, openGame, startServer, state, tapNextButton, touchDrag, waitForState,
} from './browser.mjs';
import { purchaseThenClose } from './purchase.mjs';

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

describe('a new player on a phone', () => {
  let context;
  let page;
  before(async () => {
    context = await newPhone(browser);
    page = await openGame(context, server.url);
  });
  after(() => context.close());

  test('a touch tap on PLAY starts the first hole run, with the sound playing', async () => {
    const audio = () => page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext
      ? window.Module.SDL2.audioContext.state : 'none');
    const press = await tapNextButton(page, (p) => !p.purchase, 'PLAY');
    assert.ok(press.name.length > 0);
    await waitForState(page, (s) => s.progress.holeRuns >= 1 && s.progress.platform === 'hole', 'the run to start');
    assert.equal(await audio(), 'running');
  });

  test('a touch drag steers the hole', async () => {
    const before = (await state(page)).hole.position;
    await touchDrag(page, [0.5, 0.6], [0.75, 0.6]);
    const after = (await state(page)).hole.position;
    const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
    assert.ok(moved > 1, `the hole moved ${moved.toFixed(2)} m from ${before} to ${after}`);
  });

  test('nothing runs while the page is hidden; back, the pause panel waits for RESUME', async () => {
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hiddenAt = (await state(page)).frame;
    await page.waitForTimeout(800);
    assert.equal((await state(page)).frame, hiddenAt);
    await setHidden(false);
    const back = await waitForState(page, (s) => s.frame > hiddenAt + 5, 'frames again');
    assert.equal(back.timeScale, 0, 'the game came back paused');
    await tapNextButton(page, (p) => !p.purchase, 'RESUME');
    await waitForState(page, (s) => s.timeScale > 0, 'play to go on');
  });

  test('the screen is drawn', async () => {
    const colours = distinctColours(await page.screenshot());
    assert.ok(colours > 200, `only ${colours} colours on screen`);
  });

  test('opened again, even from a link asking to reset the save, it comes back on the character platform with the same money', async () => {
    const ended = await waitForState(page, (s) => s.progress.platform === 'character', 'the run to end', 90000);
    assert.ok(ended.progress.objectsSwallowed > 0, 'the run swallowed something');
    await page.keyboard.press('Space');  // the developer's +1000: money that must come back
    const rich = await waitForState(page, (s) => s.globals.moneyAmount >= 1000, 'the money');
    await page.waitForTimeout(1000);
    // Opened again from a link that asks to wipe the save: the page does not pass that on.
    await page.goto(server.url + '?reset-save');
    await page.waitForFunction(() => window.sinkhole.started && window.sinkhole.firstFrameMs, null, { timeout: 60000 });
    assert.equal(page.consoleLines.filter((l) => /does not pass on/.test(l)).length, 1);
    // A later launch opens on its start screen, over the character platform.
    await tapNextButton(page, (p) => !p.purchase, 'PLAY');
    const back = await waitForState(page, (s) => s.progress.platform === 'character', 'the character platform');
    assert.equal(back.globals.moneyAmount, rich.globals.moneyAmount);
  });

  test('a page closed one second after a purchase keeps the purchase', async () => {
    const outcome = await purchaseThenClose(context, page, server.url);
    page = outcome.reopened;
    assert.deepEqual(outcome.after, outcome.before);
  });

  test('nothing went to the console but the game\'s own lines', () => {
    const errors = page.consoleLines.filter((l) => /error|abort|exception/i.test(l) && !/ScriptProcessorNode/.test(l));
    assert.deepEqual(errors, []);
  });
});

test('the autoplay bot plays 36,000 frames headless in the page: a hole run and a site', async () => {
  const context = await newPhone(browser);
  try {
    const page = await openGame(context, server.url, '?headless&autoplay&seed=1&frames=36000&state-out=/tmp/state.json');
    await page.waitForFunction(() => window.sinkhole.exitCode !== null, null, { timeout: 240000 });
    assert.equal(await page.evaluate(() => window.sinkhole.exitCode), 0);
    const summary = JSON.parse(await page.evaluate(() => window.sinkhole.readFile('/tmp/state.json')));
    assert.equal(summary.frame >= 36000, true);
    assert.ok(summary.progress.holeRuns >= 1, `hole runs: ${summary.progress.holeRuns}`);
    // Sites of every city played (the progress block counts the city in play only).
    assert.ok(summary.pacing.sitesBought.length >= 1, `sites: ${summary.pacing.sitesBought.length}`);
  } finally {
    await context.close();
  }
});

test('a touch is one press: the browser adds no mouse press of its own', async () => {
  const context = await newPhone(browser);
  try {
    const page = await openGame(context, server.url, '?record=/tmp/touch.rec&seconds=14');
    await tapNextButton(page, (p) => !p.purchase, 'PLAY');
    await page.waitForFunction(() => window.sinkhole.exitCode !== null, null, { timeout: 60000 });
    const frames = (await page.evaluate(() => window.sinkhole.readFile('/tmp/touch.rec'))).split('\n').slice(1)
      .map((line) => line.split(/\s+/)[2] || '');
    assert.equal(frames.filter((flags) => flags[0] === 'D').length, 1, 'presses');
    assert.equal(frames.filter((flags) => flags[2] === 'U').length, 1, 'releases');
  } finally {
    await context.close();
  }
});

test('a damaged stored save is set aside and reported, and the game plays on', async () => {
  const context = await newPhone(browser);
  try {
    const page = await openGame(context, server.url);
    await tapNextButton(page, (p) => !p.purchase, 'PLAY');
    await waitForState(page, (s) => s.progress.holeRuns >= 1, 'the run to start');
    // What a broken disk or a half-copied file would leave: the save's first page overwritten.
    await page.evaluate(() => new Promise((done) => {
      const fs = window.Module.FS;
      const path = '/persist/sinkhole/save.db';
      const bytes = fs.readFile(path);
      bytes.fill(0x5a, 0, 100);
      fs.writeFile(path, bytes);
      window.Module._sinkhole_page_visible(0);
      window.Module.persistSave();
      setTimeout(done, 1000);
    }));
    await page.reload();
    await page.waitForFunction(() => window.sinkhole.started && window.sinkhole.firstFrameMs, null, { timeout: 60000 });
    const lines = page.consoleLines.filter((l) => /save/.test(l) && /moved|aside|damaged|salvag/i.test(l));
    assert.equal(lines.length, 1, page.consoleLines.join('\n'));
    const files = await page.evaluate(() => window.Module.FS.readdir('/persist/sinkhole'));
    assert.ok(files.some((f) => f !== 'save.db' && f.startsWith('save.db')), `set aside: ${files}`);
    await tapNextButton(page, (p) => !p.purchase, 'PLAY');
  } finally {
    await context.close();
  }
});

test('a browser without WebGL 2 gets one clear message and nothing else', async () => {
  const context = await newPhone(browser);
  try {
    await context.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    const failures = [];
    page.on('pageerror', (e) => failures.push(e.message));
    await page.goto(server.url);
    await page.waitForTimeout(500);
    assert.match(await page.locator('#message').innerText(), /WebGL 2/);
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game was not loaded');
    assert.deepEqual(failures, []);
  } finally {
    await context.close();
  }
});

test('a browser that refuses storage: the game plays without saving and says so once', async () => {
  const context = await newPhone(browser);
  try {
    await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    const page = await openGame(context, server.url);
    assert.match(await page.locator('#message').innerText(), /without saving/);
    assert.equal(page.consoleLines.filter((l) => /playing without saving/.test(l)).length, 1);
    await tapNextButton(page, (p) => !p.purchase, 'PLAY');
    await waitForState(page, (s) => s.progress.holeRuns >= 1, 'the run to start');
  } finally {
    await context.close();
  }
});

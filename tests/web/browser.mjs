// What the web checks and the web benchmark share: the page's server, headless Chromium with a
// phone's screen and touch, and the game's own answers read through the page (window.sinkhole).
import { spawn, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const checkout = resolve(here, '..', '..');

// Debian's chromium by default; SINKHOLE_CHROMIUM names another.
export function findChromium() {
  const named = process.env.SINKHOLE_CHROMIUM;
  if (named) return named;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (install the Debian package chromium, or set SINKHOLE_CHROMIUM)');
}

// Serves build-web/ (or SINKHOLE_WEB_DIR) on a free loopback port.
export async function startServer() {
  const dir = process.env.SINKHOLE_WEB_DIR || join(checkout, 'build-web');
  if (!existsSync(join(dir, 'sinkhole.wasm'))) throw new Error(`no web build in ${dir} (run bash scripts/web/build.sh)`);
  const server = spawn('python3', [join(checkout, 'scripts/web/serve.py'), '--port', '0', '--dir', dir], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolveUrl, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /http:\/\/[^:]+:(\d+)\//.exec(text);
      if (m) resolveUrl(`http://127.0.0.1:${m[1]}/`);
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
  return { url, stop: () => server.kill() };
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
      '--no-first-run',
    ],
  });
}

// A phone held upright: 360x640 CSS pixels at a pixel ratio of 2, with touch.
export function newPhone(browser) {
  return browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
}

// Opens the game; resolves once its first frame is drawn (or, headless, once it runs).
export async function openGame(context, url, query = '') {
  const page = await context.newPage();
  page.consoleLines = [];
  page.on('console', (m) => page.consoleLines.push(m.text()));
  page.on('pageerror', (e) => page.consoleLines.push('page error: ' + e.message));
  await page.goto(url + query);
  const headless = /(^|[?&])headless\b/.test(query);
  await page.waitForFunction(
    (h) => window.sinkhole && (window.sinkhole.exitCode !== null || (window.sinkhole.started && (h || window.sinkhole.firstFrameMs))),
    headless, { timeout: 60000 });
  return page;
}

export const state = (page) => page.evaluate(() => window.sinkhole.state());

// Waits until the game's state satisfies `test` (polled a few times a second).
export async function waitForState(page, test, what, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page);
    if (s && test(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(s && s.progress)}`);
    await page.waitForTimeout(100);
  }
}

// The CSS position on the page of a point in the game's screen pixels (origin bottom left).
async function toPage(page, at, screen) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + (at[0] * box.width) / screen[0], y: box.y + ((screen[1] - at[1]) * box.height) / screen[1] };
}

// Taps, with a real touch, the button a player would press now, once one that `accept` takes shows.
export async function tapNextButton(page, accept, what, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const press = await page.evaluate(() => window.sinkhole.nextButton());
    if (press && accept(press)) {
      const p = await toPage(page, press.at, press.screen);
      await page.touchscreen.tap(p.x, p.y);
      return press;
    }
    if (Date.now() > until) throw new Error(`timed out waiting for ${what} to show`);
    await page.waitForTimeout(100);
  }
}

// A finger put down at `from` (fractions of the canvas), moved to `to` over `ms`, held, lifted.
export async function touchDrag(page, from, to, ms = 1500, holdMs = 1500) {
  const box = await page.locator('#canvas').boundingBox();
  const point = (f) => ({ x: box.x + f[0] * box.width, y: box.y + f[1] * box.height, id: 1, radiusX: 5, radiusY: 5, force: 1 });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(from)] });
  const steps = 20;
  for (let i = 1; i <= steps; ++i) {
    const f = [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point(f)] });
    await page.waitForTimeout(ms / steps);
  }
  await page.waitForTimeout(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// How many distinct colours a PNG holds (8-bit RGB or RGBA, as Chromium writes them).
export function distinctColours(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unexpected PNG layout');
    } else if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 255;
    }
  }
  const seen = new Set();
  for (let i = 0; i < rows.length; i += channels) seen.add((rows[i] << 16) | (rows[i + 1] << 8) | rows[i + 2]);
  return seen.size;
}

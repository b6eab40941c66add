// The web game's figures: what a player downloads (gzip), the game-logic frame of the same
// headless autoplay in the page against the native build (interleaved, in one run), the time
// from navigation to the first drawn frame in headless Chromium, and a purchase kept when the
// page is closed one second later (five times). Ends with one RESULT line.
//
//   node bench/web/web_bench.mjs [--rounds 3] [--frames 36000]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { checkout, launchBrowser, newPhone, openGame, startServer, tapNextButton, waitForState } from '../../tests/web/browser.mjs';
import { purchaseThenClose } from '../../tests/web/purchase.mjs';

const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const rounds = option('--rounds', 3);
const frames = option('--frames', 36000);
const seed = 1;
const web = process.env.SINKHOLE_WEB_DIR || join(checkout, 'build-web');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(3);
const gz = (file) => gzipSync(readFileSync(join(web, file)), { level: 9 }).length;

// 1. What a player downloads.
const sizes = { wasm: gz('sinkhole.wasm'), js: gz('sinkhole.js') + gz('page.js') + gz('index.html'), data: gz('sinkhole.data') };
const total = sizes.wasm + sizes.js + sizes.data;

const server = await startServer();
const browser = await launchBrowser();
try {
  // 2. The logic frame, native and in the page, one after the other, `rounds` times.
  const native = [], page = [];
  // The native save sits in memory too (/dev/shm where there is one), as the page's does: the
  // figure is the game's logic, not the disk's syncs.
  const saveRoot = existsSync('/dev/shm') ? '/dev/shm' : tmpdir();
  for (let r = 0; r < rounds; ++r) {
    const dir = mkdtempSync(join(saveRoot, 'sinkhole-web-bench-'));
    try {
      execFileSync(join(checkout, 'build/apps/sinkhole'), ['--headless', '--autoplay', '--seed', String(seed),
        '--frames', String(frames), '--save', join(dir, 'save.db'), '--state-out', join(dir, 'state.json')], { stdio: 'ignore' });
      native.push(JSON.parse(readFileSync(join(dir, 'state.json'), 'utf8')).timing.meanMs);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    const context = await newPhone(browser);
    const p = await openGame(context, server.url, `?headless&autoplay&seed=${seed}&frames=${frames}&state-out=/tmp/state.json`);
    await p.waitForFunction(() => window.sinkhole.exitCode !== null, null, { timeout: 600000 });
    page.push(JSON.parse(await p.evaluate(() => window.sinkhole.readFile('/tmp/state.json'))).timing.meanMs);
    await context.close();
    console.log(`round ${r + 1}: native ${native[r].toFixed(4)} ms, page ${page[r].toFixed(4)} ms`);
  }
  const logicRatio = median(page) / median(native);

  // 3. Navigation to the first drawn frame: a first visit (the fonts are baked) and a return.
  const context = await newPhone(browser);
  const first = await openGame(context, server.url);
  const firstFrame = (await first.evaluate(() => window.sinkhole.firstFrameMs)) / 1000;
  await first.waitForTimeout(1000);
  await first.reload();
  await first.waitForFunction(() => window.sinkhole.firstFrameMs, null, { timeout: 60000 });
  const returnFrame = (await first.evaluate(() => window.sinkhole.firstFrameMs)) / 1000;

  // 4. Purchases kept: one run to reach the character platform, then five purchases, each page
  // closed a second after its purchase and opened again.
  await tapNextButton(first, (p) => !p.purchase, 'PLAY');
  await waitForState(first, (s) => s.progress.platform === 'hole', 'the run');
  await waitForState(first, (s) => s.progress.platform === 'character', 'the end of the run', 120000);
  let current = first;
  await tapNextButton(current, () => true, 'nothing', 1).catch(() => {});
  let kept = 0;
  const tries = 5;
  for (let i = 0; i < tries; ++i) {
    const outcome = await purchaseThenClose(context, current, server.url);
    if (JSON.stringify(outcome.before) === JSON.stringify(outcome.after)) ++kept;
    else console.log('lost:', JSON.stringify(outcome.before), '->', JSON.stringify(outcome.after));
    current = outcome.reopened;
  }
  await context.close();

  console.log(`download (gzip): wasm ${mb(sizes.wasm)} MB, js ${mb(sizes.js)} MB, data ${mb(sizes.data)} MB, total ${mb(total)} MB`);
  console.log(`logic frame: native ${median(native).toFixed(4)} ms, page ${median(page).toFixed(4)} ms (median of ${rounds})`);
  console.log(`first drawn frame: ${firstFrame.toFixed(2)} s (first visit), ${returnFrame.toFixed(2)} s (return)`);
  console.log(`RESULT web_bench wasm_gz_mb=${mb(sizes.wasm)} js_gz_mb=${mb(sizes.js)} data_gz_mb=${mb(sizes.data)} ` +
    `total_gz_mb=${mb(total)} logic_ratio=${logicRatio.toFixed(3)} native_frame_ms=${median(native).toFixed(4)} ` +
    `page_frame_ms=${median(page).toFixed(4)} first_frame_s=${firstFrame.toFixed(2)} return_first_frame_s=${returnFrame.toFixed(2)} ` +
    `purchase_kept=${kept}/${tries} ok=${total <= 2.5e6 && logicRatio <= 1.25 && firstFrame <= 3 && kept === tries ? 1 : 0}`);
} finally {
  await browser.close();
  server.stop();
}

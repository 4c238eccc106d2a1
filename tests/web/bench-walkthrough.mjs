// The web page's speed against the terminal player, like with like: the
// time of the turns alone on both sides. RUNS times each, in each view of
// the page (VIEWS, default screen,reader):
//
// - the demo's winning walkthrough: in the page from the first key typed to
//   the end of the game (timed in the page, after loading); the native
//   binary in line mode as the whole process, less the median of a run
//   that types nothing (the process's start, loading and end);
// - the max benchmark game (bench/game, written by talvo_bench_write) and
//   its walk of mostly failing commands: the same, the page timed until it
//   has taken every key.
//
// Medians compared; the page's start (load to the first prompt); the size
// of talvo.wasm. A benchmark, not a test: it prints figures and fails on
// nothing.
//
//   node bench-walkthrough.mjs [RUNS] [COMMANDS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from './server.mjs';
import { launch } from './browser.mjs';
import { root, site, talvo, walkthrough, keysOf, openPage, scratchGame } from './support.mjs';

const runs = Number(process.argv[2] || 10);
const commands = Number(process.argv[3] || 2000);
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The native binary's median time over the runs with the given keys.
function nativeMedian(game, keys) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = process.hrtime.bigint();
    execFileSync(talvo, ['--plain', '--no-wait', '--seed', '1', game],
      { input: keys.replace(/\r/g, '\n'), stdio: ['pipe', 'ignore', 'ignore'] });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return median(times);
}

// The page's median time from typing the keys until `done` holds; and its
// median start, from loading to the first prompt.
async function pageMedians(page, url, keys, done) {
  const times = [];
  const startUp = [];
  for (let i = 0; i < runs; ++i) {
    const start = Date.now();
    await openPage(page, url);
    startUp.push(Date.now() - start);
    times.push(await page.evaluate(([text, until]) => new Promise((resolve) => {
      const finished = new Function(`return ${until};`);
      const begun = performance.now();
      window.talvo.type(text);
      const poll = () => (finished() ? resolve(performance.now() - begun) : setTimeout(poll, 1));
      poll();
    }), [keys, done]));
  }
  return { web: median(times), startUp: median(startUp) };
}

// The demo and its walkthrough.
const demoKeys = keysOf(walkthrough('win'));
const demoDir = scratchGame();
const demoNative = nativeMedian(path.join(demoDir, 'DEMO'), demoKeys) - nativeMedian(path.join(demoDir, 'DEMO'), '');
fs.rmSync(demoDir, { recursive: true });

// The max game and its walk.
const maxDir = fs.mkdtempSync(path.join(os.tmpdir(), 'talvo-bench-'));
execFileSync(path.join(root, 'build/bench/talvo_bench_write'), [maxDir, String(commands), 'max']);
const maxKeys = fs.readFileSync(path.join(maxDir, 'walk.txt'), 'latin1').replace(/\n/g, '\r');
const maxStart = fs.readFileSync(path.join(maxDir, 'empty.txt'), 'latin1').replace(/\n/g, '\r');
const maxNative = nativeMedian(path.join(maxDir, 'BENCH'), maxKeys) - nativeMedian(path.join(maxDir, 'BENCH'), maxStart);

const server = await serve(site, { bench: maxDir });
const browser = await launch();
const page = await browser.newPage();
const results = {};
for (const view of (process.env.VIEWS || 'screen,reader').split(',')) {
  const query = `seed=1&nowait=1&view=${view}`;
  results[view] = {
    demo: await pageMedians(page, `${server.url}?${query}`, demoKeys, 'window.talvo.over() !== null'),
    max: await pageMedians(page, `${server.url}?game=bench/BENCH&${query}`, maxKeys, 'window.talvo.idle()'),
  };
}
await browser.close();
await server.close();
fs.rmSync(maxDir, { recursive: true });

const line = (what, web, native) =>
  console.log(`  ${what}: page ${web.toFixed(1)} ms, native ${native.toFixed(1)} ms  (${(web / native).toFixed(2)}x native)`);
const wasm = fs.statSync(path.join(site, 'talvo.wasm')).size;
console.log(`the turns alone (native: whole process less a run that types nothing), median of ${runs} runs`);
for (const [view, { demo, max }] of Object.entries(results)) {
  line(`${view} view, demo's winning walkthrough`, demo.web, demoNative);
  line(`${view} view, max game, walk of ${commands} commands`, max.web, maxNative);
  console.log(`  ${view} view, start (load to first prompt): ${demo.startUp} ms`);
}
console.log(`talvo.wasm: ${wasm} bytes (${(wasm / 1024).toFixed(0)} KiB; limit 1 MiB: ${wasm < 1 << 20 ? 'under' : 'OVER'})`);

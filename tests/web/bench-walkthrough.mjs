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
// The page always keeps a transcript (--transcript): the native figures
// are given as well for the same runs with a transcript written, the
// page's like.
//
// Medians compared; the page's start (load to the first prompt); the size
// of talvo.wasm. The same for the processor time spent, which a busy
// machine changes far less than the time taken: the page's main thread
// (its ThreadTime, which the program in WebAssembly runs on too) over the
// turns, and the native process's user and system time, less that of the
// run that types nothing. A benchmark, not a test: it prints figures and
// fails on nothing.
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

// The native binary's median time over the runs with the given keys, and
// its processor time a run (the shell's `times` of all the runs together,
// which counts to the millisecond).
function nativeMedian(game, keys, transcript = false) {
  const kept = path.join(os.tmpdir(), `talvo-bench-transcript-${process.pid}.txt`);
  const options = transcript ? ['--transcript', kept] : [];
  const times = [];
  for (let i = 0; i < runs; ++i) {
    fs.rmSync(kept, { force: true });
    const start = process.hrtime.bigint();
    execFileSync(talvo, ['--plain', '--no-wait', '--seed', '1', ...options, game],
      { input: keys.replace(/\r/g, '\n'), stdio: ['pipe', 'ignore', 'ignore'] });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  const input = path.join(os.tmpdir(), `talvo-bench-keys-${process.pid}.txt`);
  fs.writeFileSync(input, keys.replace(/\r/g, '\n'), 'latin1');
  const counted = execFileSync('bash', ['-c',
    `for i in $(seq ${runs}); do rm -f "$3"; "$0" --plain --no-wait --seed 1 \${4:+--transcript "$3"} "$1" < "$2" > /dev/null 2>&1; done; times`,
    talvo, game, input, kept, transcript ? 'yes' : ''], { encoding: 'utf8' });
  fs.rmSync(input);
  fs.rmSync(kept, { force: true });
  // The second line of `times`: the children's user and system time, as 0m0.123s 0m0.045s.
  const seconds = counted.trim().split('\n')[1].split(/\s+/)
    .map((t) => { const [, m, sec] = t.match(/(\d+)m([\d.]+)s/); return Number(m) * 60 + Number(sec); });
  return { wall: median(times), cpu: (seconds[0] + seconds[1]) * 1000 / runs };
}

// The page's median time from typing the keys until `done` holds; and its
// median start, from loading to the first prompt.
async function pageMedians(page, url, keys, done) {
  const times = [];
  const cpu = [];
  const startUp = [];
  const cdp = await page.context().newCDPSession(page);
  const threadTime = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'ThreadTime').value * 1000;
  };
  for (let i = 0; i < runs; ++i) {
    const start = Date.now();
    await openPage(page, url);
    startUp.push(Date.now() - start);
    await cdp.send('Performance.enable');
    const before = await threadTime();
    times.push(await page.evaluate(([text, until]) => new Promise((resolve) => {
      const finished = new Function(`return ${until};`);
      const begun = performance.now();
      window.talvo.type(text);
      const poll = () => (finished() ? resolve(performance.now() - begun) : setTimeout(poll, 1));
      poll();
    }), [keys, done]));
    cpu.push(await threadTime() - before);
  }
  await cdp.detach();
  return { web: median(times), cpu: median(cpu), startUp: median(startUp) };
}

// The demo and its walkthrough.
const demoKeys = keysOf(walkthrough('win'));
const demoDir = scratchGame();
const less = (a, b) => ({ wall: a.wall - b.wall, cpu: a.cpu - b.cpu });
// The turns of a walk natively: the run less the one that types `start`.
const nativeTurns = (game, keys, start, transcript = false) =>
  less(nativeMedian(game, keys, transcript), nativeMedian(game, start, transcript));
const demoNative = nativeTurns(path.join(demoDir, 'DEMO'), demoKeys, '');
const demoNativeKept = nativeTurns(path.join(demoDir, 'DEMO'), demoKeys, '', true);
fs.rmSync(demoDir, { recursive: true });

// The max game and its walk.
const maxDir = fs.mkdtempSync(path.join(os.tmpdir(), 'talvo-bench-'));
execFileSync(path.join(root, 'build/bench/talvo_bench_write'), [maxDir, String(commands), 'max']);
const maxKeys = fs.readFileSync(path.join(maxDir, 'walk.txt'), 'latin1').replace(/\n/g, '\r');
const maxStart = fs.readFileSync(path.join(maxDir, 'empty.txt'), 'latin1').replace(/\n/g, '\r');
const maxNative = nativeTurns(path.join(maxDir, 'BENCH'), maxKeys, maxStart);
const maxNativeKept = nativeTurns(path.join(maxDir, 'BENCH'), maxKeys, maxStart, true);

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

// A native figure under half a millisecond is within the subtraction's noise.
const ratio = (a, b) => (b < 0.5 ? 'too short to compare' : `${(a / b).toFixed(2)}x`);
const line = (what, page, native, kept) => {
  console.log(`  ${what}: page ${page.web.toFixed(1)} ms, native ${native.wall.toFixed(1)} ms (${ratio(page.web, native.wall)}), ` +
    `native with a transcript ${kept.wall.toFixed(1)} ms (${ratio(page.web, kept.wall)})`);
  console.log(`    processor time: page ${page.cpu.toFixed(1)} ms, native ${native.cpu.toFixed(1)} ms (${ratio(page.cpu, native.cpu)}), ` +
    `native with a transcript ${kept.cpu.toFixed(1)} ms (${ratio(page.cpu, kept.cpu)})`);
};
const wasm = fs.statSync(path.join(site, 'talvo.wasm')).size;
console.log(`the turns alone (native: whole process less a run that types nothing), median of ${runs} runs`);
for (const [view, { demo, max }] of Object.entries(results)) {
  line(`${view} view, demo's winning walkthrough`, demo, demoNative, demoNativeKept);
  line(`${view} view, max game, walk of ${commands} commands`, max, maxNative, maxNativeKept);
  console.log(`  ${view} view, start (load to first prompt): ${demo.startUp} ms`);
}
console.log(`talvo.wasm: ${wasm} bytes (${(wasm / 1024).toFixed(0)} KiB; limit 1 MiB: ${wasm < 1 << 20 ? 'under' : 'OVER'})`);

// The web page's speed against the terminal player: the demo's winning
// walkthrough played RUNS times in each view of the page (from the first key
// typed to the end of the game, timed in the page) and by the native binary
// in line mode (the whole process), medians compared; the page's start (load
// to the first prompt); the size of talvo.wasm. A
// benchmark, not a test: it prints figures and fails on nothing.
//
//   node bench-walkthrough.mjs [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from './server.mjs';
import { launch } from './browser.mjs';
import { site, talvo, walkthrough, keysOf, openPage, scratchGame } from './support.mjs';

const runs = Number(process.argv[2] || 10);
const keys = keysOf(walkthrough('win'));
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const dir = scratchGame();
const native = [];
for (let i = 0; i < runs; ++i) {
  const start = process.hrtime.bigint();
  execFileSync(talvo, ['--plain', '--no-wait', '--seed', '1', path.join(dir, 'DEMO')],
    { input: keys.replace(/\r/g, '\n'), stdio: ['pipe', 'ignore', 'ignore'] });
  native.push(Number(process.hrtime.bigint() - start) / 1e6);
}
fs.rmSync(dir, { recursive: true });

const server = await serve(site);
const browser = await launch();
const page = await browser.newPage();
const results = {};
for (const view of (process.env.VIEWS || 'screen,reader').split(',')) {
  const web = [];
  const startUp = [];
  for (let i = 0; i < runs; ++i) {
    const start = Date.now();
    await openPage(page, server.url + '?seed=1&nowait=1&view=' + view);
    startUp.push(Date.now() - start);
    web.push(await page.evaluate((text) => new Promise((resolve) => {
      const begun = performance.now();
      window.talvo.type(text);
      const poll = () => (window.talvo.over() !== null ? resolve(performance.now() - begun) : setTimeout(poll, 1));
      poll();
    }), keys));
  }
  results[view] = { web: median(web), startUp: median(startUp) };
}
await browser.close();
await server.close();

const wasm = fs.statSync(path.join(site, 'talvo.wasm')).size;
console.log(`winning walkthrough, median of ${runs} runs`);
console.log(`  native binary (whole process): ${median(native).toFixed(1)} ms`);
for (const [view, { web, startUp }] of Object.entries(results)) {
  console.log(`  web page, ${view} view (typing to the end): ${web.toFixed(1)} ms  (${(web / median(native)).toFixed(2)}x native)`);
  console.log(`  web page, ${view} view, start (load to first prompt): ${startUp} ms`);
}
console.log(`talvo.wasm: ${wasm} bytes (${(wasm / 1024).toFixed(0)} KiB; limit 1 MiB: ${wasm < 1 << 20 ? 'under' : 'OVER'})`);

// The web page's speed against the terminal player: the demo's winning
// walkthrough played RUNS times in each view of the page (from the first key
// typed to the end of the game, timed in the page) and by the native binary
// in line mode (the whole process), medians compared; the page's start (load
// to the first prompt); the size of talvo.wasm; what the service worker keeps
// and the start online and offline with it. A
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

// The service worker: what it keeps, and the start with the network cut
// (after one visit) against the start online with the worker in place.
const hasWorker = fs.existsSync(path.join(site, 'sw.js'));
const context = await browser.newContext();
const appPage = await context.newPage();
const startOf = async () => {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = Date.now();
    await openPage(appPage, server.url + '?seed=1&nowait=1');
    times.push(Date.now() - start);
  }
  return median(times);
};
let kept = [];
let onlineStart = null;
let offlineStart = null;
if (hasWorker) {
  await openPage(appPage, server.url + '?seed=1&nowait=1');
  await appPage.evaluate(() => navigator.serviceWorker.ready);
  await appPage.waitForFunction(() => navigator.serviceWorker.controller !== null);
  kept = await appPage.evaluate(async () => {
    const found = [];
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      let bytes = 0;
      const requests = await cache.keys();
      for (const request of requests) bytes += (await (await cache.match(request)).arrayBuffer()).byteLength;
      found.push({ name, files: requests.length, bytes });
    }
    return found;
  });
  onlineStart = await startOf();
  await context.setOffline(true);
  offlineStart = await startOf();
}
await context.close();
await browser.close();
await server.close();

const wasm = fs.statSync(path.join(site, 'talvo.wasm')).size;
console.log(`winning walkthrough, median of ${runs} runs`);
console.log(`  native binary (whole process): ${median(native).toFixed(1)} ms`);
for (const [view, { web, startUp }] of Object.entries(results)) {
  console.log(`  web page, ${view} view (typing to the end): ${web.toFixed(1)} ms  (${(web / median(native)).toFixed(2)}x native)`);
  console.log(`  web page, ${view} view, start (load to first prompt): ${startUp} ms`);
}
for (const cache of kept) console.log(`service worker's ${cache.name}: ${cache.files} files, ${cache.bytes} bytes`);
if (hasWorker) console.log(`  page start with the worker (load to first prompt): ${onlineStart} ms online, ${offlineStart} ms offline`);
console.log(`talvo.wasm: ${wasm} bytes (${(wasm / 1024).toFixed(0)} KiB; limit 1 MiB: ${wasm < 1 << 20 ? 'under' : 'OVER'})`);

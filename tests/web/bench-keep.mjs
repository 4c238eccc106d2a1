// What one turn typed by hand costs the page after a long game: the max
// benchmark game (bench/game, written by talvo_bench_write) played through
// its walk of COMMANDS mostly failing commands typed at once, then `look`
// typed TURNS times, each time waiting until the game waits again and the
// browser has kept the turn (the IndexedDB transaction done). For each turn:
// the page's main-thread processor time (CDP Performance.getMetrics
// ThreadTime, the program and the storage's work on that thread), the time
// taken, and the bytes handed to IndexedDB (the Uint8Arrays of each record
// put, and the rest of the record as JSON), medians over the turns; and
// the processor time of the browser's other processes (its storage service
// writes IndexedDB's files) over all the turns, a turn (Chromium counts it
// in 10 ms ticks: give it enough turns).
//
// SITES compares builds of the page side by side in one run, as
// name=folder pairs (default: this tree's build-web/site). A benchmark, not
// a test: it prints figures and fails on nothing.
//
//   node bench-keep.mjs [TURNS] [COMMANDS,COMMANDS...]
//   SITES=before=/tmp/site-before,after=../../build-web/site node bench-keep.mjs 7 5,2000,5000
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from './server.mjs';
import { launch } from './browser.mjs';
import { root, site } from './support.mjs';

const turns = Number(process.argv[2] || 7);
const lengths = (process.argv[3] || '5,2000,5000').split(',').map(Number);
const sites = (process.env.SITES || `this=${site}`).split(',').map((pair) => pair.split('='));
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Counts what each put hands to IndexedDB, in window.keptBytes.
function countPuts() {
  const put = IDBObjectStore.prototype.put;
  window.keptBytes = { binary: 0, other: 0 };
  IDBObjectStore.prototype.put = function (value, key) {
    let other = value;
    if (value instanceof Uint8Array) {
      window.keptBytes.binary += value.byteLength;
      other = null;
    } else if (value && typeof value === 'object') {
      other = {};
      for (const [name, field] of Object.entries(value)) {
        if (field instanceof Uint8Array) window.keptBytes.binary += field.byteLength;
        else other[name] = field;
      }
    }
    window.keptBytes.other += other === null ? 0 : JSON.stringify(other).length;
    return put.call(this, value, key);
  };
}

const games = {};
for (const commands of lengths) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'talvo-bench-keep-'));
  execFileSync(path.join(root, 'build/bench/talvo_bench_write'), [dir, String(commands), 'max']);
  games[commands] = { dir, keys: fs.readFileSync(path.join(dir, 'walk.txt'), 'latin1').replace(/\n/g, '\r') };
}
const mounts = Object.fromEntries(lengths.map((commands) => [`bench${commands}`, games[commands].dir]));
const browser = await launch();
const browserCdp = await browser.newBrowserCDPSession();
// The processor time of the browser's processes but the pages', in ms.
const otherProcesses = async () => {
  const { processInfo } = await browserCdp.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type !== 'renderer').reduce((sum, p) => sum + p.cpuTime * 1000, 0);
};

// The page waits for a key and has kept the last turn.
const settled = () => window.talvo.idle() && !window.talvo.page.game.keeping;

async function measure(url, keys) {
  const context = await browser.newContext();
  await context.addInitScript(countPuts);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const threadTime = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'ThreadTime').value * 1000;
  };
  await page.goto(url);
  await page.waitForFunction(settled, null, { timeout: 60000 });
  await page.evaluate((text) => window.talvo.type(text), keys);
  await page.waitForFunction(settled, null, { timeout: 120000, polling: 10 });
  const transcript = await page.evaluate(() => window.talvo.page.game.module.FS.stat('/talvo/transcript.txt').size);
  const cpu = [];
  const wall = [];
  const bytes = [];
  const othersBefore = await otherProcesses();
  for (let i = 0; i < turns; ++i) {
    const before = await threadTime();
    const kept = await page.evaluate(() => ({ ...window.keptBytes }));
    wall.push(await page.evaluate(() => new Promise((resolve) => {
      const begun = performance.now();
      window.talvo.type('look\r');
      const poll = () => (window.talvo.idle() && !window.talvo.page.game.keeping
        ? resolve(performance.now() - begun) : setTimeout(poll, 1));
      poll();
    })));
    cpu.push(await threadTime() - before);
    const after = await page.evaluate(() => window.keptBytes);
    bytes.push({ binary: after.binary - kept.binary, other: after.other - kept.other });
  }
  const others = (await otherProcesses() - othersBefore) / turns;
  await context.close();
  return {
    cpu: median(cpu), wall: median(wall), transcript, others,
    binary: median(bytes.map((b) => b.binary)), other: median(bytes.map((b) => b.other)),
  };
}

const results = [];
for (const commands of lengths) {
  for (const [name, folder] of sites) {
    const server = await serve(folder, mounts);
    const url = `${server.url}?game=bench${commands}/BENCH&seed=1&nowait=1&view=screen`;
    results.push({ name, commands, ...await measure(url, games[commands].keys) });
    await server.close();
  }
}
await browser.close();
for (const { dir } of Object.values(games)) fs.rmSync(dir, { recursive: true });

console.log(`one turn typed by hand (look) after the max game's walk, median of ${turns} turns, screen view`);
for (const r of results) {
  console.log(`  ${r.name}, after ${r.commands} commands (transcript ${(r.transcript / 1024).toFixed(0)} KiB): ` +
    `processor time ${r.cpu.toFixed(1)} ms (the browser's other processes ${r.others.toFixed(1)} ms), time taken ${r.wall.toFixed(1)} ms, ` +
    `written ${(r.binary / 1024).toFixed(1)} KiB of bytes and ${(r.other / 1024).toFixed(1)} KiB of other fields`);
}

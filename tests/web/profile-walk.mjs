// A CPU profile of the page on the max benchmark game's walk of mostly
// failing commands, in one view: the functions with the most time of
// their own, and the walk's time in the page. To find where the page's
// turns go; a tool, not a test.
//
//   node profile-walk.mjs [screen|reader] [COMMANDS] [OUT.cpuprofile]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from './server.mjs';
import { launch } from './browser.mjs';
import { root, site, openPage } from './support.mjs';

const view = process.argv[2] || 'screen';
const commands = Number(process.argv[3] || 2000);
const out = process.argv[4];

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'talvo-profile-'));
execFileSync(path.join(root, 'build/bench/talvo_bench_write'), [dir, String(commands), 'max']);
const keys = fs.readFileSync(path.join(dir, 'walk.txt'), 'latin1').replace(/\n/g, '\r');

const server = await serve(site, { bench: dir });
const browser = await launch();
const page = await browser.newPage();
await openPage(page, `${server.url}?game=bench/BENCH&seed=1&nowait=1&view=${view}`);
const cdp = await page.context().newCDPSession(page);
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
await cdp.send('Profiler.start');
if (process.env.CSS) await page.addStyleTag({ content: process.env.CSS });
const time = await page.evaluate((text) => new Promise((resolve) => {
  const begun = performance.now();
  window.talvo.type(text);
  const poll = () => (window.talvo.idle() ? resolve(performance.now() - begun) : setTimeout(poll, 1));
  poll();
}), keys);
const { profile } = await cdp.send('Profiler.stop');
await browser.close();
await server.close();
fs.rmSync(dir, { recursive: true });
if (out) fs.writeFileSync(out, JSON.stringify(profile));

// Self time by function, from the samples.
const self = new Map();
const byId = new Map(profile.nodes.map((node) => [node.id, node]));
const deltas = profile.timeDeltas;
let total = 0;
profile.samples.forEach((id, i) => {
  const { functionName, url, lineNumber } = byId.get(id).callFrame;
  const name = `${functionName || '(anonymous)'} ${path.basename(url)}:${lineNumber + 1}`;
  const dt = deltas[i + 1] || 0;
  self.set(name, (self.get(name) || 0) + dt);
  total += dt;
});
console.log(`${view} view, ${commands} commands: ${time.toFixed(1)} ms in the page; profile ${(total / 1000).toFixed(1)} ms`);
for (const [name, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 30)) {
  console.log(`${(us / 1000).toFixed(2).padStart(8)} ms ${(100 * us / total).toFixed(1).padStart(5)}%  ${name}`);
}

// Self time by where the code is: the program (talvo.wasm), each script, the browser.
const where = new Map();
profile.samples.forEach((id, i) => {
  const { url } = byId.get(id).callFrame;
  const key = path.basename(url) || byId.get(id).callFrame.functionName;
  where.set(key, (where.get(key) || 0) + (deltas[i + 1] || 0));
});
console.log([...where].sort((a, b) => b[1] - a[1]).slice(0, 12)
  .map(([key, us]) => `${key} ${(us / 1000).toFixed(1)} ms`).join(', '));

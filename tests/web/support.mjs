// Helpers of the page's tests: where the site and the terminal player are,
// the demo's files and walkthroughs, the page's state, and the terminal
// player run on the same moves.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.TALVO_SITE || path.join(root, 'build-web/site');
export const talvo = process.env.TALVO || path.join(root, 'build/src/talvo');
export const demoFiles = path.join(site, 'games/demo');
export const artefacts = path.join(root, 'build-web/test-artefacts');

// A walkthrough's lines, and the keys that type them.
export function walkthrough(name) {
  return fs.readFileSync(path.join(root, 'games/demo', name + '.txt'), 'utf8').replace(/\n$/, '').split('\n');
}
export const keysOf = (lines) => lines.map((line) => line + '\r').join('');

// Opens the page and waits until the game wants a key.
export async function openPage(page, url) {
  await page.goto(url);
  await idle(page);
}

export async function idle(page, timeout = 30000) {
  await page.waitForFunction(() => window.talvo && window.talvo.idle(), null, { timeout });
}

// Types text (\r is Enter) and waits until the game has taken all of it.
export async function type(page, text) {
  await page.evaluate((keys) => window.talvo.type(keys), text);
  await idle(page);
}

// The page's text as a stream of lines: what the game wrote, with the
// cursor's returns and line feeds as line ends and a backspace taking back
// the character before it.
export async function logLines(page) {
  const log = await page.evaluate(() => window.talvo.log());
  const lines = [];
  let line = '';
  for (let i = 0; i < log.length; ++i) {
    const ch = log[i];
    if (ch === '\b') {
      line = line.slice(0, -1);
    } else if (ch === '\r' || ch === '\n') {
      lines.push(line.trimEnd());
      line = '';
      if (ch === '\r' && log[i + 1] === '\n') ++i;
    } else {
      line += ch;
    }
  }
  lines.push(line.trimEnd());
  return lines;
}

// A scratch copy of the demo's files.
export function scratchGame() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'talvo-web-'));
  for (const file of fs.readdirSync(demoFiles)) fs.copyFileSync(path.join(demoFiles, file), path.join(dir, file));
  return dir;
}

// The terminal player on the same moves (line mode, seed 1, no waits):
// returns its transcript; its saves land in dir.
export function playNative(dir, lines) {
  try {
    return execFileSync(talvo, ['--plain', '--no-wait', '--seed', '1', path.join(dir, 'DEMO')],
      { input: keysOf(lines).replace(/\r/g, '\n'), encoding: 'latin1', stdio: 'pipe' });
  } catch (error) {
    return String(error.stdout) + String(error.stderr);
  }
}

// The page as an app, in Debian's chromium: the game kept after every turn
// and resumed after a reload, starting over, offline play through the
// service worker and the manifest, the clean transcript against the
// terminal player's, saves deleted and uploads refused, games from a .zip
// by URL and the archives refused, files past their bounds, a full storage,
// and a fault of the program (the test site's hook).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from './server.mjs';
import { launch } from './browser.mjs';
import {
  root, site, talvo, walkthrough, keysOf, openPage, idle, type, logLines, scratchGame, playNative,
} from './support.mjs';
import { makeZip } from './zips.mjs';

const testSite = process.env.TALVO_TEST_SITE || path.join(root, 'build-web/test-site');
let server;
let other;  // another origin, allowed or not
let browser;
let scratch;
const mounts = {};
const allowed = {};

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'talvo.wasm')), `no site in ${site}: run make web`);
  scratch = scratchGame();
  mounts.zips = scratch;
  other = await serve(scratch, {}, { headers: { 'Access-Control-Allow-Origin': '*' } });
  allowed['allowed-origins.json'] = JSON.stringify([other.url.replace(/\/$/, '')]);
  server = await serve(site, mounts, { files: allowed });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
  await other?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true });
});

async function newPage(options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  return { context, page, errors };
}

const seeded = (base = server.url) => base + '?seed=1&nowait=1';
const screenText = (page) => page.evaluate(() => window.talvo.screenText());
const message = (page) => page.locator('#message-text').textContent();
const demoFile = (ext) => path.join(scratch, 'DEMO.' + ext);
const DemoExtensions = ['DA1', 'DA2', 'DA3', 'DA4', 'DA5', 'D$$', 'TTL', 'INS'];
const demoEntries = (folder = '') => DemoExtensions.map((ext) => ({ name: folder + 'DEMO.' + ext, file: demoFile(ext) }));

async function downloadText(page, locator) {
  const [download] = await Promise.all([page.waitForEvent('download'), locator.click()]);
  return { name: download.suggestedFilename(), text: fs.readFileSync(await download.path(), 'utf8') };
}

// The message the page shows once the game has given up on a file.
async function waitForMessage(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('message-text').textContent),
    pattern.source, { timeout: 20000 });
  return message(page);
}

test('the game is kept after every turn: a reload goes on in the same room, score, moves and undo history', async () => {
  const { context, page, errors } = await newPage();
  await openPage(page, seeded());
  await type(page, '\rN\rNORTH\rSOUTH\rEAST\r');
  const before = (await screenText(page)).split('\n').slice(0, 1).join();  // the status line
  await page.reload();
  await idle(page);
  assert.match(await page.locator('#app-status').textContent(), /^Resumed where you left off \(3 moves/);
  assert.equal((await screenText(page)).split('\n').slice(0, 1).join(), before);
  // The reader view shows the text from before the reload, then the room again.
  const reader = await page.evaluate(() => window.talvo.readerText());
  assert.ok(reader.indexOf('You are in the Village Hall') < reader.lastIndexOf('You are in a cobbled lane'), reader);
  assert.ok(reader.indexOf('You are in the Village Hall') >= 0, reader);
  await type(page, 'SCORE\r');
  const lines = await logLines(page);
  assert.ok(lines.some((line) => /You have seen 3 locations \(out of 21\), in 4 turns\./.test(line)), lines.join('\n'));
  assert.ok(lines.includes('(This game was saved 0 times and restored 0 times.)'), lines.join('\n'));
  // The undo history was kept with it: SCORE, then EAST from before the reload.
  await type(page, '\\undo\r\\undo\r');
  const undone = (await logLines(page)).filter((line) => line.startsWith('Undone: '));
  assert.deepEqual(undone, ['Undone: "SCORE"', 'Undone: "EAST"']);
  assert.match(await screenText(page), /You are on the village green/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a game opened from the player\'s files goes on after a reload too, with its files kept', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded());
  await page.locator('#pick').setInputFiles(DemoExtensions.map((ext) => demoFile(ext)));
  await page.waitForFunction(() => window.talvo.page.game?.key === 'file:DEMO');
  await idle(page);
  await type(page, '\rN\rNORTH\r');
  await page.reload();
  await idle(page);
  assert.equal(await page.evaluate(() => window.talvo.page.game.key), 'file:DEMO');
  assert.match(await page.locator('#app-status').textContent(), /^Resumed where you left off \(1 moves/);
  assert.match(await screenText(page), /You are in the Village Hall/);
  // ?game= still opens the game it names.
  await openPage(page, seeded() + '&game=games/demo/DEMO');
  assert.equal(await page.evaluate(() => window.talvo.page.game.key), 'url:games/demo/DEMO');
  await context.close();
});

test('a kept game that cannot be read back is dropped with a message, and the game starts afresh', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded());
  await type(page, '\rN\rNORTH\r');
  await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('talvo', 3);
    request.onsuccess = () => {
      const tx = request.result.transaction('kept', 'readwrite');
      const store = tx.objectStore('kept');
      store.get('url:games/demo/DEMO').onsuccess = (event) => {
        const kept = event.target.result;
        kept.state = new TextEncoder().encode('DEMO.DAT\r\nbroken\r\n');
        store.put(kept, 'url:games/demo/DEMO');
      };
      tx.oncomplete = resolve;
      tx.onerror = reject;
    };
  }));
  await page.reload();
  await idle(page);
  assert.match(await message(page), /^talvo: cannot go on with the kept game \/talvo\/kept\.\$AV: .*; the game starts afresh$/);
  assert.match(await screenText(page), /THE GREAT SOUP SPOON OF SNORBURY/);
  await context.close();
});

// The page's own kept record in IndexedDB, run in the page: work(store,
// key) in one readwrite transaction of the kept store, its result once done.
const withKept = (page, work) => page.evaluate((source) => new Promise((resolve, reject) => {
  const request = indexedDB.open('talvo', 3);
  request.onsuccess = () => {
    const tx = request.result.transaction('kept', 'readwrite');
    const result = {};
    new Function('store', 'key', 'result', source)(tx.objectStore('kept'), 'url:games/demo/DEMO', result);
    tx.oncomplete = () => { request.result.close(); resolve(result); };
    tx.onerror = () => reject(tx.error);
  };
}), work);

// Each turn typed on its own, waiting until the browser has kept it.
async function typeKept(page, lines) {
  for (const line of lines) {
    await type(page, line + '\r');
    await page.waitForFunction(() => !window.talvo.page.game.keeping);
  }
}

test('the transcript kept a turn at a time comes back whole, once and in order: after reloads, from a record of ' +
  'the earlier kind, after a write the storage refused', async () => {
  const { context, page, errors } = await newPage();
  await openPage(page, seeded());
  await typeKept(page, ['', 'N', 'NORTH', 'SOUTH']);
  // A turn adds its own bytes to what is kept, not the whole transcript again.
  const parts = await withKept(page, `
    const range = IDBKeyRange.bound([key, 0], [key, Infinity]);
    store.getAllKeys(range).onsuccess = (event) => { result.offsets = event.target.result.map((k) => k[1]); };
    store.get(key).onsuccess = (event) => { result.head = Object.keys(event.target.result).sort(); };`);
  assert.ok(parts.offsets.length >= 3 && parts.offsets[0] === 0, JSON.stringify(parts));
  assert.deepEqual(parts.head, ['length', 'recent', 'state', 'time', 'writer']);
  await page.reload();
  await idle(page);
  await typeKept(page, ['EAST']);
  // What a page of the earlier version keeps: the whole transcript in the
  // record itself (written over this one, the parts left there).
  await withKept(page, `
    const range = IDBKeyRange.bound([key, 0], [key, Infinity]);
    store.getAll(range).onsuccess = (event) => {
      const parts = event.target.result;
      const transcript = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
      parts.reduce((at, part) => { transcript.set(part, at); return at + part.length; }, 0);
      store.get(key).onsuccess = (got) => {
        const { state, recent, time } = got.target.result;
        store.put({ state, transcript, recent, time }, key);
      };
    };`);
  await page.reload();
  await idle(page);
  assert.match(await page.locator('#app-status').textContent(), /^Resumed where you left off \(3 moves/);
  await typeKept(page, ['WEST']);
  // A full storage refuses a turn (its head, after its part was put: the
  // transaction's whole write undone); the next one kept brings its text too.
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      if (value && value.state) {
        IDBObjectStore.prototype.put = put;
        throw new DOMException('full', 'QuotaExceededError');
      }
      return put.call(this, value, key);
    };
  });
  await type(page, 'LOOK\r');
  await page.locator('#app-status', { hasText: 'storage for this page is full' }).waitFor();
  await typeKept(page, ['SCORE']);
  assert.equal(await page.locator('#app-status').textContent(), '');
  await page.reload();
  await idle(page);
  const { text } = await downloadText(page, page.getByRole('button', { name: 'Download the transcript' }));
  const commands = text.split('\n').filter((line) => /^What Now\? ./.test(line)).map((line) => line.slice(10));
  assert.deepEqual(commands, ['NORTH', 'SOUTH', 'EAST', 'WEST', 'LOOK', 'SCORE']);
  assert.equal(text.split('Talvo transcript of DEMO').length - 1, 4, text);  // the start and three resumes
  assert.deepEqual(errors, []);
  await context.close();
});

test('two tabs of one game: the transcript kept is the last writer\'s whole, never parts of both', async () => {
  const { context, page: first, errors } = await newPage();
  await openPage(first, seeded());
  await typeKept(first, ['', 'N', 'NORTH']);
  await first.reload();
  await idle(first);
  // Both tabs go on from the same kept game, with transcripts of one length
  // (SOUTH and south): each tab's write finds the other's head.
  const second = await context.newPage();
  await openPage(second, seeded());
  await typeKept(first, ['SOUTH']);
  await typeKept(second, ['south']);
  await typeKept(first, ['EAST']);
  await first.reload();
  await idle(first);
  const { text } = await downloadText(first, first.getByRole('button', { name: 'Download the transcript' }));
  const commands = text.split('\n').filter((line) => /^What Now\? ./.test(line)).map((line) => line.slice(10));
  assert.deepEqual(commands, ['NORTH', 'SOUTH', 'EAST']);
  // Where the other tab's head ends just where this tab's would, its text
  // is not taken for this tab's: this tab keeps its own whole.
  const kept = await first.evaluate(async () => {
    const { getKept, putKept } = await import('./saves.js');
    const bytes = (text) => new TextEncoder().encode(text);
    const keep = (writer, after, from, text) => putKept('test:tabs', { state: bytes('S'), recent: [], time: 0 },
      { writer, after, from, tail: () => bytes(text.slice(from)), whole: () => bytes(text) });
    await keep('A', undefined, 0, 'hello');
    await keep('B', 'A', 0, 'HELLO');
    await keep('A', 'A', 5, 'hello world');
    await keep('A', 'A', 11, 'hello world!');
    const { transcript, parts } = await getKept('test:tabs');
    return { text: new TextDecoder().decode(transcript), parts };
  });
  assert.deepEqual(kept, { text: 'hello world!', parts: 2 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('Start over asks when moves were made, and starts the game from its title', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded());
  await type(page, '\rN\rNORTH\r');
  const questions = [];
  page.on('dialog', (dialog) => { questions.push(dialog.message()); dialog.dismiss(); });
  await page.getByRole('button', { name: 'Start over' }).click();
  assert.match(questions[0], /^Start DEMO over\? The 1 moves made so far are lost/);
  assert.match(await screenText(page), /You are in the Village Hall/);  // dismissed: nothing changed
  page.removeAllListeners('dialog');
  page.on('dialog', (dialog) => dialog.accept());
  await page.getByRole('button', { name: 'Start over' }).click();
  await idle(page);
  assert.match(await screenText(page), /THE GREAT SOUP SPOON OF SNORBURY/);
  await type(page, '\rN\rSCORE\r');
  assert.ok((await logLines(page)).some((line) => /in 1 turns\./.test(line)));
  // A reload now goes on with the new game, not the old one.
  await page.reload();
  await idle(page);
  assert.match(await page.locator('#app-status').textContent(), /\(1 moves/);
  await context.close();
});

test('the clean transcript is the terminal player\'s --transcript for the same commands and seed', async () => {
  const moves = walkthrough('win').slice(0, 30);
  const dir = scratchGame();
  const nativeFile = path.join(dir, 'native.txt');
  execFileSync(talvo, ['--plain', '--no-wait', '--seed', '1', '--transcript', nativeFile, path.join(dir, 'DEMO')],
    { input: keysOf(moves).replace(/\r/g, '\n') + 'QUIT\nY\n', stdio: ['pipe', 'ignore', 'ignore'] });
  const native = fs.readFileSync(nativeFile, 'utf8');
  fs.rmSync(dir, { recursive: true });

  const { context, page } = await newPage();
  await openPage(page, seeded());
  await type(page, keysOf(moves) + 'QUIT\rY\r');
  const { name, text } = await downloadText(page, page.getByRole('button', { name: 'Download the transcript' }));
  assert.equal(name, 'DEMO-transcript.txt');
  const body = (transcript) => transcript.split('\n').slice(transcript.split('\n').findIndex((l) => l === '') + 1);
  assert.deepEqual(body(text), body(native));
  assert.ok(!text.includes('\r'));
  await context.close();
});

test('a save is listed with its time, deleted after a question; a save of another game is refused', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded());
  await type(page, '\rN\rSAVE\rFIRST\rSAVE\rSECOND\r');
  await page.locator('#saves summary').click();
  const first = page.locator('#save-list li', { hasText: 'FIRST.$AV' });
  await first.waitFor();
  assert.match(await first.locator('time').getAttribute('datetime'), /^\d{4}-\d\d-\d\dT/);
  page.on('dialog', (dialog) => dialog.accept());
  await first.getByRole('button', { name: 'Delete FIRST.$AV' }).click();
  await first.waitFor({ state: 'detached' });
  await type(page, 'RESTORE\r\r');
  assert.ok((await logLines(page)).includes('Saved files on this disk: SECOND'));
  await page.reload();
  await idle(page);
  await page.locator('#saves').evaluate((details) => { details.open = true; });
  await page.locator('#save-list li', { hasText: 'SECOND.$AV' }).waitFor();
  assert.equal(await page.locator('#save-list li', { hasText: 'FIRST.$AV' }).count(), 0);

  const dir = scratchGame();
  const second = fs.readFileSync(path.join(dir, 'DEMO.DA1'));  // any bytes: a game of another name
  fs.writeFileSync(path.join(dir, 'OTHER.$AV'), 'OTHER.DAT\r\n' + 'x\r\n'.repeat(5));
  await page.locator('#upload').setInputFiles(path.join(dir, 'OTHER.$AV'));
  assert.equal(await waitForMessage(page, /not a saved game/),
    'OTHER.$AV is not a saved game of this game: Saved from game "OTHER.DAT" - can\'t restore.');
  assert.equal(await page.locator('#save-list li', { hasText: 'OTHER.$AV' }).count(), 0);
  assert.ok(second.length > 0);
  fs.rmSync(dir, { recursive: true });
  await context.close();
});

test('after one visit the page plays offline, a game opened by URL too; the worker and the manifest', async () => {
  makeZip(path.join(scratch, 'demo.zip'), demoEntries('demo/'));
  const { context, page } = await newPage();
  await openPage(page, seeded());
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await openPage(page, seeded() + '&game=zips/demo.zip');

  // The manifest: named, started and shown as an app, with its icons.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const data = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of data.icons) {
      const response = await fetch(new URL(icon.src, link.href));
      icons.push({ sizes: icon.sizes, type: response.headers.get('Content-Type'), ok: response.ok });
    }
    return { ...data, icons };
  });
  assert.equal(manifest.short_name, 'Talvo');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.start_url, './');
  for (const sizes of ['192x192', '512x512']) {
    assert.ok(manifest.icons.some((icon) => icon.sizes === sizes && icon.type === 'image/png' && icon.ok), sizes);
  }
  // The browser reads the manifest without a fault and would offer to
  // install the page, but that a test's context is a private one.
  const cdp = await context.newCDPSession(page);
  assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors.map((e) => e.errorId),
    ['in-incognito']);

  await context.setOffline(true);
  await openPage(page, seeded());
  await type(page, '\rN\rNORTH\r');
  assert.match(await screenText(page), /You are in the Village Hall/);
  await openPage(page, seeded() + '&game=zips/demo.zip');
  await type(page, '\rN\rNORTH\r');
  assert.match(await screenText(page), /You are in the Village Hall/);
  await context.close();
});

test('a .zip by URL from an allowed origin plays; other origins, javascript: and data: URLs are refused', async () => {
  makeZip(path.join(scratch, 'other.zip'), demoEntries());
  const { context, page } = await newPage();
  await openPage(page, seeded() + '&game=' + encodeURIComponent(other.url + 'other.zip'));
  await type(page, '\rN\rNORTH\r');
  assert.match(await screenText(page), /You are in the Village Hall/);
  await context.close();

  const denied = await serve(scratch, {}, { headers: { 'Access-Control-Allow-Origin': '*' } });
  for (const [game, said] of [
    [denied.url + 'other.zip', /^The game could not be started: \?game= names a \.zip on http:\/\/127\.0\.0\.1:\d+, which this site does not allow$/],
    ['javascript:alert(1)//x.zip', /by http or https only/],
    ['data:application/zip;base64,UEsFBgAAAAAAAAAAAAAAAAAAAAAAAA==', /by http or https only/],
    [denied.url + 'DEMO', /names a folder on this server, or a \.zip/],
  ]) {
    const { context: refused, page: refusedPage } = await newPage();
    await refusedPage.goto(seeded() + '&game=' + encodeURIComponent(game));
    assert.match(await waitForMessage(refusedPage, /could not be started/), said);
    await refused.close();
  }
  await denied.close();
});

// Each archive with what the page says of it: names that leave the folder,
// bombs (by count and by size unpacked), and damage.
test('archives are refused whole: names outside their folder, bombs, damage; "\\" is a separator', async () => {
  const cases = [
    ['backslash.zip', demoEntries('GAME\\'), null],
    ['dotdot.zip', [...demoEntries('demo/'), { name: '../DEMO.INS', text: 'x' }], /outside its folder: \.\.\/DEMO\.INS$/],
    ['absolute.zip', demoEntries('/'), /outside its folder: \/DEMO\.D/],
    ['drive.zip', demoEntries('C:\\'), /outside its folder: C:\\DEMO\.D/],
    ['count.zip', [...demoEntries(), ...Array.from({ length: 1000 }, (_, i) => ({ name: `n/${i}.txt` }))],
      /holds 1008 entries, more than the 1000 a game may have$/],
    ['gigabyte.zip', [...demoEntries().filter((e) => !e.name.endsWith('DA3')), { name: 'DEMO.DA3', zeros: 1 << 30 }],
      /unpacks to more than 16 MB/],
    ['lying.zip', [...demoEntries().filter((e) => !e.name.endsWith('INS')), { name: 'DEMO.INS', zeros: 64 << 20, declared: 1000 }],
      /damaged \.zip archive \(DEMO\.INS is larger than it says\)$/],
    ['oversized.zip', [...demoEntries().filter((e) => !e.name.endsWith('DA1')), { name: 'DEMO.DA1', zeros: 1 << 23 }],
      /DEMO\.DA1 is larger than any game's NAME\.DA1 can be \(8388608 bytes; at most 1042906\)$/],
  ];
  const damaged = path.join(scratch, 'damaged.zip');
  makeZip(damaged, demoEntries());
  fs.truncateSync(damaged, fs.statSync(damaged).size - 30);
  cases.push(['damaged.zip', null, /not a \.zip archive|damaged \.zip archive/]);

  for (const [name, entries, said] of cases) {
    if (entries) makeZip(path.join(scratch, name), entries);
    const { context, page } = await newPage();
    await openPage(page, seeded());
    await page.locator('#pick').setInputFiles(path.join(scratch, name));
    if (said) {
      assert.match(await waitForMessage(page, /./).catch(() => 'no message: ' + name), said, name);
      assert.match(await screenText(page), /THE GREAT SOUP SPOON/, name);  // the demo still there
      assert.equal(await page.evaluate(() => window.talvo.page.game.key), 'url:games/demo/DEMO', name);
    } else {
      await page.waitForFunction(() => window.talvo.page.game.key === 'file:DEMO');
      await idle(page);
      await type(page, '\rN\rNORTH\r');
      assert.match(await screenText(page), /You are in the Village Hall/, name);
    }
    await context.close();
  }
});

test('a picked file is checked by its size before it is read: a 600 MB NAME.DA1 is refused at once', async () => {
  const dir = scratchGame();
  fs.truncateSync(path.join(dir, 'DEMO.DA1'), 600 * 1024 * 1024);  // sparse: no disk used
  fs.truncateSync(path.join(dir, 'DEMO.D$$'), 3 * 1024 * 1024 * 1024);
  const { context, page } = await newPage();
  await page.addInitScript(() => {
    // Every read of a file's bytes, by its size.
    window.readSizes = [];
    const arrayBuffer = Blob.prototype.arrayBuffer;
    Blob.prototype.arrayBuffer = function read() { window.readSizes.push(this.size); return arrayBuffer.call(this); };
  });
  await openPage(page, seeded());
  await page.locator('#pick').setInputFiles(DemoExtensions.map((ext) => path.join(dir, 'DEMO.' + ext)));
  assert.equal(await waitForMessage(page, /larger/),
    'DEMO.DA1 is larger than any game\'s NAME.DA1 can be (629145600 bytes; at most 1042906)');
  const largest = Math.max(0, ...await page.evaluate(() => window.readSizes));
  assert.ok(largest <= 65535 * 81, `${largest} bytes read at once`);

  // A NAME.D$$ past its bound is read only up to it: the game plays.
  fs.copyFileSync(path.join(scratch, 'DEMO.DA1'), path.join(dir, 'DEMO.DA1'));
  await page.locator('#pick').setInputFiles(DemoExtensions.map((ext) => path.join(dir, 'DEMO.' + ext)));
  await page.waitForFunction(() => window.talvo.page.game.key === 'file:DEMO');
  await idle(page);
  await type(page, '\rN\rNORTH\r');
  assert.match(await screenText(page), /You are in the Village Hall/);
  assert.ok(Math.max(...await page.evaluate(() => window.readSizes)) <= 65535 * 81);
  fs.rmSync(dir, { recursive: true });
  await context.close();
});

test('a full browser storage: SAVE says the save could not be kept, and offers it as a download', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin, quotaSize: 1 });
  await type(page, '\rN\rNORTH\rSAVE\rFULL\r');
  assert.match(await waitForMessage(page, /FULL/),
    /^The save FULL\.\$AV could not be kept in this browser \(the browser's storage for this page is full\): download it now to keep it\./);
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.getByRole('button', { name: 'Download FULL.$AV' }).click()]);
  const saved = fs.readFileSync(await download.path(), 'latin1');
  assert.match(saved, /^DEMO\.DAT\r\n/);
  // Nor can the game itself be kept: the page says a reload starts afresh.
  await page.locator('#app-status', { hasText: 'not kept in the browser' }).waitFor();
  await page.locator('#saves').evaluate((details) => { details.open = true; });
  await page.locator('#save-list li', { hasText: 'None yet' }).waitFor();
  await context.close();
});

test('a fault of the program shows its message, offers the last turn, and leaves the page usable', async () => {
  const hooked = await serve(testSite);
  const { context, page, errors } = await newPage();
  await openPage(page, seeded(hooked.url));
  await type(page, '\rN\rNORTH\r');
  await page.evaluate(() => window.talvo.provokeFault());
  await page.waitForFunction(() => window.talvo.over() !== null);
  assert.equal(await page.evaluate(() => window.talvo.over()), 3);
  assert.match(await message(page), /^talvo: internal error: array::at/);
  await page.getByRole('button', { name: 'Go on from the last turn' }).click();
  await idle(page);
  assert.match(await screenText(page), /You are in the Village Hall/);
  await type(page, 'SOUTH\r');
  assert.match(await screenText(page), /You are on the village green/);
  assert.deepEqual(errors, []);
  await context.close();
  await hooked.close();

  // The site's own program has no such hook: the key does nothing.
  const { context: plain, page: plainPage } = await newPage();
  await openPage(plainPage, seeded());
  await type(plainPage, '\rN\r');
  await plainPage.evaluate(() => window.talvo.provokeFault());
  await type(plainPage, 'NORTH\r');
  assert.equal(await plainPage.evaluate(() => window.talvo.over()), null);
  assert.match(await screenText(plainPage), /You are in the Village Hall/);
  await plain.close();
});

test('a new version of the site is offered, and taken up whole: never old files beside new ones', async () => {
  const copy = fs.mkdtempSync(path.join(path.dirname(scratch), 'talvo-site-'));
  fs.cpSync(site, copy, { recursive: true });
  const served = await serve(copy);
  const { context, page } = await newPage();
  await openPage(page, seeded(served.url));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);

  // The next build: a changed page file and a worker of a new version.
  fs.appendFileSync(path.join(copy, 'app.js'), '\n// the next version\n');
  const worker = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8');
  fs.writeFileSync(path.join(copy, 'sw.js'), worker.replace(/const Version = '[0-9a-f]+'/, "const Version = 'next'"));
  const appFile = () => page.evaluate(async () => (await fetch('app.js')).text());

  await openPage(page, seeded(served.url));
  await page.locator('#update').waitFor({ state: 'visible' });
  assert.ok(!(await appFile()).includes('the next version'), 'the old page was served a new file');
  await Promise.all([page.waitForEvent('load'), page.getByRole('button', { name: 'Use it now' }).click()]);
  await idle(page);
  assert.ok((await appFile()).includes('the next version'));
  assert.deepEqual((await page.evaluate(() => caches.keys())).filter((name) => name.startsWith('talvo-site-')),
    ['talvo-site-next']);
  await context.close();
  await served.close();
  fs.rmSync(copy, { recursive: true });
});

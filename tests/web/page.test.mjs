// The web page in Debian's chromium: the demo's winning walkthrough against
// its golden transcript and its printed transcript, the function and cursor keys, saving to the
// browser's storage and restoring after a reload, a save's bytes against
// the terminal player's, a .zip of a game, and a damaged game.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from './server.mjs';
import { launch } from './browser.mjs';
import {
  root, site, artefacts, walkthrough, keysOf, openPage, idle, type, logLines, scratchGame, playNative,
} from './support.mjs';

let server;
let browser;
const mounts = {};

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'talvo.wasm')), `no site in ${site}: run make web`);
  server = await serve(site, mounts);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function newPage() {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  page.on('pageerror', (error) => { throw error; });
  return { context, page };
}

const seeded = () => server.url + '?seed=1&nowait=1';

test('the winning walkthrough plays as in the terminal player', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded());
  await type(page, keysOf(walkthrough('win')));
  assert.equal(await page.evaluate(() => window.talvo.over()), 0);

  // Every line of the golden transcript after the title screen, in order.
  const golden = fs.readFileSync(path.join(root, 'games/demo/win.golden'), 'latin1').split('\n');
  const start = golden.indexOf('                    -- Hit <RETURN> to continue --');
  const lines = await logLines(page);
  let at = 0;
  for (const line of golden.slice(start).map((l) => l.trimEnd()).filter((l) => l !== '')) {
    const found = lines.indexOf(line, at);
    assert.notEqual(found, -1, `the page never showed (after line ${at}): ${line}`);
    at = found + 1;
  }
  const screen = await page.evaluate(() => window.talvo.screenText());
  assert.match(screen, /\*\*\* Congratulations\. You have won the game\. \*\*\*/);
  assert.match(screen, /Your score is 135 out of a possible 135 points\./);
  fs.mkdirSync(artefacts, { recursive: true });
  await page.screenshot({ path: path.join(artefacts, 'demo-won.png') });

  // The walkthrough's SCRIPT ... UNSCRIPT printed one turn.
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#printed').click()]);
  assert.equal(download.suggestedFilename(), 'DEMO.TXT');
  assert.match(fs.readFileSync(await download.path(), 'utf8'), /WAIT\s+Time passes\.\.\./);
  await context.close();
});

// The game takes a typed-ahead line of plain keys whole; the keys that do
// more than type (the key help's ?, - for UP, backspace, a character
// outside ASCII) one by one. Either way the game shows what it shows when
// the same keys come one at a time.
test('keys typed ahead play as the same keys typed one at a time', async () => {
  const keys = '\rN\rlook\rGET LAMPX\b\r?\r-\rinventory\rcaf\u00e9\rEXAMINE LAMP\r';
  const shown = async (page) => page.evaluate(() => [window.talvo.log(), window.talvo.screenText(), window.talvo.readerText()]);
  const played = async (typing) => {
    const { context, page } = await newPage();  // its own storage: no game kept from the other
    await openPage(page, seeded());
    await typing(page);
    const result = await shown(page);
    await context.close();
    return result;
  };
  const ahead = await played((page) => type(page, keys));
  const oneByOne = await played(async (page) => { for (const key of keys) await type(page, key); });
  assert.deepEqual(ahead, oneByOne);
  assert.match(ahead[0], /What Now\? EXAMINE LAMP/);
});

test('function keys, cursor keys and the phone\'s text box type their commands; the browser does not act on the keys', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded() + '&phone=1');
  await type(page, '\rN\r');
  await page.locator('#screen').focus();
  await page.keyboard.press('F5');  // OPEN, not a reload
  await page.keyboard.press('Backspace');
  for (let i = 0; i < 4; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.press('F8');  // LOOK
  await idle(page);
  await page.keyboard.press('ArrowUp');  // NORTH
  await idle(page);
  const lines = await logLines(page);
  assert.ok(lines.includes('What Now? LOOK'), lines.slice(-30).join('\n'));
  assert.ok(lines.includes('What Now? NORTH'), lines.slice(-30).join('\n'));
  assert.match(await page.evaluate(() => window.talvo.screenText()), /You are in the Village Hall/);

  // The phone's text box types a whole line.
  await page.locator('#phone-text').fill('south');
  await page.locator('#phone-text').press('Enter');
  await idle(page);
  assert.ok((await logLines(page)).includes('What Now? SOUTH'));
  assert.match(await page.evaluate(() => window.talvo.screenText()), /You are on the village green/);
  await context.close();
});

test('a save is kept in the browser, restores after a reload, and its bytes are the terminal player\'s', async () => {
  const moves = walkthrough('die');
  const upToSave = moves.slice(0, moves.indexOf('MYGAME') + 1);

  const dir = scratchGame();
  playNative(dir, upToSave);
  const nativeSave = fs.readFileSync(path.join(dir, 'MYGAME.$AV'));

  const { context, page } = await newPage();
  await openPage(page, seeded());
  await type(page, keysOf(upToSave));
  await page.locator('#saves summary').click();
  const row = page.locator('#save-list li', { hasText: 'MYGAME.$AV' });
  await row.waitFor();
  const [download] = await Promise.all([
    page.waitForEvent('download'), row.getByRole('button', { name: 'Download MYGAME.$AV' }).click()]);
  assert.equal(download.suggestedFilename(), 'MYGAME.$AV');
  const downloaded = fs.readFileSync(await download.path());
  assert.ok(downloaded.equals(nativeSave), 'the downloaded save differs from the terminal player\'s');

  // After a reload (the game goes on where it was) RESTORE finds the save
  // in the browser.
  await page.reload();
  await idle(page);
  await page.locator('#saves').evaluate((details) => { details.open = true; });
  await type(page, 'RESTORE\rMYGAME\rSCORE\r');
  let lines = await logLines(page);
  assert.ok(lines.includes('Saved files on this disk: MYGAME'), lines.slice(-20).join('\n'));
  assert.ok(lines.includes('(This game was saved 1 times and restored 1 times.)'), lines.slice(-20).join('\n'));

  // A save of the terminal player, uploaded, restores; a damaged one is
  // refused and the game goes on as it was.
  fs.copyFileSync(path.join(dir, 'MYGAME.$AV'), path.join(dir, 'NATIVE.$AV'));
  await page.locator('#upload').setInputFiles(path.join(dir, 'NATIVE.$AV'));
  fs.writeFileSync(path.join(dir, 'BROKEN.$AV'), nativeSave.subarray(0, 40));
  await page.locator('#upload').setInputFiles(path.join(dir, 'BROKEN.$AV'));
  await page.locator('#save-list li', { hasText: 'BROKEN.$AV' }).waitFor();
  await type(page, 'RESTORE\rBROKEN\rRESTORE\rNATIVE\rSCORE\r');
  lines = await logLines(page);
  const tail = lines.slice(lines.lastIndexOf('What Now? RESTORE') - 12).join('\n');
  assert.match(tail, /\nFile BROKEN\.\$AV is damaged .*- can't restore\n/);
  assert.match(tail, /\nSaved files on this disk: BROKEN MYGAME NATIVE\n/);
  assert.match(tail, /What Now\? SCORE\n+You have seen 3 locations \(out of 21\), in 11 turns\./);
  fs.rmSync(dir, { recursive: true });
  await context.close();
});

test('a .zip of a game with lower-case names opens and plays', async () => {
  const dir = scratchGame();
  const zip = path.join(dir, 'demo.zip');
  execFileSync('python3', ['-c', `
import sys, zipfile, os
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for name in sorted(os.listdir(sys.argv[2])):
        if name.startswith('DEMO.'): z.write(os.path.join(sys.argv[2], name), 'demo/' + name.lower())
`, zip, dir]);
  const { context, page } = await newPage();
  await openPage(page, seeded());
  await type(page, '\rN\r');
  await page.locator('#pick').setInputFiles(zip);
  await page.waitForFunction(() => window.talvo.screenText().includes('THE GREAT SOUP SPOON'));
  await idle(page);
  await type(page, '\rN\rN\r');
  assert.match(await page.evaluate(() => window.talvo.screenText()), /You are in the Village Hall/);
  fs.rmSync(dir, { recursive: true });
  await context.close();
});

test('a damaged game shows the loader\'s message, as the terminal player says it', async () => {
  const dir = scratchGame();
  const da3 = path.join(dir, 'DEMO.DA3');
  fs.truncateSync(da3, fs.statSync(da3).size - 7);
  const native = playNative(dir, []).trim();
  assert.match(native, /^talvo: .*DEMO\.DA3: /);
  mounts.damaged = dir;
  const { context, page } = await newPage();
  await page.goto(server.url + '?game=damaged/DEMO');
  const message = page.locator('#message-text');
  await message.waitFor();
  assert.equal(await message.textContent(), native.replace(dir, '/games/DEMO'));
  fs.rmSync(dir, { recursive: true });
  await context.close();
});

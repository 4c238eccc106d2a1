// The reader view and the page for every reader, in Debian's chromium: the
// accessibility tree (the log "Game text" growing by appended nodes only,
// the status bar not live, the screen not live), a phone's size, the
// command field (history, function keys, undo, paste, the pictures of
// control bytes), the keyboard alone, settings remembered, the message,
// and the reader's text of the winning walkthrough against its golden text.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { serve } from './server.mjs';
import { launch } from './browser.mjs';
import { root, site, artefacts, walkthrough, keysOf, openPage, idle, type, logLines } from './support.mjs';

let server;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'talvo.wasm')), `no site in ${site}: run make web`);
  server = await serve(site);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function newPage(options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.on('pageerror', (error) => { throw error; });
  return { context, page };
}

const seeded = (query = '') => server.url + '?seed=1&nowait=1' + query;

// Plays a line from the reader's command field, as a player types it.
async function play(page, line) {
  await page.locator('#command').fill(line);
  await page.locator('#command').press('Enter');
  await idle(page);
}

const readerLines = async (page) => (await page.evaluate(() => window.talvo.readerText())).split('\n');

// The nodes of the accessibility tree (DevTools protocol), and a node's
// ancestors in it.
async function accessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const live = (node) => (node.properties || []).find((p) => p.name === 'live')?.value.value;
  const lineage = (node) => {
    const chain = [];
    for (let at = node; at; at = byId.get(at.parentId)) chain.push(at);
    return chain;
  };
  const all = (role, name) => nodes.filter((node) => node.role?.value === role && node.name?.value === name);
  const find = (role, name) => all(role, name)[0];
  const text = (node) => {
    const parts = [];
    const walk = (at) => {
      if (at.role?.value === 'StaticText') parts.push(at.name.value);
      for (const child of at.childIds || []) if (byId.has(child)) walk(byId.get(child));
    };
    walk(node);
    return parts.join(' ');
  };
  return { all, find, live, lineage, text };
}

// However long the game, a screen reader can go back to any response: none
// is left out of the tree for being far out of view.
test('every response of a long game is in the accessibility tree with its text', async () => {
  const { context, page } = await newPage({ viewport: { width: 1280, height: 900 } });
  await openPage(page, seeded('&view=reader'));
  const looks = 150;
  await type(page, '\rN\r' + 'LOOK\r'.repeat(looks));
  const tree = await accessibilityTree(page);
  const responses = tree.all('region', 'LOOK');
  assert.equal(responses.length, looks);
  const described = responses.filter((region) => /You are on the village green of Snorbury/.test(tree.text(region)));
  assert.equal(described.length, looks, 'responses in the tree without their text');
  await context.close();
});

test('the reader\'s log "Game text" grows by appended nodes only; the echo is not announced; status and screen are not live', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded('&view=reader'));
  // Every change to the log, from here on: nothing may be removed or
  // rewritten, and what joins a line already there is the hidden echo.
  await page.evaluate(() => {
    window.faults = [];
    new MutationObserver((records) => {
      for (const record of records) {
        if (record.type === 'characterData') window.faults.push('text rewritten: ' + record.target.data);
        if (record.type !== 'childList') continue;
        if (record.removedNodes.length) window.faults.push('nodes removed from ' + record.target.className);
        const intoLine = record.target.closest && record.target.closest('.line');
        for (const node of record.addedNodes) {
          if (intoLine && node.getAttribute?.('aria-hidden') !== 'true') window.faults.push('a line rewritten: ' + node.textContent);
        }
      }
    }).observe(document.getElementById('reader-text'), { childList: true, characterData: true, subtree: true });
  });
  const log = page.getByRole('log', { name: 'Game text' });
  const snapshots = [await log.ariaSnapshot()];
  assert.match(snapshots[0], /Hit <RETURN> to continue/);
  // The pause, the question of the instructions, and three commands.
  for (const line of ['', 'N', 'LOOK', 'NORTH', 'INVENTORY']) {
    await play(page, line);
    snapshots.push(await log.ariaSnapshot());
  }
  for (let i = 1; i < snapshots.length; ++i) {
    const before = snapshots[i - 1].split('\n');
    const now = snapshots[i].split('\n');
    assert.deepEqual(now.slice(0, before.length), before, `snapshot ${i} is not snapshot ${i - 1} with nodes appended`);
    assert.ok(now.length > before.length, `snapshot ${i} added nothing`);
  }
  assert.deepEqual(await page.evaluate(() => window.faults), []);
  const last = snapshots[snapshots.length - 1];
  // Each response is a region named by its command; the typed echo is shown
  // on the page but is not in the tree.
  for (const name of ['After the pause', 'N', 'LOOK', 'NORTH', 'INVENTORY']) assert.match(last, new RegExp(`- region "${name}"`));
  assert.doesNotMatch(last, /What Now\? (LOOK|NORTH|INVENTORY)/);
  assert.ok((await readerLines(page)).includes('What Now? INVENTORY'));

  const tree = await accessibilityTree(page);
  const logNode = tree.find('log', 'Game text');
  assert.equal(tree.live(logNode), 'polite');
  const status = tree.find('region', 'Status line');
  assert.ok(status, 'no region "Status line"');
  assert.ok(tree.lineage(status).every((node) => !tree.live(node)), 'the status bar is in a live region');
  assert.match(tree.text(status), /Village Hall/);
  const command = tree.find('textbox', 'Command');
  assert.ok(command, 'no text box "Command"');

  // Alt+S reads the status, Alt+R and the Repeat button the last response,
  // through the page's one assertive region.
  await page.keyboard.press('Alt+S');
  await page.waitForFunction(() => document.getElementById('announce').textContent.includes('Village Hall'));
  await page.locator('#repeat').click();
  await page.waitForFunction(() => /^You aren't carrying anything\./.test(document.getElementById('announce').textContent));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'command');

  // The screen view: a region, not live, inside nothing live.
  await page.getByRole('button', { name: 'Screen' }).click();
  const screenTree = await accessibilityTree(page);
  const screen = screenTree.find('region', 'Game screen');
  assert.ok(screen && screenTree.lineage(screen).every((node) => !screenTree.live(node)), 'the screen is live');
  await context.close();
});

test('at 390x844 the reader is the default, its text at least 16 px, the wrapped lines flow with their empty lines kept, nothing scrolls sideways, the field in view', async () => {
  const { context, page } = await newPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  await openPage(page, seeded());
  for (const line of ['', 'N', 'NORTH', 'LOOK']) await play(page, line);
  // The lines the game wrapped flow as a paragraph, and the empty line after
  // one ending in such a line stays: the next prompt is a line further down.
  const after = await page.evaluate(() => {
    const section = document.querySelector('#reader-text section[aria-label="NORTH"]');
    const mayor = [...section.querySelectorAll('.line')].find((line) => line.textContent.includes('The portly mayor'));
    const prompt = section.querySelector('.line.prompt');
    const rows = mayor.getClientRects();
    return {
      flowing: document.getElementById('reader-text').classList.contains('flowing'),
      lines: (prompt.getBoundingClientRect().top - rows[rows.length - 1].bottom) / parseFloat(getComputedStyle(prompt).lineHeight),
    };
  });
  assert.ok(after.flowing && after.lines >= 0.9, JSON.stringify(after));
  const sizes = await page.evaluate(() => {
    const text = document.getElementById('reader-text');
    const field = document.getElementById('command').getBoundingClientRect();
    return {
      view: window.talvo.page.view,
      font: parseFloat(getComputedStyle(text.querySelector('.line span')).fontSize),
      field: parseFloat(getComputedStyle(document.getElementById('command')).fontSize),
      pageWidth: document.documentElement.scrollWidth,
      textWidth: text.scrollWidth - text.clientWidth,
      width: window.innerWidth,
      fieldBottom: field.bottom,
      height: window.innerHeight,
    };
  });
  assert.equal(sizes.view, 'reader');
  assert.ok(sizes.font >= 16 && sizes.field >= 16, JSON.stringify(sizes));
  assert.ok(sizes.pageWidth <= sizes.width && sizes.textWidth <= 0, JSON.stringify(sizes));
  assert.ok(sizes.fieldBottom <= sizes.height, JSON.stringify(sizes));
  fs.mkdirSync(artefacts, { recursive: true });
  await page.screenshot({ path: path.join(artefacts, 'reader-phone.png') });
  // The on-screen keyboard takes the lower part of the window: the field
  // stays above it, the text scrolling over it.
  await page.locator('#command').focus();
  await page.setViewportSize({ width: 390, height: 480 });
  await page.waitForFunction(() => document.getElementById('command').getBoundingClientRect().bottom <= 480);
  assert.ok(await page.evaluate(() => document.getElementById('reader-text').getBoundingClientRect().height > 100));
  await page.setViewportSize({ width: 390, height: 844 });
  // The screen view scales to the width.
  await page.getByRole('button', { name: 'Screen' }).click();
  const screen = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
  assert.ok(screen <= 390, `the screen is ${screen} px wide`);
  await page.screenshot({ path: path.join(artefacts, 'screen-phone.png') });
  await context.close();
});

test('the command field: Up and Down recall, F-keys type their commands, Ctrl-Z undoes, a paste plays its lines', async () => {
  const { context, page } = await newPage();
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await openPage(page, seeded('&view=reader'));
  for (const line of ['', 'N', 'look', 'north']) await play(page, line);
  const command = page.locator('#command');
  await command.press('ArrowUp');
  assert.equal(await command.inputValue(), 'north');
  await command.press('ArrowUp');
  assert.equal(await command.inputValue(), 'look');
  await command.press('ArrowDown');
  assert.equal(await command.inputValue(), 'north');
  await command.press('ArrowDown');
  assert.equal(await command.inputValue(), '');
  await command.press('ArrowUp');
  await command.press('ArrowUp');
  await command.press('Enter');  // plays "look" again
  await idle(page);
  let lines = await readerLines(page);
  assert.equal(lines.filter((line) => line === 'What Now? LOOK').length, 2);

  // A line is the game's whole: "?" opens the key help, whose pause then
  // waits for its own Enter.
  await play(page, '?');
  lines = await readerLines(page);
  assert.equal(lines.filter((line) => line.trim()).pop().trim(), '-- Hit <RETURN> to continue --', lines.slice(-5).join('\n'));
  await play(page, '');

  // F1 opens a line, F8 plays LOOK; Ctrl-Z undoes the last turn.
  await command.press('F1');
  assert.equal(await command.inputValue(), 'GET ');
  await command.fill('');
  await command.press('F8');
  await idle(page);
  assert.equal((await readerLines(page)).filter((line) => line === 'What Now? LOOK').length, 3);
  await command.press('Control+z');
  await idle(page);
  lines = await readerLines(page);
  assert.ok(lines.includes('What Now? \\UNDO'), lines.slice(-12).join('\n'));

  // A paste of two lines plays both, and leaves a third unfinished in the field.
  await page.evaluate(() => navigator.clipboard.writeText('inventory\nscore\nsou'));
  await command.focus();
  await command.press('Control+v');
  await idle(page);
  lines = await readerLines(page);
  assert.ok(lines.includes('What Now? INVENTORY') && lines.includes('What Now? SCORE'), lines.slice(-12).join('\n'));
  assert.equal(await command.inputValue(), 'sou');
  // On the screen a paste types its keys.
  await page.getByRole('button', { name: 'Screen' }).click();
  await page.evaluate(() => navigator.clipboard.writeText('south\n'));
  await page.keyboard.press('Control+v');
  await idle(page);
  assert.ok((await logLines(page)).includes('What Now? SOUTH'));
  await context.close();
});

test('the pictures of control bytes typed are not keys: no Enter in ♪, no Escape in ←', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded('&view=reader'));
  for (const line of ['', 'N', 'look♪inventory', 'x←H']) await play(page, line);
  await type(page, 'x\u2190H\u266a\r');  // the same as keys, on the screen's path
  const lines = await readerLines(page);
  assert.ok(lines.includes('What Now? LOOKINVENTORY'), lines.slice(-20).join('\n'));
  assert.equal(lines.filter((line) => line === 'What Now? XH').length, 2, lines.slice(-20).join('\n'));
  assert.ok(!lines.includes('What Now? INVENTORY'), lines.slice(-20).join('\n'));
  assert.match(await page.locator('#status-room').textContent(), /village green/i);
  await context.close();
});

test('keyboard alone: Tab reaches every control in reading order, and each gives the keyboard back to the game', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded('&view=screen'));
  await page.evaluate(() => document.activeElement.blur());
  const order = [];
  for (let i = 0; i < 11 && order.length < 9; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => {
      const at = document.activeElement;
      return at === document.body ? null : at.id || at.textContent.trim();
    }));
    if (order[order.length - 1] === null) order.pop();
  }
  assert.deepEqual(order,
    ['open', 'Saved games', 'transcript', 'restart', 'printed', 'view-screen', 'view-reader', 'Settings', 'screen']);

  // Play on the screen by keys, switch to the reader by keys, play on.
  await page.locator('#screen').focus();
  await page.keyboard.press('Enter');
  await page.keyboard.type('N');
  await page.keyboard.press('Enter');
  await idle(page);
  await page.keyboard.press('Shift+Tab');  // back to Settings
  await page.keyboard.press('Shift+Tab');  // Reader
  assert.equal(await page.evaluate(() => document.activeElement.id), 'view-reader');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
  await page.keyboard.type('north');
  await page.keyboard.press('Enter');
  await idle(page);
  assert.match(await page.locator('#status-room').textContent(), /Village Hall/);
  // Ctrl-Z on the screen undoes, as on the full screen.
  await page.getByRole('button', { name: 'Screen' }).press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.keyboard.press('Control+z');
  await idle(page);
  assert.ok((await logLines(page)).includes('What Now? \\UNDO'));

  // A message is dismissible, and goes when the next command is played.
  await page.locator('#printed').press('Enter');
  const message = page.locator('#message');
  await message.waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.getByRole('button', { name: 'Dismiss' }).press('Enter');
  assert.ok(await message.isHidden());
  await page.locator('#printed').click();
  await message.waitFor();
  await page.keyboard.type('look');
  await page.keyboard.press('Enter');
  await idle(page);
  assert.ok(await message.isHidden());
  await context.close();
});

test('the view and the settings are remembered; ?view= chooses in a link', async () => {
  const { context, page } = await newPage({ colorScheme: 'dark' });
  await openPage(page, seeded());
  assert.equal(await page.evaluate(() => window.talvo.page.view), 'screen');
  assert.equal(await page.evaluate(() => document.body.dataset.theme), 'game');
  await page.getByRole('button', { name: 'Reader' }).click();
  await page.locator('#settings summary').click();
  await page.getByLabel('Theme').selectOption('contrast');
  await page.getByLabel('Text size').selectOption('24');
  await page.reload();
  await idle(page);
  const shown = await page.evaluate(() => ({
    view: window.talvo.page.view,
    theme: document.body.dataset.theme,
    size: getComputedStyle(document.getElementById('reader-text')).fontSize,
  }));
  assert.deepEqual(shown, { view: 'reader', theme: 'contrast', size: '24px' });
  await openPage(page, seeded('&view=screen'));
  assert.equal(await page.evaluate(() => window.talvo.page.view), 'screen');
  await context.close();
});

test('the reader\'s text of the winning walkthrough is its golden text, but for the title screen', async () => {
  const { context, page } = await newPage();
  await openPage(page, seeded('&view=reader'));
  await type(page, keysOf(walkthrough('win')));
  assert.equal(await page.evaluate(() => window.talvo.over()), 0);
  const golden = fs.readFileSync(path.join(root, 'games/demo/win.golden'), 'utf8');
  const text = await page.evaluate(() => window.talvo.readerText());
  const pause = '                    -- Hit <RETURN> to continue --\n';
  assert.ok(text.includes(pause));
  assert.equal(text.slice(text.indexOf(pause)), golden.slice(golden.indexOf(pause)));
  fs.mkdirSync(artefacts, { recursive: true });
  await page.screenshot({ path: path.join(artefacts, 'reader-won.png') });
  await context.close();
});

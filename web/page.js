// The page: starts the bundled demo game at once (or the game the URL names,
// ?game=folder/NAME) and shows it in one of two views of the same game: the
// screen (the faithful 80x25 text screen, played with the keyboard) or the
// reader (the game's text as a scrollable page with a command field). It
// opens a game the player picks or drops (its files or a .zip of them).
// Saved games are kept in the browser's storage per game; the transcript
// and the saves can be downloaded, and a save uploaded.
//
// URL parameters: game=PATH/NAME (a game folder on this server), seed=N
// (replay a session exactly), nowait=1 (skip timed pauses), view=screen or
// view=reader (the view to open with).
//
// This module wires the others together: the page's state (state.js), the
// game's events (events.js) to the views (screen-view.js, reader-view.js),
// the keyboard (keys.js), the settings (settings.js), the game's files
// (files.js) and saves (saves.js).
import { createPageState, HistoryLength } from './state.js';
import { createEvents } from './events.js';
import { createSound } from './sound.js';
import { applySettings, firstView, focusGame, loadSettings, saveSettings, setView } from './settings.js';
import { createScreenView } from './screen-view.js';
import { createReaderView } from './reader-view.js';
import { FunctionKeyCommands, keysOf, textKeys, undoKeyOf } from './keys.js';
import { fetchGame, gameOfFiles } from './files.js';
import { uploadSave } from './saves.js';
import { clearMessage, showMessage } from './message.js';
import { startGame } from './game.js';
import {
  downloadPrinted, downloadTranscript, keepPickedGame, lastPickedGame, registerOffline, restart, watchRecent,
} from './app.js';

const byId = (id) => document.getElementById(id);
const page = createPageState(new URLSearchParams(location.search), createEvents(), createSound(), loadSettings());
const screenElement = byId('screen');
const screen = createScreenView(page, screenElement);
const reader = createReaderView(page, {
  text: byId('reader-text'), room: byId('status-room'), score: byId('status-score'), moves: byId('status-moves'),
});
const command = byId('command');
// Starts a game again: afresh, or where it was left (app.js).
page.start = (game, resume) => startGame(page, game.name, game.files, game.key, resume);
watchRecent(page);

// The command field says what the game waits for (set when that changes,
// not at every prompt).
const Placeholders = {
  command: 'Type a command', line: 'Type your answer', yesno: 'Yes or No', number: 'Type a number',
  key: 'Press Enter',
};
const placeholder = (text) => { if (command.placeholder !== text) command.placeholder = text; };
page.events.subscribe((event) => {
  if (event.type === 'input') placeholder(Placeholders[event.kind] || Placeholders.command);
  if (event.type === 'end') placeholder('The game is over');
});

async function openChosen(fileList) {
  try {
    const { name, files } = await gameOfFiles(fileList);
    keepPickedGame(page, 'file:' + name, name, files);
    await startGame(page, name, files, 'file:' + name);
  } catch (error) {
    showMessage(page, String(error.message || error));
  }
}

async function openFirstGame() {
  const picked = page.params.has('game') ? null : await lastPickedGame();
  if (picked) {
    await startGame(page, picked.name, picked.files, picked.key);
    return;
  }
  const path = page.params.get('game') || 'games/demo/DEMO';
  const { name, files } = await fetchGame(path, location.href);
  await startGame(page, name, files, 'url:' + path);
}

// --- Playing: keys and lines to the game.
function pushKeys(keys) {
  if (!page.game || !keys) return;
  if (keys.includes(13) && !page.messageActions) clearMessage(page);
  page.game.bridge.pushKeys(keys);
}

function playLine(text) {
  if (!page.game) return;
  if (!page.messageActions) clearMessage(page);
  if (reader.kind === 'command' && text.trim() && page.history[page.history.length - 1] !== text) {
    page.history.push(text);
    if (page.history.length > HistoryLength) page.history.shift();
  }
  page.game.bridge.pushLine(text);
}

// Said at once by a screen reader (the live region #announce). A screen
// reader may take the same text twice in a row for a duplicate event and
// keep quiet: every other time it ends in a no-break space.
function announce(text) {
  const element = byId('announce');
  const again = element.textContent.trimEnd() === text && !element.textContent.endsWith('\u00a0');
  element.textContent = '';
  setTimeout(() => { element.textContent = again ? text + '\u00a0' : text; }, 50);
}

const repeatLast = () => announce(reader.lastResponse() || 'Nothing yet.');
const readStatus = () => announce(reader.statusText());

// Alt+R and Alt+S, in either view.
function readingKey(event) {
  if (!event.altKey || event.ctrlKey || event.metaKey) return false;
  if (event.code === 'KeyR') repeatLast();
  else if (event.code === 'KeyS') readStatus();
  else return false;
  event.preventDefault();
  return true;
}

// The screen view: every key goes to the game.
document.addEventListener('keydown', (event) => {
  if (readingKey(event)) return;
  if (!page.game || page.view !== 'screen' || event.target.closest('input, button, summary, select, a')) return;
  const keys = keysOf(event);
  if (!keys) return;
  event.preventDefault();
  pushKeys(keys);
});

// The reader's command field: a line at a time; Up and Down recall the
// commands typed; F1 to F10 type their commands; Ctrl-Z and Ctrl-Y undo
// and redo.
command.addEventListener('keydown', (event) => {
  if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
    if (!page.history.length || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    const recall = page.recall;
    if (recall.index === null) Object.assign(recall, { index: page.history.length, unsent: command.value });
    recall.index = Math.max(0, Math.min(page.history.length, recall.index + (event.key === 'ArrowUp' ? -1 : 1)));
    command.value = recall.index === page.history.length ? recall.unsent : page.history[recall.index];
    command.setSelectionRange(command.value.length, command.value.length);
    return;
  }
  if (event.key in FunctionKeyCommands && !event.altKey && !event.ctrlKey && !event.metaKey) {
    event.preventDefault();
    if (reader.kind !== 'command') return;
    const text = FunctionKeyCommands[event.key];
    if (text.endsWith(' ')) {
      command.value = text;
    } else {
      command.value = '';
      playLine(text);
    }
    return;
  }
  const undo = undoKeyOf(event);
  if (undo && reader.kind === 'command') {
    event.preventDefault();
    command.value = '';
    pushKeys([undo]);
  }
});
byId('command-form').addEventListener('submit', (event) => {
  event.preventDefault();
  const text = command.value;
  command.value = '';
  page.recall.index = null;
  playLine(text);
});

// Paste types the pasted text: in the field, each whole line pasted is
// played and the rest stays in the field; on the screen, its keys are typed.
command.addEventListener('paste', (event) => {
  const text = event.clipboardData.getData('text/plain').replace(/\r\n?/g, '\n');
  if (!text.includes('\n')) return;
  event.preventDefault();
  const before = command.value.slice(0, command.selectionStart);
  const after = command.value.slice(command.selectionEnd);
  const lines = (before + text + after).split('\n');
  command.value = lines.pop();
  for (const line of lines) playLine(line);
});
document.addEventListener('paste', (event) => {
  if (page.view !== 'screen' || event.target.closest('input, select')) return;
  event.preventDefault();
  pushKeys(textKeys(event.clipboardData.getData('text/plain')));
});

// The phone's text box under the screen.
byId('phone').addEventListener('submit', (event) => {
  event.preventDefault();
  const input = byId('phone-text');
  playLine(input.value);
  input.value = '';
});
screenElement.addEventListener('click', () => screenElement.focus());
byId('reader-text').addEventListener('click', () => {
  if (!getSelection().toString()) command.focus({ preventScroll: true });
});

// --- The controls: each button gives the keyboard back to the game once
// used (the lists, Saved games and Settings, keep it while open, and so do
// their choices, which the arrow keys step through).
byId('open').addEventListener('click', () => byId('pick').click());
byId('upload-button').addEventListener('click', () => byId('upload').click());
byId('pick').addEventListener('change', (event) => {
  if (event.target.files.length) openChosen([...event.target.files]);
  event.target.value = '';
  focusGame(page);
});
byId('upload').addEventListener('change', async (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (file && page.game) await uploadSave(page, file);
  focusGame(page);
});
byId('transcript').addEventListener('click', () => downloadTranscript(page.game));
byId('printed').addEventListener('click', () => {
  if (!downloadPrinted(page.game)) showMessage(page, 'Nothing printed yet: SCRIPT in the game prints what follows.');
});
byId('restart').addEventListener('click', () => restart(page));
byId('again').addEventListener('click', () => restart(page, false));
byId('dismiss').addEventListener('click', () => clearMessage(page));
byId('repeat').addEventListener('click', repeatLast);
for (const view of ['screen', 'reader']) {
  byId('view-' + view).addEventListener('click', () => {
    setView(page, view, true);
    if (view === 'screen') screen.show();
    if (view === 'reader') reader.show();
  });
}
byId('text-size').addEventListener('change', (event) => {
  page.settings.textSize = Number(event.target.value);
  saveSettings(page.settings);
  applySettings(page);
});
byId('theme').addEventListener('change', (event) => {
  page.settings.theme = event.target.value || null;
  saveSettings(page.settings);
  applySettings(page);
});
// After its own handler, a button of the controls, of the message or of the
// reader gives the keyboard back (the file pickers do once a file is chosen).
document.addEventListener('click', (event) => {
  const button = event.target.closest('button');
  if (!button || button.id === 'open' || button.id === 'upload-button') return;
  if (button.closest('#controls, #message, #command-form')) focusGame(page);
});
for (const query of ['(prefers-color-scheme: light)', '(prefers-contrast: more)']) {
  matchMedia(query).addEventListener('change', () => applySettings(page));
}

// --- Files dropped on the page.
document.addEventListener('dragover', (event) => { event.preventDefault(); document.body.classList.add('dragging'); });
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  if (event.dataTransfer.files.length) openChosen([...event.dataTransfer.files]);
});
if (page.params.get('phone') === '1') document.body.classList.add('phone');

// The reader view's field stays above a phone's on-screen keyboard: the
// page is as high as the part of the window left visible.
if (window.visualViewport) {
  const fit = () => {
    document.documentElement.style.setProperty('--visible-height', visualViewport.height + 'px');
    if (page.view === 'reader') window.scrollTo(0, 0);  // a browser that scrolled the page to the field
  };
  visualViewport.addEventListener('resize', fit);
  fit();
}

applySettings(page);
setView(page, firstView(page), false);

// For tests and scripts: the page's state as text.
window.talvo = {
  page,
  screenText: () => { screen.show(); return screen.screenText(); },
  readerText: () => reader.text(),
  log: () => (page.game ? page.game.bridge.text() : ''),
  waits: () => (page.game ? page.game.bridge.waits : 0),
  idle: () => !!page.game && page.game.bridge.idle(),
  over: () => (page.game ? page.game.over : null),
  type: (text) => page.game.bridge.pushKeys(textKeys(text)),
  // The test build's fault key (test-site only; the site's program ignores it).
  provokeFault: () => page.game.bridge.pushKeys([-3]),
};
registerOffline();

openFirstGame().catch((error) => showMessage(page, 'The game could not be started: ' + (error.message || error)));

// The page: starts the bundled demo game at once (or the game the URL names,
// ?game=folder/NAME), plays it on the screen with the keyboard, and opens a
// game the player picks or drops (its files or a .zip of them). Saved games
// are kept in the browser's storage per game; the transcript and the saves
// can be downloaded, and a save uploaded.
//
// URL parameters: game=PATH/NAME (a game folder on this server), seed=N
// (replay a session exactly), nowait=1 (skip timed pauses).
//
// This module wires the others together: the page's state (state.js), the
// game's events (events.js) to the views (screen-view.js), the keyboard
// (keys.js), the game's files (files.js) and saves (saves.js).
import { createPageState } from './state.js';
import { createEvents } from './events.js';
import { createSound } from './sound.js';
import { loadSettings } from './settings.js';
import { createScreenView } from './screen-view.js';
import { keysOf, textKeys } from './keys.js';
import { fetchGame, gameOfFiles } from './files.js';
import { uploadSave } from './saves.js';
import { showMessage } from './message.js';
import { startGame } from './game.js';
import { downloadPrinted, downloadTranscript, registerOffline, restart, watchRecent } from './app.js';

const page = createPageState(new URLSearchParams(location.search), createEvents(), createSound(), loadSettings());
const screenElement = document.getElementById('screen');
const screen = createScreenView(page, screenElement);
// Starts a game again: afresh, or where it was left (app.js).
page.start = (game, resume) => startGame(page, game.name, game.files, game.key, resume);
watchRecent(page);

async function openChosen(fileList) {
  try {
    const { name, files } = await gameOfFiles(fileList);
    await startGame(page, name, files, 'file:' + name);
  } catch (error) {
    showMessage(page, String(error.message || error));
  }
}

async function openFirstGame() {
  const path = page.params.get('game') || 'games/demo/DEMO';
  const { name, files } = await fetchGame(path, location.href);
  await startGame(page, name, files, 'url:' + path);
}

// --- The keyboard, the phone's text box, files dropped and picked.
document.addEventListener('keydown', (event) => {
  if (!page.game || event.target.closest('input, button, summary, label')) return;
  const keys = keysOf(event);
  if (!keys) return;
  event.preventDefault();
  page.game.bridge.pushKeys(keys);
});
document.getElementById('phone').addEventListener('submit', (event) => {
  event.preventDefault();
  const input = document.getElementById('phone-text');
  if (page.game) page.game.bridge.pushLine(input.value);
  input.value = '';
});
screenElement.addEventListener('click', () => screenElement.focus());
document.getElementById('open').addEventListener('click', () => document.getElementById('pick').click());
document.getElementById('upload-button').addEventListener('click', () => document.getElementById('upload').click());
document.getElementById('pick').addEventListener('change', (event) => {
  if (event.target.files.length) openChosen([...event.target.files]);
  event.target.value = '';
});
document.getElementById('upload').addEventListener('change', async (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (file && page.game) {
    await uploadSave(page, file);
    screenElement.focus();
  }
});
document.getElementById('transcript').addEventListener('click', () => downloadTranscript(page.game));
document.getElementById('printed').addEventListener('click', () => {
  if (!downloadPrinted(page.game)) showMessage(page, 'Nothing printed yet: SCRIPT in the game prints what follows.');
});
document.getElementById('restart').addEventListener('click', () => restart(page));
document.getElementById('again').addEventListener('click', () => restart(page, false));
document.addEventListener('dragover', (event) => { event.preventDefault(); document.body.classList.add('dragging'); });
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  if (event.dataTransfer.files.length) openChosen([...event.dataTransfer.files]);
});
if (page.params.get('phone') === '1') document.body.classList.add('phone');

// For tests and scripts: the page's state as text.
window.talvo = {
  page,
  screenText: () => screen.screenText(),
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

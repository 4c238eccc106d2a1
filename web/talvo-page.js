// The page: starts the bundled demo game at once (or the game the URL names,
// ?game=folder/NAME), plays it on the screen with the keyboard, and opens a
// game the player picks or drops (its files or a .zip of them). Saved games
// are kept in the browser's storage per game; the transcript and the saves
// can be downloaded, and a save uploaded.
//
// URL parameters: game=PATH/NAME (a game folder on this server), seed=N
// (replay a session exactly), nowait=1 (skip timed pauses).
import { Screen } from './screen.js';
import { keysOf, textKeys } from './keys.js';
import { readZip } from './zip.js';
import { listSaves, putSave } from './saves.js';

const Extensions = ['DA1', 'DA2', 'DA3', 'DA4', 'DA5', 'D$$', 'TTL', 'INS'];
const params = new URLSearchParams(location.search);
const screenElement = document.getElementById('screen');
const screen = new Screen(screenElement);
const messageElement = document.getElementById('message');

let game = null;  // the game being played: { name, key, dir, module, bridge }

function showMessage(text) {
  messageElement.hidden = false;
  messageElement.textContent = text;
}

function clearMessage() {
  messageElement.hidden = true;
  messageElement.textContent = '';
}

// The bridge the player's terminal talks to (src/platform/web): keys in,
// the screen and the text written out. `printed` gathers the program's own
// lines (start-up messages, a load error, an internal fault).
function makeBridge(state) {
  const bridge = {
    keys: [],
    waiter: null,
    waits: 0,
    written: [],
    characters: null,
    printed: [],
    over: null,
    take_key() { return bridge.keys.length ? bridge.keys.shift() : -2; },
    key_waiting() { return bridge.keys.length > 0; },
    next_key() {
      bridge.waits += 1;
      syncSaves(state).catch((error) => showMessage('The saves could not be stored: ' + error));
      return new Promise((resolve) => { bridge.waiter = resolve; });
    },
    push(keys) {
      if (bridge.over !== null || !keys) return;
      bridge.keys.push(...keys);
      if (bridge.waiter) {
        const wake = bridge.waiter;
        bridge.waiter = null;
        wake(bridge.keys.shift());
      }
    },
    present(cells, column, row, cursor) { if (game === state) screen.present(cells, column, row, cursor); },
    log(bytes) { bridge.written.push(bytes); },
    // What the game wrote, as text: CR, LF, backspace and bell kept, the
    // other bytes as their code page 437 characters.
    text() {
      let text = '';
      for (const chunk of bridge.written) text += decode(chunk, bridge.characters, [7, 8, 10, 13]);
      return text;
    },
    code_page(characters) { bridge.characters = characters; },
    bell() { beep(800, 0.1); },
    tone(hertz) { tone(hertz); },
    game_over(status) {
      bridge.over = status;
      tone(0);
      syncSaves(state).catch(() => {});
      if (game !== state) return;
      document.getElementById('again').hidden = false;
      if (status !== 0 && bridge.printed.length) showMessage(bridge.printed.join('\n'));
    },
  };
  return bridge;
}

// Bytes of code page 437 as text; the control bytes in `kept` stay as they are.
function decode(bytes, characters, kept) {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(kept.includes(byte) || !characters ? byte : characters[byte]);
  return text;
}

// --- Sound: the PC speaker as one oscillator.
let audio = null;
let oscillator = null;
function tone(hertz) {
  try {
    if (oscillator) { oscillator.stop(); oscillator = null; }
    if (hertz <= 0) return;
    audio = audio || new AudioContext();
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz;
    const gain = audio.createGain();
    gain.gain.value = 0.05;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
  } catch { /* no sound here */ }
}
function beep(hertz, seconds) {
  tone(hertz);
  setTimeout(() => tone(0), seconds * 1000);
}

// --- Files of the game in the player's file system.
function findFile(module, dir, name) {
  const wanted = name.toUpperCase();
  return module.FS.readdir(dir).find((entry) => entry.toUpperCase() === wanted) || null;
}

function isSaveName(name) {
  return /\.\$AV$/i.test(name);
}

// Stores in the browser every save file of the game that is new or changed.
async function syncSaves(state) {
  const { module, dir } = state;
  for (const name of module.FS.readdir(dir)) {
    if (!isSaveName(name)) continue;
    const stat = module.FS.stat(dir + '/' + name);
    const stamp = stat.mtime.getTime() + ':' + stat.size;
    if (state.stamps.get(name) === stamp) continue;
    state.stamps.set(name, stamp);
    await putSave(state.key, name, module.FS.readFile(dir + '/' + name));
    if (game === state) refreshSaveList();
  }
}

// Starts a game: files is a Map of file name to bytes, key the name its
// saves are kept under.
async function startGame(name, files, key) {
  clearMessage();
  document.getElementById('again').hidden = true;
  const state = { name, key, dir: '/games/' + name, files, stamps: new Map() };
  state.bridge = makeBridge(state);
  game = state;
  const printed = state.bridge.printed;
  state.module = await createTalvo({
    talvoPage: state.bridge,
    print: (line) => { printed.push(line); },
    printErr: (line) => { printed.push(line); if (game === state) showMessage(printed.join('\n')); },
    onAbort: (what) => {
      if (game !== state) return;
      showMessage('talvo: internal error (' + what + '). Reload the page to start again.');
      document.getElementById('again').hidden = false;
    },
  });
  const FS = state.module.FS;
  FS.mkdir('/games');
  FS.mkdir(state.dir);
  for (const [fileName, bytes] of files) FS.writeFile(state.dir + '/' + fileName, bytes);
  for (const save of await listSaves(key)) {
    FS.writeFile(state.dir + '/' + save.name, save.bytes);
    const stat = FS.stat(state.dir + '/' + save.name);
    state.stamps.set(save.name, stat.mtime.getTime() + ':' + stat.size);
  }
  refreshSaveList();
  const args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.get('nowait') === '1') args.push('--no-wait');
  args.push(state.dir + '/' + name);
  screenElement.focus();
  state.module.callMain(args);
}

// --- Where games come from.
// A game folder on this server only: the page fetches nothing from elsewhere.
async function fetchGame(path) {
  if (new URL(path, location.href).origin !== location.origin) throw new Error('?game= names a folder on this server');
  const slash = path.lastIndexOf('/');
  const folder = path.slice(0, slash + 1);
  const name = path.slice(slash + 1);
  const files = new Map();
  for (const ext of Extensions) {
    for (const fileName of [name.toUpperCase() + '.' + ext, name.toLowerCase() + '.' + ext.toLowerCase()]) {
      const response = await fetch(folder + encodeURIComponent(fileName));
      if (response.ok) {
        files.set(fileName, new Uint8Array(await response.arrayBuffer()));
        break;
      }
    }
  }
  return { name: name.toUpperCase(), files };
}

// The game among chosen files (zips opened): the name of its .DA1 file and
// the files of that name.
async function gameOfFiles(fileList) {
  const files = new Map();
  for (const file of fileList) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (/\.zip$/i.test(file.name)) {
      for (const [name, content] of await readZip(bytes)) files.set(name, content);
    } else {
      files.set(file.name, bytes);
    }
  }
  const first = [...files.keys()].find((name) => /\.da1$/i.test(name));
  if (!first) throw new Error('No NAME.DA1 among the chosen files.');
  const name = first.slice(0, -4).toUpperCase();
  const chosen = new Map();
  for (const [fileName, bytes] of files) {
    const dot = fileName.lastIndexOf('.');
    if (fileName.slice(0, dot).toUpperCase() === name && Extensions.includes(fileName.slice(dot + 1).toUpperCase())) {
      chosen.set(fileName, bytes);
    }
  }
  return { name, files: chosen };
}

async function openChosen(fileList) {
  try {
    const { name, files } = await gameOfFiles(fileList);
    await startGame(name, files, 'file:' + name);
  } catch (error) {
    showMessage(String(error.message || error));
  }
}

async function openFirstGame() {
  const path = params.get('game') || 'games/demo/DEMO';
  const { name, files } = await fetchGame(path);
  await startGame(name, files, 'url:' + path);
}

// --- Saves and the transcript.
function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

async function refreshSaveList() {
  const state = game;
  const list = document.getElementById('save-list');
  const saves = await listSaves(state.key);
  if (state !== game) return;
  list.textContent = '';
  if (!saves.length) list.innerHTML = '<li>None yet: SAVE in the game keeps one here.</li>';
  for (const save of saves) {
    const item = document.createElement('li');
    item.textContent = save.name;
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Download';
    button.addEventListener('click', () => download(save.name, save.bytes));
    item.appendChild(button);
    list.appendChild(item);
  }
}

async function uploadSave(file) {
  if (!isSaveName(file.name)) {
    showMessage('A saved game is a NAME.$AV file.');
    return;
  }
  const state = game;
  const name = file.name.slice(0, -4).toUpperCase() + '.$AV';
  const bytes = new Uint8Array(await file.arrayBuffer());
  const old = findFile(state.module, state.dir, name);
  if (old) state.module.FS.unlink(state.dir + '/' + old);
  state.module.FS.writeFile(state.dir + '/' + name, bytes);
  await syncSaves(state);
  clearMessage();
  screenElement.focus();
}

function downloadTranscript() {
  const state = game;
  const name = state && findFile(state.module, state.dir, state.name + '.PRN');
  if (!name) {
    showMessage('No transcript yet: SCRIPT in the game starts one.');
    return;
  }
  const bytes = state.module.FS.readFile(state.dir + '/' + name);
  // Code page 437 as UTF-8; line ends and page breaks kept as printed.
  const text = decode(bytes, state.bridge.characters, [10, 12, 13]);
  download(state.name + '.TXT', new TextEncoder().encode(text));
}

// --- The keyboard, the phone's text box, files dropped and picked.
document.addEventListener('keydown', (event) => {
  if (!game || event.target.closest('input, button, summary, label')) return;
  const keys = keysOf(event);
  if (!keys) return;
  event.preventDefault();
  game.bridge.push(keys);
});
document.getElementById('phone').addEventListener('submit', (event) => {
  event.preventDefault();
  const input = document.getElementById('phone-text');
  if (game) game.bridge.push(textKeys(input.value + '\r'));
  input.value = '';
});
screenElement.addEventListener('click', () => screenElement.focus());
document.getElementById('pick').addEventListener('change', (event) => {
  if (event.target.files.length) openChosen([...event.target.files]);
  event.target.value = '';
});
document.getElementById('upload').addEventListener('change', (event) => {
  if (event.target.files.length) uploadSave(event.target.files[0]);
  event.target.value = '';
});
document.getElementById('transcript').addEventListener('click', downloadTranscript);
document.getElementById('again').addEventListener('click', () => location.reload());
document.addEventListener('dragover', (event) => { event.preventDefault(); document.body.classList.add('dragging'); });
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  if (event.dataTransfer.files.length) openChosen([...event.dataTransfer.files]);
});
if (params.get('phone') === '1') document.body.classList.add('phone');

// For tests and scripts: the page's state as text.
window.talvo = {
  screenText: () => screen.screenText(),
  log: () => (game ? game.bridge.text() : ''),
  waits: () => (game ? game.bridge.waits : 0),
  idle: () => !!game && game.bridge.keys.length === 0 && (game.bridge.waiter !== null || game.bridge.over !== null),
  over: () => (game ? game.bridge.over : null),
  type: (text) => game.bridge.push(textKeys(text)),
};

openFirstGame().catch((error) => showMessage('The game could not be started: ' + (error.message || error)));

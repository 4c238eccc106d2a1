// The bridge between the player compiled to WebAssembly (src/platform/web)
// and the page: the object the C++ side reaches as Module.talvoPage.
//
// What C++ calls:
//   take_key()          the next key queued, or -2 when none is (a line
//                       queued first gives its keys one by one, then Enter)
//   key_waiting()       whether a key or a line is queued
//   take_line()         the line queued first, as text without its Enter;
//                       also the keys queued up to an Enter when all of them
//                       are plain printable characters (what the game's line
//                       editor echoes as a line at once), as an array of
//                       their characters' code points; null when no such
//                       line comes first
//   next_input()        a promise kept when a key or a line is queued (the
//                       game waits: Asyncify)
//   present(cells, column, row, cursor)  the 80x25 screen, when it changed:
//                       a Uint16Array of character, foreground | background
//                       << 8 per cell; the cursor's 1-based column and row;
//                       cursor 0 hidden, 1 underline, 2 block
//   log(bytes)          the bytes the game wrote since the last call
//   events(bytes)       the objects of the game's output since the last
//                       call, in order, as `talvo --json` writes them
//                       (docs/protocol.md): text, status, clear, input with
//                       its kind, bell, wait, end; a JSON array in UTF-8 (a
//                       view of the program's memory, read during the call);
//                       handed over when the game waits, and before any
//                       other call that follows them
//   code_page(chars)    the 256 characters of code page 437, once at start
//   bell()              the bell character was written
//   tone(hertz)         the speaker's tone; 0 stops it
//   game_over(status)   the program ended with this exit status
//
// What C++ calls so that the page keeps the game (app.js, saves.js):
//   saved(name)         SAVE has written the save file NAME.$AV, whole
//   autosave(bytes)     the game kept at a command prompt when no key is
//                       queued: NAME.$AV's bytes of now, then the undo
//                       steps (src/control/control.h, kept_game_text)
// A fault of the program reaches the page as on a terminal: its line on
// standard error (the module's printErr) and game_over(3).
//
// What the page calls:
//   pushKeys(keys)      queues key numbers (keys.js) and wakes the game
//   pushLine(text)      queues a whole line (the game takes it whole where
//                       it reads a line, else as its keys and Enter)
//
// Keys are numbers: a byte as the keyboard gives it (13 Enter, 8 backspace,
// 27 and a scan code for the extended keys), or KeyChar plus a Unicode
// character typed (keys.js).
import { KeyChar, textKeys } from './keys.js';

// A typed character the line editor takes as it would in a whole line:
// printable ASCII but the keys that complete the input themselves (the key
// help's ?, - and + for UP and DOWN).
const plainKey = (key) => key >= KeyChar + 0x20 && key < KeyChar + 0x7f &&
  key !== KeyChar + 0x3f && key !== KeyChar + 0x2d && key !== KeyChar + 0x2b;
// The longest line of keys taken whole (the terminal takes up to 4096).
const MaxKeyLine = 4000;
const utf8 = new TextDecoder();

/**
 * What the page does with what the game says.
 * @typedef {Object} BridgeListeners
 * @property {(cells: Uint16Array, column: number, row: number, cursor: number) => void} present
 * @property {(event: Object) => void} event  an object of the game's output
 * @property {() => void} waiting   the game waits for a key
 * @property {(status: number) => void} over  the program ended
 * @property {() => void} bell
 * @property {(hertz: number) => void} tone
 * @property {(name: string) => void} saved  a save file was written
 * @property {(state: Uint8Array) => void} autosave  the state at a prompt
 */

/**
 * @typedef {Object} Bridge
 * @property {() => number} queued  how many keys and lines are queued
 * @property {number} waits   how many times the game has waited for a key
 * @property {() => boolean} idle  the game waits with no key queued, or is over
 * @property {() => string} text   what the game wrote, as text
 * @property {(keys: number[]|null) => void} pushKeys
 * @property {(text: string) => void} pushLine
 */

/**
 * @param {import('./state.js').Game} game
 * @param {BridgeListeners} on
 * @returns {Bridge}
 */
export function createBridge(game, on) {
  let waiter = null;
  let characters = null;
  const written = [];
  // The keys (numbers) and lines (strings) queued: queue[head] on. A line
  // taken as keys is given from `line`.
  let queue = [];
  let head = 0;
  let line = null;
  let lineAt = 0;
  const queued = () => (line ? line.length - lineAt : 0) + queue.length - head;
  function next(count = 1) {
    const item = queue[head];
    head += count;
    if (head > 1024 && head * 2 > queue.length) {
      queue = queue.slice(head);
      head = 0;
    }
    return item;
  }
  // The characters of the plain keys queued up to an Enter, taken with it;
  // null when another key comes first.
  function plainLine() {
    let end = head;
    while (end < queue.length && end - head < MaxKeyLine && plainKey(queue[end])) ++end;
    if (queue[end] !== 13) return null;
    const line = new Array(end - head);
    for (let i = head; i < end; ++i) line[i - head] = queue[i] - KeyChar;
    next(end + 1 - head);
    return line;
  }
  // A loop, not push(...items): a long paste is more arguments than a call takes.
  function push(items) {
    if (game.over !== null) return;
    for (const item of items) queue.push(item);
    if (waiter) {
      const wake = waiter;
      waiter = null;
      wake(0);
    }
  }
  const bridge = {
    waits: 0,
    queued,
    get characters() { return characters; },

    // --- Called by C++.
    take_key() {
      if (!line && head < queue.length && typeof queue[head] === 'string') {
        line = (textKeys(next()) || []).concat([13]);
        lineAt = 0;
      }
      if (line) {
        const key = line[lineAt++];
        if (lineAt === line.length) line = null;
        return key;
      }
      return head < queue.length ? next() : -2;
    },
    key_waiting() { return queued() > 0; },
    take_line() {
      if (line || head >= queue.length) return null;
      return typeof queue[head] === 'string' ? next() : plainLine();
    },
    next_input() {
      bridge.waits += 1;
      on.waiting();
      return new Promise((resolve) => { waiter = resolve; });
    },
    present(cells, column, row, cursor) { on.present(cells, column, row, cursor); },
    log(bytes) { written.push(bytes); },
    events(bytes) {
      for (const object of JSON.parse(utf8.decode(bytes))) on.event(object);
    },
    code_page(table) { characters = table; },
    bell() { on.bell(); },
    tone(hertz) { on.tone(hertz); },

    // --- Called by C++ so that the page keeps the game.
    saved(name) { on.saved(name); },
    autosave(state) { on.autosave(state); },

    game_over(status) {
      game.over = status;
      on.over(status);
    },

    // --- Called by the page.
    pushKeys(keys) {
      if (keys) push(keys);
    },
    pushLine(text) { push([text]); },

    idle() { return queued() === 0 && (waiter !== null || game.over !== null); },
    // What the game wrote, as text: CR, LF, backspace and bell kept, the
    // other bytes as their code page 437 characters.
    text() {
      let text = '';
      for (const chunk of written) text += decode(chunk, characters, [7, 8, 10, 13]);
      return text;
    },
  };
  return bridge;
}

// Bytes of code page 437 as text; the control bytes in `kept` stay as they are.
export function decode(bytes, characters, kept) {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(kept.includes(byte) || !characters ? byte : characters[byte]);
  return text;
}

// The page as an app: the game kept in the browser after every turn and
// resumed on the next visit, starting over, the clean transcript at any
// time, and a fault of the program met with its message and the last kept
// turn. The state kept is the program's own saved-game form (what SAVE
// writes and \undo takes back), given by the program at every prompt
// (bridge: autosave); it goes back to the program as --resume.
import { deleteKept, getGameFiles, getKept, putGameFiles, putKept } from './saves.js';
import { download, findFile } from './files.js';
import { decode } from './bridge.js';
import { clearMessage, showMessage } from './message.js';

export const ExitInternal = 3;  // the exit status of a fault of the program
const Folder = '/talvo';
const TranscriptPath = Folder + '/transcript.txt';
const KeptPath = Folder + '/kept.$AV';
// The transcript's parts a resumed game may go on after; past them its
// first turn keeps the transcript whole in one.
const MaxParts = 64;

// The moves made in a saved-game text (its third line).
export function movesOf(state) {
  if (!state) return 0;
  const line = new TextDecoder('latin1').decode(state.subarray(0, 200)).split(/\r?\n/)[2];
  return Number.parseInt(line, 10) || 0;
}

function status(text) {
  const element = document.getElementById('app-status');
  element.textContent = text;
  element.hidden = !text;
}

// Before the program starts: the kept game and its transcript written into
// the file system, and the arguments that use them. With resume false the
// game starts afresh and what was kept is dropped. The recent events kept
// with it wait in game.replay (replayRecent).
export async function prepareRun(page, game, resume) {
  const FS = game.module.FS;
  FS.mkdir(Folder);
  let kept = null;
  try {
    kept = resume ? await getKept(game.key) : null;
    if (!resume) await deleteKept(game.key);
  } catch (error) {
    showMessage(page, `The game kept in this browser could not be read (${error.message}): it starts afresh.`);
  }
  const args = ['--transcript', TranscriptPath];
  document.getElementById('restart').hidden = false;
  status('');
  if (kept && kept.state) {
    FS.writeFile(KeptPath, kept.state);
    if (kept.transcript) FS.writeFile(TranscriptPath, kept.transcript);
    // The turns from here on keep only the transcript's new bytes, after
    // those kept; the first keeps it whole in one part when it is kept in
    // many, or not in parts at all.
    game.keptLength = kept.parts <= MaxParts ? kept.length : 0;
    game.keptAfter = kept.writer;
    args.push('--resume', KeptPath);
    game.kept = kept.state;
    game.replay = kept.recent || [];
    const time = new Date(kept.time).toLocaleString(undefined, { dateStyle: 'medium', timeStyle: 'short' });
    status(`Resumed where you left off (${movesOf(kept.state)} moves, kept ${time}).`);
  }
  return args;
}

// The recent text for the reader view: the game's text, status and clear
// events (events.js), the last RecentEvents of them, kept with each turn
// and given to the views again when the game resumes.
const RecentEvents = 400;
const Recent = ['text', 'status', 'clear'];

export function watchRecent(page) {
  page.events.subscribe((event) => {
    const game = page.game;
    if (!game || !Recent.includes(event.type)) return;
    game.recent = game.recent || [];
    game.recent.push(event);
    // Cut back now and then, not at every event.
    if (game.recent.length >= 2 * RecentEvents) game.recent.splice(0, game.recent.length - RecentEvents);
  });
}

const lastRecent = (game) => (game.recent || []).slice(-RecentEvents);

// The text before the reload, for the reader view, once the views have
// been told of the start; the game goes on below it.
export function replayRecent(page, game) {
  for (const event of game.replay || []) page.events.emit(event);
  game.replay = null;
}

function transcriptSize(FS) {
  try {
    return FS.stat(TranscriptPath).size;
  } catch {
    return 0;  // none written (the program could not open it)
  }
}

// The transcript's bytes from `from` to `end`.
function readTranscript(FS, from, end) {
  const bytes = new Uint8Array(end - from);
  if (!bytes.length) return bytes;
  const stream = FS.open(TranscriptPath, 'r');
  try {
    FS.read(stream, bytes, 0, bytes.length, from);
  } finally {
    FS.close(stream);
  }
  return bytes;
}

// The state at a prompt: kept in the browser, one write at a time (the
// latest wins), until the game is finished or another takes its place,
// with the transcript as it stands at that prompt. Each write adds only
// the transcript's bytes since the last one kept (game.keptLength of
// them, which only a write that is done moves on): a write that fails
// leaves the last kept turn whole, and the next one adds what it lacked.
// When another tab of the same game has written since, the transcript is
// kept whole again (saves.js putKept): the last to write wins whole. A
// browser that cannot keep it is said once. game.keeping is the promise of
// the writes under way.
export function keepTurn(page, game, state) {
  game.kept = state;
  game.keptEnd = transcriptSize(game.module.FS);
  game.keptWriter = game.keptWriter || Math.random().toString(36).slice(2) + Date.now().toString(36);
  if (game.keeping) return;
  game.keeping = (async () => {
    while (game.kept !== game.keptStored && !game.finished && page.game === game) {
      const next = game.kept;
      const end = game.keptEnd;
      // A transcript shorter than what is kept is kept again whole.
      const from = game.keptLength <= end ? game.keptLength : 0;
      const FS = game.module.FS;
      try {
        await putKept(game.key, { state: next, recent: lastRecent(game), time: Date.now() }, {
          writer: game.keptWriter, after: game.keptAfter, from,
          tail: () => readTranscript(FS, from, end), whole: () => readTranscript(FS, 0, end),
        });
        game.keptStored = next;
        game.keptLength = end;
        game.keptAfter = game.keptWriter;
        if (game.keptFault) status('');
        game.keptFault = null;
      } catch (error) {
        if (!game.keptFault && page.game === game) {
          status(`This game is not kept in the browser (${error.message}): a reload starts it afresh. ` +
            'SAVE, and download the save, to keep it.');
        }
        game.keptFault = error;
        break;
      }
    }
  })().finally(() => { game.keeping = null; });
}

// The game before another takes its place: its writes end, and the last
// one is done before the next game reads or drops what is kept.
export async function leaveGame(game) {
  if (!game) return;
  game.finished = true;
  await game.keeping;
}

// The program has ended. A game that ended is not resumed; after a fault
// (or an abort of the program's module) the last kept turn is offered.
export function gameEnded(page, game, exitStatus, printed) {
  showEnded();
  if (exitStatus === ExitInternal) {
    offerLastTurn(page, game, printed.join('\n') || 'talvo: internal error');
    return;
  }
  if (exitStatus === 0) leaveGame(game).then(() => deleteKept(game.key)).catch(() => {});
}

// Play again in the place of Start over, once the game has ended.
function showEnded() {
  document.getElementById('again').hidden = false;
  document.getElementById('restart').hidden = true;
  status('');
}

export function offerLastTurn(page, game, text) {
  showEnded();
  const actions = [{ label: 'Start over', run: () => restart(page, false) }];
  if (game.kept) actions.unshift({ label: 'Go on from the last turn', run: () => page.start(game, true) });
  showMessage(page, text, actions);
}

// Starts the game over, asking first when moves were made.
export function restart(page, ask = true) {
  const game = page.game;
  if (!game) return;
  const moves = movesOf(game.kept);
  if (ask && game.over === null && moves > 0 &&
      !window.confirm(`Start ${game.name} over? The ${moves} moves made so far are lost (your saves stay).`)) return;
  clearMessage(page);
  page.start(game, false);
}

// The clean transcript: everything the game has shown since it started,
// UTF-8 lines with LF ends and the typed commands (as --transcript writes
// it).
export function downloadTranscript(game) {
  if (!game) return;
  const bytes = game.module.FS.readFile(TranscriptPath);
  download(game.name + '-transcript.txt', bytes, 'text/plain;charset=utf-8');
}

// What SCRIPT printed (NAME.PRN) as UTF-8: code page 437 as text, line ends
// and page breaks kept as printed. False when there is none.
export function downloadPrinted(game) {
  const name = game && findFile(game.module, game.dir, game.name + '.PRN');
  if (!name) return false;
  const bytes = game.module.FS.readFile(game.dir + '/' + name);
  download(game.name + '.TXT', new TextEncoder().encode(decode(bytes, game.bridge.characters, [10, 12, 13])));
  return true;
}

// The service worker (sw.js) keeps the site for offline play. When a new
// version of the site has been fetched, the page says so and offers to
// take it up; until then this page goes on with its own version whole.
export async function registerOffline() {
  if (!('serviceWorker' in navigator)) return;
  let registration;
  try {
    registration = await navigator.serviceWorker.register('sw.js');
  } catch {
    return;  // not kept offline (a file: page, a browser that refuses it)
  }
  const offer = (worker) => {
    const notice = document.getElementById('update');
    notice.hidden = false;
    notice.querySelector('button').onclick = () => {
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
      worker.postMessage('take-over');
    };
  };
  if (registration.waiting && navigator.serviceWorker.controller) offer(registration.waiting);
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) offer(worker);
    });
  });
}

// A game opened from the player's files is the one the plain page (no
// ?game=) goes on with on the next visit: its files are kept in the browser
// with it. LastGame names it.
const LastGame = 'talvo-last-game';

export async function keepPickedGame(page, key, name, files) {
  try {
    await putGameFiles(key, name, files);
    localStorage.setItem(LastGame, key);
  } catch (error) {
    status(`${name}'s files could not be kept in this browser (${error.message}): ` +
      'the next visit starts the demo, and this game must be opened again.');
  }
}

// The game the plain page goes on with: { name, files, key } or null.
export async function lastPickedGame() {
  const key = localStorage.getItem(LastGame);
  if (!key) return null;
  try {
    const kept = await getGameFiles(key);
    return kept ? { name: kept.name, files: new Map(kept.files), key } : null;
  } catch {
    return null;
  }
}

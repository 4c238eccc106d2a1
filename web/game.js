// Starting a game: its module made, its files and saves written into the
// in-browser file system, the bridge wired to the page's views, and the
// program's main run with the page's options (?seed=N, ?nowait=1) and what
// the page keeps (the transcript, the kept game to resume: app.js).
import { createBridge } from './bridge.js';
import { clearMessage, showMessage } from './message.js';
import { restoreSaves, showSaves, storeSave } from './saves.js';
import { ExitInternal, gameEnded, keepTurn, leaveGame, offerLastTurn, prepareRun, replayRecent } from './app.js';
import { focusGame } from './settings.js';

// The program's own lines (start-up messages, a load error, an internal
// fault) are gathered; they are shown when the program ends with a fault.
function listenersOf(page, game, printed) {
  const current = () => page.game === game;
  return {
    present(cells, column, row, cursor) {
      if (current()) page.events.emit({ type: 'screen', cells, column, row, cursor });
    },
    event(object) {
      if (current()) page.events.emit(object);
    },
    waiting() {},
    over(status) {
      page.sound.tone(0);
      if (!current()) return;
      if (status !== 0 && printed.length) showMessage(page, printed.join('\n'));
      gameEnded(page, game, status, printed);
    },
    bell() { page.sound.beep(800, 0.1); },
    tone(hertz) { page.sound.tone(hertz); },
    saved(name) { storeSave(page, game, name); },
    autosave(state) { if (current()) keepTurn(page, game, state); },
  };
}

// Starts a game: files is a Map of file name to bytes, key the name its
// saves are kept under; with resume, where the player left off.
export async function startGame(page, name, files, key, resume = true) {
  const previous = page.game;
  page.game = null;
  await leaveGame(previous);
  clearMessage(page);
  document.getElementById('again').hidden = true;
  /** @type {import('./state.js').Game} */
  const game = {
    name, key, dir: '/games/' + name, files, module: null, bridge: null, over: null, kept: null,
  };
  const printed = [];
  game.bridge = createBridge(game, listenersOf(page, game, printed));
  page.game = game;
  game.module = await createTalvo({
    talvoPage: game.bridge,
    print: (line) => { printed.push(line); },
    printErr: (line) => { printed.push(line); if (page.game === game) showMessage(page, printed.join('\n')); },
    onAbort: (what) => {
      if (page.game !== game) return;
      game.over = game.over ?? ExitInternal;
      offerLastTurn(page, game, 'talvo: internal error (' + what + ')');
    },
  });
  const FS = game.module.FS;
  FS.mkdir('/games');
  FS.mkdir(game.dir);
  for (const [fileName, bytes] of files) FS.writeFile(game.dir + '/' + fileName, bytes);
  await restoreSaves(game);
  showSaves(page);
  const args = await prepareRun(page, game, resume);
  if (page.params.has('seed')) args.push('--seed', page.params.get('seed'));
  if (page.params.get('nowait') === '1') args.push('--no-wait');
  args.push(game.dir + '/' + name);
  page.events.emit({ type: 'start', name });
  replayRecent(page, game);
  focusGame(page);
  game.module.callMain(args);
}

// The browser's storage (IndexedDB), kept per game: the player's saved games
// (each NAME.$AV file's bytes and when it was made, under its game's key and
// its name), the game kept between visits (the state at the last prompt,
// the transcript and the recent text, under the game's key: see putKept),
// and the files of a game opened from the player's own files, so that it
// can go on too.
//
// A write is done only when its transaction has completed: a write the
// browser refuses (a full storage aborts the transaction, with the quota's
// error) rejects with an Error that says why, and nothing is counted as
// kept before that.
//
// On the page: the list of the game's saves (name, when made; download,
// delete), a save SAVE wrote stored as the game says it was written (a save
// the browser cannot keep is said at once, and offered as a download), and
// a save uploaded.
import { download, findFile } from './files.js';
import { clearMessage, showMessage } from './message.js';
const DatabaseName = 'talvo';
const Saves = 'saves';
const Kept = 'kept';
const Games = 'games';  // the files of games opened from the player's files

function open() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DatabaseName, 3);
    request.onupgradeneeded = () => {
      const db = request.result;
      for (const store of [Saves, Kept, Games]) if (!db.objectStoreNames.contains(store)) db.createObjectStore(store);
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(storageError(request.error));
    request.onblocked = () => reject(new Error('the browser\'s storage is held by another tab of this page'));
  });
}

function storageError(error) {
  if (!error) return new Error('the browser did not keep it');
  if (error.name === 'QuotaExceededError') return new Error('the browser\'s storage for this page is full');
  return new Error(error.message || error.name);
}

// Runs work(store, guard) in one transaction; resolves with the request's
// result work returns once the transaction has completed, rejects when it
// errs or aborts. guard(handler) is a request's handler that aborts the
// transaction, with its error, when it throws.
async function transact(storeName, mode, work) {
  const db = await open();
  return new Promise((resolve, reject) => {
    let tx;
    try {
      tx = db.transaction(storeName, mode);
    } catch (error) {
      db.close();
      reject(storageError(error));
      return;
    }
    let request = null;
    let failed = null;
    tx.oncomplete = () => { db.close(); resolve(request ? request.result : undefined); };
    tx.onerror = (event) => { failed = failed || event.target.error; };
    tx.onabort = () => { db.close(); reject(storageError(tx.error || failed)); };
    const guard = (handler) => (event) => {
      try {
        handler(event);
      } catch (error) {
        failed = failed || error;
        tx.abort();
      }
    };
    try {
      request = work(tx.objectStore(storeName), guard);
    } catch (error) {
      failed = error;
      tx.abort();
    }
  });
}

const saveKey = (game, name) => game + '\n' + name;

// [{ name, bytes, time }] of one game, sorted by name.
export async function listSaves(game) {
  const range = IDBKeyRange.bound(game + '\n', game + '\n\uffff');
  const all = await transact(Saves, 'readonly', (store) => store.getAll(range));
  return all.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}

export function putSave(game, name, bytes, time = Date.now()) {
  return transact(Saves, 'readwrite', (store) => store.put({ name, bytes, time }, saveKey(game, name)));
}

export function deleteSave(game, name) {
  return transact(Saves, 'readwrite', (store) => store.delete(saveKey(game, name)));
}

// The kept game is a head record under the game's key, { state, recent,
// time, length, writer }, and its transcript in parts under [key, offset]:
// each part the bytes from its offset on, written with the head in one
// transaction, so that the parts stored are always those of the head's
// state, from 0 up to its length. writer names the page that wrote the
// head. A head kept by an earlier version of the page holds the whole
// transcript itself ({ state, transcript, recent, time }).
const partsOf = (game) => IDBKeyRange.bound([game, 0], [game, Infinity]);

// The kept game as { state, transcript, recent, time, length, writer,
// parts } (the transcript whole, and how many parts it was read from), or
// undefined. length is where the parts kept end, for the next part: 0 when
// the next must keep the transcript whole (a head of the earlier kind, or
// parts that do not follow on).
export async function getKept(game) {
  let head;
  let offsets;
  const parts = await transact(Kept, 'readonly', (store) => {
    head = store.get(game);
    offsets = store.getAllKeys(partsOf(game));
    return store.getAll(partsOf(game));
  });
  const kept = head.result;
  if (!kept || kept.length === undefined) return kept && { ...kept, length: 0, parts: 0 };
  // The parts from 0 on, each where the one before it ended: the whole
  // transcript, unless a part were lost (then the text before it).
  let length = 0;
  let count = 0;
  while (count < parts.length && offsets.result[count][1] === length && length + parts[count].length <= kept.length) {
    length += parts[count++].length;
  }
  const transcript = new Uint8Array(length);
  for (let i = 0, at = 0; i < count; at += parts[i++].length) transcript.set(parts[i], at);
  return { ...kept, transcript, length: length === kept.length ? length : 0, parts: count };
}

// Keeps the state and the transcript, written by `writer`. When the head
// stored is still the one this page knew last (written by `after`, ending
// at `from`), only the transcript's bytes from `from` on (tail()) are
// added; otherwise (nothing kept to add to, or another tab of the game has
// written since) the transcript is kept whole (whole()) in place of the
// parts there.
export function putKept(game, { state, recent, time }, { writer, after, from, tail, whole }) {
  return transact(Kept, 'readwrite', (store, guard) => {
    store.get(game).onsuccess = guard((event) => {
      const head = event.target.result;
      const adds = from > 0 && head?.writer === after && head?.length === from;
      const start = adds ? from : 0;
      const bytes = adds ? tail() : whole();
      if (!adds) store.delete(partsOf(game));
      if (bytes.length) store.put(bytes, [game, start]);
      store.put({ state, recent, time, length: start + bytes.length, writer }, game);
    });
  });
}

export function deleteKept(game) {
  return transact(Kept, 'readwrite', (store) => {
    store.delete(partsOf(game));
    return store.delete(game);
  });
}

// A game's files: { name, files: [[file name, bytes]...] }, or undefined.
export function getGameFiles(game) {
  return transact(Games, 'readonly', (store) => store.get(game));
}

export function putGameFiles(game, name, files) {
  return transact(Games, 'readwrite', (store) => store.put({ name, files: [...files] }, game));
}

export function isSaveName(name) {
  return /\.\$AV$/i.test(name);
}

// Writes the game's saves from the browser into its folder.
export async function restoreSaves(game) {
  for (const save of await listSaves(game.key)) game.module.FS.writeFile(game.dir + '/' + save.name, save.bytes);
}

// Keeps in the browser the save file SAVE has just written.
export async function storeSave(page, game, name) {
  const file = findFile(game.module, game.dir, name);
  if (!file) return;
  const bytes = game.module.FS.readFile(game.dir + '/' + file);
  try {
    await putSave(game.key, file, bytes);
  } catch (error) {
    showMessage(page, `The save ${file} could not be kept in this browser (${error.message}): ` +
      'download it now to keep it.', [{ label: `Download ${file}`, run: () => download(file, bytes) }]);
    return;
  }
  if (page.game === game) await showSaves(page);
}

function when(time) {
  return time ? new Date(time).toLocaleString(undefined, { dateStyle: 'medium', timeStyle: 'short' }) : '';
}

function button(label, accessibleName, run) {
  const element = document.createElement('button');
  element.type = 'button';
  element.textContent = label;
  element.setAttribute('aria-label', accessibleName);
  element.addEventListener('click', run);
  return element;
}

// The list of the game's saves on the page: each with when it was made, a
// download and a delete (asked first).
export async function showSaves(page) {
  const game = page.game;
  const list = document.getElementById('save-list');
  let saves;
  try {
    saves = await listSaves(game.key);
  } catch (error) {
    showMessage(page, `The saves in this browser could not be read (${error.message}).`);
    return;
  }
  if (game !== page.game) return;
  list.textContent = '';
  if (!saves.length) list.innerHTML = '<li>None yet: SAVE in the game keeps one here.</li>';
  for (const save of saves) {
    const item = document.createElement('li');
    const name = document.createElement('span');
    name.className = 'save-name';
    name.textContent = save.name;
    const time = document.createElement('time');
    if (save.time) time.dateTime = new Date(save.time).toISOString();
    time.textContent = when(save.time);
    item.append(name, ' ', time,
      button('Download', `Download ${save.name}`, () => download(save.name, save.bytes)),
      button('Delete', `Delete ${save.name}`, () => removeSave(page, game, save.name)));
    list.appendChild(item);
  }
}

async function removeSave(page, game, name) {
  if (!window.confirm(`Delete the saved game ${name}? It cannot be brought back.`)) return;
  try {
    await deleteSave(game.key, name);
  } catch (error) {
    showMessage(page, `The save ${name} could not be deleted (${error.message}).`);
    return;
  }
  const file = findFile(game.module, game.dir, name);
  if (file) game.module.FS.unlink(game.dir + '/' + file);
  await showSaves(page);
}

// Why a saved game's text is not of this game, by the first two lines the
// game itself writes (its NAME.DAT and its descriptions' fingerprint), as
// RESTORE says it; null when they match. `own` is a saved game of this game
// (the kept state).
export function otherGame(bytes, own) {
  const lines = (text) => new TextDecoder('latin1').decode(text).split(/\r?\n/, 2).map((line) => line.trim());
  const [game, fingerprint] = lines(bytes);
  const [ownGame, ownFingerprint] = lines(own);
  if (game.toUpperCase() !== ownGame.toUpperCase()) return `Saved from game "${game.slice(0, 40)}"`;
  if (fingerprint !== ownFingerprint) return 'File changed since this game was saved';
  return null;
}

// A save the player uploads: refused when it is of another game (the game's
// own check) and not stored; otherwise written for RESTORE and kept.
export async function uploadSave(page, file) {
  if (!isSaveName(file.name)) {
    showMessage(page, 'A saved game is a NAME.$AV file.');
    return;
  }
  const game = page.game;
  const name = file.name.slice(0, -4).toUpperCase() + '.$AV';
  if (file.size > 256 * 1024) {
    showMessage(page, `${file.name} is not a saved game of this game: it is larger than any can be.`);
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const why = game.kept ? otherGame(bytes, game.kept) : null;
  if (why) {
    showMessage(page, `${file.name} is not a saved game of this game: ${why} - can't restore.`);
    return;
  }
  const old = findFile(game.module, game.dir, name);
  if (old) game.module.FS.unlink(game.dir + '/' + old);
  game.module.FS.writeFile(game.dir + '/' + name, bytes);
  clearMessage(page);
  await storeSave(page, game, name);
}

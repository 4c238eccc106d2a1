// Saved games in the browser's storage (IndexedDB), kept per game: each is
// the file's bytes under its game's key and its name. The game's save files
// are stored whenever they are new or changed, listed on the page for
// download, and a save can be uploaded.
import { download, findFile } from './files.js';
import { clearMessage, showMessage } from './message.js';

const DatabaseName = 'talvo';
const Store = 'saves';

function open() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DatabaseName, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(Store);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function transact(mode, work) {
  const db = await open();
  return new Promise((resolve, reject) => {
    const tx = db.transaction(Store, mode);
    const result = work(tx.objectStore(Store));
    tx.oncomplete = () => { db.close(); resolve(result.result); };
    tx.onerror = () => { db.close(); reject(tx.error); };
  });
}

// [{ name, bytes }] of one game, sorted by name.
export async function listSaves(game) {
  const range = IDBKeyRange.bound(game + '\n', game + '\n\uffff');
  const all = await transact('readonly', (store) => store.getAll(range));
  return all.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}

export function putSave(game, name, bytes) {
  return transact('readwrite', (store) => store.put({ name, bytes }, game + '\n' + name));
}

export function isSaveName(name) {
  return /\.\$AV$/i.test(name);
}

// Stores in the browser every save file of the game that is new or changed.
export async function syncSaves(page, game) {
  const { module, dir } = game;
  for (const name of module.FS.readdir(dir)) {
    if (!isSaveName(name)) continue;
    const stat = module.FS.stat(dir + '/' + name);
    const stamp = stat.mtime.getTime() + ':' + stat.size;
    if (game.stamps.get(name) === stamp) continue;
    game.stamps.set(name, stamp);
    await putSave(game.key, name, module.FS.readFile(dir + '/' + name));
    if (page.game === game) showSaves(page);
  }
}

// Writes the game's saves from the browser into its folder.
export async function restoreSaves(game) {
  const FS = game.module.FS;
  for (const save of await listSaves(game.key)) {
    FS.writeFile(game.dir + '/' + save.name, save.bytes);
    const stat = FS.stat(game.dir + '/' + save.name);
    game.stamps.set(save.name, stat.mtime.getTime() + ':' + stat.size);
  }
}

// The list of the game's saves on the page, each with a download button.
export async function showSaves(page) {
  const game = page.game;
  const list = document.getElementById('save-list');
  const saves = await listSaves(game.key);
  if (game !== page.game) return;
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

export async function uploadSave(page, file) {
  if (!isSaveName(file.name)) {
    showMessage(page, 'A saved game is a NAME.$AV file.');
    return;
  }
  const game = page.game;
  const name = file.name.slice(0, -4).toUpperCase() + '.$AV';
  const bytes = new Uint8Array(await file.arrayBuffer());
  const old = findFile(game.module, game.dir, name);
  if (old) game.module.FS.unlink(game.dir + '/' + old);
  game.module.FS.writeFile(game.dir + '/' + name, bytes);
  await syncSaves(page, game);
  clearMessage(page);
}

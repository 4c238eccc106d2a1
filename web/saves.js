// Saved games in the browser's storage (IndexedDB), kept per game: each is
// the file's bytes under its game's key and its name.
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

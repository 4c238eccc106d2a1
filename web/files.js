// Where games come from: files the player picks or drops (a game's files or
// a .zip of them), a game folder on this server, or a .zip by URL from this
// origin or one the site's operator allows (allowed-origins.json beside the
// page: a JSON list of origins, none by default). Every file is checked
// against its format's bound before it is read: nothing past a bound is ever
// read, and a file the game could never hold is refused at once. Also: the
// files of the in-browser file system found by name, and downloads.
import { MaxUnpacked, readEntry, zipEntries } from './zip.js';

export const Extensions = ['DA1', 'DA2', 'DA3', 'DA4', 'DA5', 'D$$', 'TTL', 'INS'];

// The most of each file the program reads: NAME.DA1 at most 4058 lines of
// up to 255 characters and a line end; the record files the records of the
// full tables (rooms, nouns, creatures, commands); NAME.D$$ the 65,535
// description lines of 81 bytes that a range of the game's lines can reach;
// NAME.TTL and NAME.INS 1,000 lines of 256 bytes, and one byte more that
// tells the program the rest is cut. A NAME.DA1 past its bound is refused
// (the program refuses it too); of the others only the bound is read.
export const FileBounds = {
  DA1: 1042906, DA2: 34452, DA3: 26800, DA4: 22800, DA5: 52400, 'D$$': 65535 * 81, TTL: 256001, INS: 256001,
};
// A .zip by URL is fetched only up to this size: a whole game unpacked, as
// a stored archive holds it, and room for its directory.
export const MaxArchive = MaxUnpacked + 1024 * 1024;

function extensionOf(name) {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot + 1).toUpperCase();
}

const baseOf = (name) => name.slice(0, name.lastIndexOf('.')).toUpperCase();
const isGameFile = (name) => Extensions.includes(extensionOf(name));

function tooLarge(name, size) {
  return new Error(`${name} is larger than any game's NAME.${extensionOf(name)} can be ` +
    `(${size} bytes; at most ${FileBounds[extensionOf(name)]})`);
}

// The bytes of a picked file of the game, no more than its bound.
async function readBounded(file) {
  const bound = FileBounds[extensionOf(file.name)];
  if (extensionOf(file.name) === 'DA1' && file.size > bound) throw tooLarge(file.name, file.size);
  try {
    return new Uint8Array(await file.slice(0, Math.min(file.size, bound)).arrayBuffer());
  } catch (error) {
    throw new Error(`${file.name} could not be read (${error.message || error})`);
  }
}

// Picks the game among candidates [{ name, read() }]: the first NAME.DA1
// names it, and only the files of that name are read.
async function chooseGame(candidates) {
  const first = candidates.find((file) => extensionOf(file.name) === 'DA1');
  if (!first) throw new Error('No NAME.DA1 among the chosen files.');
  const name = baseOf(first.name);
  const files = new Map();
  for (const file of candidates) {
    if (baseOf(file.name) === name && isGameFile(file.name) && !files.has(file.name)) {
      files.set(file.name, await file.read());
    }
  }
  return { name, files };
}

// The game files of an archive, each checked by its declared size.
async function archiveCandidates(blob) {
  const candidates = [];
  for (const entry of await zipEntries(blob)) {
    if (!isGameFile(entry.name)) continue;
    if (extensionOf(entry.name) === 'DA1' && entry.size > FileBounds.DA1) throw tooLarge(entry.name, entry.size);
    if (entry.size > FileBounds[extensionOf(entry.name)]) {
      throw new Error(`${entry.name} in the .zip is larger than any game's NAME.${extensionOf(entry.name)} can be ` +
        `(${entry.size} bytes; at most ${FileBounds[extensionOf(entry.name)]})`);
    }
    candidates.push({ name: entry.name, read: () => readEntry(blob, entry) });
  }
  return candidates;
}

// The game among chosen files (a File list; .zip files opened).
export async function gameOfFiles(fileList) {
  const candidates = [];
  for (const file of fileList) {
    if (/\.zip$/i.test(file.name)) candidates.push(...await archiveCandidates(file));
    else if (isGameFile(file.name)) candidates.push({ name: file.name, read: () => readBounded(file) });
  }
  return chooseGame(candidates);
}

// The origins a .zip may come from: this one and those of the site's
// allowed-origins.json.
async function allowedOrigins(base) {
  const origins = [new URL(base).origin];
  try {
    const response = await fetch(new URL('allowed-origins.json', base));
    if (response.ok) {
      const listed = await response.json();
      if (Array.isArray(listed)) {
        for (const origin of listed) {
          if (typeof origin === 'string' && /^https?:\/\//.test(origin)) origins.push(new URL(origin).origin);
        }
      }
    }
  } catch { /* no list: this origin only */ }
  return origins;
}

// A response's body as a Blob, refused past `bound` bytes.
async function boundedBody(response, what, bound) {
  const declared = Number(response.headers.get('Content-Length'));
  if (declared > bound) throw new Error(`${what} is larger than a game's archive can be (${declared} bytes)`);
  const reader = response.body.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > bound) {
      reader.cancel().catch(() => {});
      throw new Error(`${what} is larger than a game's archive can be (more than ${bound} bytes)`);
    }
    chunks.push(value);
  }
  return new Blob(chunks);
}

// The game that ?game= names, relative to the page at `base`: a .zip (this
// origin or an allowed one), or PATH/NAME, a game folder on this origin.
export async function fetchGame(path, base) {
  const url = new URL(path, base);
  const here = new URL(base).origin;
  if (url.protocol !== 'http:' && url.protocol !== 'https:') throw new Error('?game= names a game by http or https only');
  if (/\.zip$/i.test(url.pathname)) {
    if (!(await allowedOrigins(base)).includes(url.origin)) {
      throw new Error(`?game= names a .zip on ${url.origin}, which this site does not allow`);
    }
    const response = await fetch(url, { credentials: url.origin === here ? 'same-origin' : 'omit' });
    if (!response.ok) throw new Error(`${path} could not be fetched (${response.status})`);
    const blob = await boundedBody(response, path, MaxArchive);
    return chooseGame(await archiveCandidates(blob));
  }
  if (url.origin !== here) throw new Error('?game= names a folder on this server, or a .zip');
  const slash = url.pathname.lastIndexOf('/');
  const folder = url.pathname.slice(0, slash + 1);
  const name = decodeURIComponent(url.pathname.slice(slash + 1));
  const files = new Map();
  for (const ext of Extensions) {
    for (const fileName of [name.toUpperCase() + '.' + ext, name.toLowerCase() + '.' + ext.toLowerCase()]) {
      const response = await fetch(new URL(folder + encodeURIComponent(fileName), url));
      if (response.ok) {
        const bytes = new Uint8Array(await (await boundedBody(response, fileName, MaxArchive)).arrayBuffer());
        if (ext === 'DA1' && bytes.length > FileBounds.DA1) throw tooLarge(fileName, bytes.length);
        files.set(fileName, bytes.subarray(0, FileBounds[ext]));
        break;
      }
    }
  }
  return { name: name.toUpperCase(), files };
}

// The name a file has in a folder of the in-browser file system, matched
// without regard to case; null when it is not there.
export function findFile(module, dir, name) {
  const wanted = name.toUpperCase();
  return module.FS.readdir(dir).find((entry) => entry.toUpperCase() === wanted) || null;
}

export function download(name, bytes, type = 'application/octet-stream') {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

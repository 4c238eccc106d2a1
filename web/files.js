// The game's files: a game folder fetched from this server, or the files
// the player picks or drops (a .zip of them opened); files of the in-browser
// file system found by name; downloads.
import { decode } from './bridge.js';
import { readZip } from './zip.js';

export const Extensions = ['DA1', 'DA2', 'DA3', 'DA4', 'DA5', 'D$$', 'TTL', 'INS'];

// A game folder on this server only: the page fetches nothing from elsewhere.
export async function fetchGame(path) {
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
export async function gameOfFiles(fileList) {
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

// The name a file has in a folder of the in-browser file system, matched
// without regard to case; null when it is not there.
export function findFile(module, dir, name) {
  const wanted = name.toUpperCase();
  return module.FS.readdir(dir).find((entry) => entry.toUpperCase() === wanted) || null;
}

export function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// The printed transcript (NAME.PRN, made by SCRIPT in the game) as a UTF-8
// download: code page 437 as text, line ends and page breaks kept as printed.
// False when there is none yet.
export function downloadTranscript(game) {
  const name = game && findFile(game.module, game.dir, game.name + '.PRN');
  if (!name) return false;
  const bytes = game.module.FS.readFile(game.dir + '/' + name);
  const text = decode(bytes, game.bridge.characters, [10, 12, 13]);
  download(game.name + '.TXT', new TextEncoder().encode(text));
  return true;
}

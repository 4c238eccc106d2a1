// Reads the game's files out of a .zip archive (a Blob) with the browser's
// own decompression (DecompressionStream "deflate-raw"): stored and deflated
// entries, found through the central directory. Nothing is read but the
// directory and the entries asked for, and nothing is inflated past the size
// an entry declares. An archive is refused whole, with an Error that says
// why, when it is damaged, holds more than MaxEntries entries or declares
// more than MaxUnpacked bytes in all (a "bomb"), or names a file outside its
// folder (an absolute name, a drive, or a ".." step; "\" is a separator too,
// as some tools write it).
export const MaxEntries = 1000;
export const MaxUnpacked = 16 * 1024 * 1024;

const EndRecord = 0x06054b50;
const DirectoryRecord = 0x02014b50;
const LocalRecord = 0x04034b50;
const EndSize = 22;
const MaxComment = 65535;

async function bytesOf(blob, start, end) {
  return new Uint8Array(await blob.slice(start, end).arrayBuffer());
}

// The entry's name as folders and a file name; throws for a name that leaves
// the archive's folder.
export function entryPath(name) {
  const parts = name.replace(/\\/g, '/').split('/');
  if (parts[0] === '' && parts.length > 1) throw new Error(`the .zip names a file outside its folder: ${name}`);
  if (/^[A-Za-z]:/.test(parts[0]) || parts.includes('..')) {
    throw new Error(`the .zip names a file outside its folder: ${name}`);
  }
  return parts.filter((part) => part !== '' && part !== '.');
}

// The entries of the archive: [{ name (the file name alone), path, method,
// packedSize, size, local }] of the files (folders left out). Checks the
// names, the count and the declared sizes.
export async function zipEntries(blob) {
  const tailStart = Math.max(0, blob.size - EndSize - MaxComment);
  const tail = await bytesOf(blob, tailStart, blob.size);
  const tailView = new DataView(tail.buffer);
  let end = -1;
  for (let at = tail.length - EndSize; at >= 0; --at) {
    if (tailView.getUint32(at, true) === EndRecord) { end = at; break; }
  }
  if (end < 0) throw new Error('not a .zip archive (no central directory)');
  const count = tailView.getUint16(end + 10, true);
  const directorySize = tailView.getUint32(end + 12, true);
  const directoryStart = tailView.getUint32(end + 16, true);
  if (count > MaxEntries) throw new Error(`the .zip holds ${count} entries, more than the ${MaxEntries} a game may have`);
  if (directoryStart + directorySize > tailStart + end) throw new Error('damaged .zip archive (central directory)');
  const directory = await bytesOf(blob, directoryStart, directoryStart + directorySize);
  const view = new DataView(directory.buffer);
  const entries = [];
  let unpacked = 0;
  let at = 0;
  for (let i = 0; i < count; ++i) {
    if (at + 46 > directory.length || view.getUint32(at, true) !== DirectoryRecord) {
      throw new Error('damaged .zip archive (central directory)');
    }
    const nameLength = view.getUint16(at + 28, true);
    if (at + 46 + nameLength > directory.length) throw new Error('damaged .zip archive (central directory)');
    const name = new TextDecoder().decode(directory.subarray(at + 46, at + 46 + nameLength));
    const entry = {
      method: view.getUint16(at + 10, true),
      packedSize: view.getUint32(at + 20, true),
      size: view.getUint32(at + 24, true),
      local: view.getUint32(at + 42, true),
      path: entryPath(name),
    };
    at += 46 + nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
    unpacked += entry.size;
    if (unpacked > MaxUnpacked) {
      throw new Error(`the .zip unpacks to more than ${MaxUnpacked / (1024 * 1024)} MB, more than a game can be`);
    }
    if (name.endsWith('/') || name.endsWith('\\') || !entry.path.length) continue;
    entry.name = entry.path[entry.path.length - 1];
    entries.push(entry);
  }
  return entries;
}

// The bytes of one entry, never more than it declares.
export async function readEntry(blob, entry) {
  const header = await bytesOf(blob, entry.local, entry.local + 30);
  const view = new DataView(header.buffer);
  if (header.length < 30 || view.getUint32(0, true) !== LocalRecord) {
    throw new Error(`damaged .zip archive (${entry.name})`);
  }
  const start = entry.local + 30 + view.getUint16(26, true) + view.getUint16(28, true);
  if (start + entry.packedSize > blob.size) throw new Error(`damaged .zip archive (${entry.name} is cut short)`);
  const packed = blob.slice(start, start + entry.packedSize);
  let content;
  if (entry.method === 0) content = await bytesOf(packed, 0, packed.size);
  else if (entry.method === 8) content = await inflate(packed, entry);
  else throw new Error(`.zip entry ${entry.name} uses a compression this page cannot read`);
  if (content.length !== entry.size) throw new Error(`damaged .zip archive (${entry.name} has the wrong size)`);
  return content;
}

// Inflates into a buffer of the declared size; more output than that is a
// damaged entry, and the stream is stopped there.
async function inflate(packed, entry) {
  const reader = packed.stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const content = new Uint8Array(entry.size);
  let length = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (length + value.length > entry.size) {
        reader.cancel().catch(() => {});
        throw new Error(`damaged .zip archive (${entry.name} is larger than it says)`);
      }
      content.set(value, length);
      length += value.length;
    }
  } catch (error) {
    if (/^damaged/.test(error.message)) throw error;
    throw new Error(`damaged .zip archive (${entry.name} cannot be unpacked)`);
  }
  return content.subarray(0, length);
}

// .zip archives for the page's tests, made by Python's zipfile: each entry
// a file of the demo, given bytes, or a number of zero bytes (streamed, so
// that a bomb costs no memory), and optionally a size it declares falsely.
import { execFileSync } from 'node:child_process';

const maker = `
import json, sys, zipfile, struct
entries = json.loads(sys.argv[2])
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for entry in entries:
        if 'file' in entry:
            # writestr keeps the name as given (write would cut a leading /).
            z.writestr(zipfile.ZipInfo(entry['name'], (2000, 1, 1, 0, 0, 0)), open(entry['file'], 'rb').read(),
                       zipfile.ZIP_DEFLATED)
        elif 'zeros' in entry:
            with z.open(entry['name'], 'w') as out:
                left = entry['zeros']
                chunk = bytes(1 << 20)
                while left > 0:
                    out.write(chunk[:min(left, len(chunk))])
                    left -= len(chunk)
        else:
            z.writestr(entry['name'], entry.get('text', ''))
# Sizes declared falsely, in the central directory and the local header.
data = bytearray(open(sys.argv[1], 'rb').read())
for entry in entries:
    if 'declared' not in entry:
        continue
    name = entry['name'].encode()
    at = data.find(b'PK\\x01\\x02')
    while at >= 0:
        length = struct.unpack_from('<H', data, at + 28)[0]
        if data[at + 46:at + 46 + length] == name:
            struct.pack_into('<I', data, at + 24, entry['declared'])
            local = struct.unpack_from('<I', data, at + 42)[0]
            struct.pack_into('<I', data, local + 22, entry['declared'])
        at = data.find(b'PK\\x01\\x02', at + 4)
open(sys.argv[1], 'wb').write(data)
`;

// entries: [{ name, file } | { name, text } | { name, zeros }], each with an
// optional `declared` size.
export function makeZip(file, entries) {
  execFileSync('python3', ['-c', maker, file, JSON.stringify(entries)]);
  return file;
}

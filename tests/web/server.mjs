// A static file server for the site on 127.0.0.1 (a free port), started and
// stopped by the tests themselves. Extra folders can be mounted beside the
// site (e.g. a damaged game made by a test), single files given by path
// (files: path to its text), and headers added to every response (headers:
// a CORS header for a server that plays another origin).
import http from 'node:http';
import fs from 'node:fs/promises';
import path from 'node:path';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.zip': 'application/zip',
};

export async function serve(root, mounts = {}, { files = {}, headers = {} } = {}) {
  const server = http.createServer(async (request, response) => {
    try {
      const url = new URL(request.url, 'http://127.0.0.1');
      const relative = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
      if (relative in files) {
        response.writeHead(200, { 'Content-Type': types[path.extname(relative)] || 'text/plain', ...headers });
        response.end(files[relative]);
        return;
      }
      let base = root;
      let rest = relative;
      for (const [prefix, folder] of Object.entries(mounts)) {
        if (relative.startsWith(prefix + '/')) { base = folder; rest = relative.slice(prefix.length + 1); }
      }
      const file = path.resolve(base, rest);
      if (!file.startsWith(path.resolve(base) + path.sep)) throw new Error('outside');
      const body = await fs.readFile(file);
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', ...headers });
      response.end(body);
    } catch {
      response.writeHead(404, headers);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  // Closing ends the connections still open (a page's keep-alive ones).
  const close = () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
  return { url: `http://127.0.0.1:${port}/`, close };
}

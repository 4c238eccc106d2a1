// The page's service worker: after one visit the page, the program
// (talvo.js, talvo.wasm) and the bundled demo load and play without the
// network, and a game opened from a URL is kept for offline play too.
//
// The build writes the site's version (a hash of every file of the site)
// and its files into this file, so that each new site is a new worker with a
// cache of its own: the files of one version are served together, never a
// mix of an old page and a new program. A new worker waits until the pages
// of the old one are closed, or until a page asks it to take over (the
// page's "new version" notice); then the old version's cache is removed.
const Version = '@TALVO_SITE_VERSION@';
const SiteFiles = [@TALVO_SITE_FILES@];
const SiteCache = 'talvo-site-' + Version;
// The games opened by URL (game folders, .zip archives), kept across versions.
const GamesCache = 'talvo-games';
// Fetched from the network first, so that the operator's changes are seen.
const NetworkFirst = ['allowed-origins.json'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(SiteCache);
    await cache.addAll(SiteFiles.map((file) => new Request(file, { cache: 'reload' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('talvo-site-') && name !== SiteCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

const scope = () => new URL(self.registration.scope);
const isGameFile = (url) => /\.(da[1-5]|d\$\$|ttl|ins|zip)$/i.test(decodeURIComponent(url.pathname));

// The key a file is kept under: its URL with the path spelt one way
// (NAME.D%24%24 and NAME.D$$ are one file).
function keyOf(request) {
  const url = new URL(request.url);
  try {
    url.pathname = encodeURI(decodeURIComponent(url.pathname));
  } catch { /* a path that is not UTF-8: kept as it is */ }
  return url.href;
}

async function fromNetwork(request, keepIn) {
  try {
    const response = await fetch(request);
    if (keepIn && response.ok) (await caches.open(keepIn)).put(keyOf(request), response.clone());
    return response;
  } catch (error) {
    // Offline: a file that is not kept is not there (the page then looks
    // for the next name, or says the game cannot be opened).
    return new Response(null, { status: 404, statusText: 'offline and not kept' });
  }
}

async function respond(request) {
  const url = new URL(request.url);
  const site = await caches.open(SiteCache);
  if (request.mode === 'navigate' && url.origin === scope().origin) {
    // The page itself, whatever its parameters (?game=, ?seed=).
    return (await site.match(request, { ignoreSearch: true })) || fromNetwork(request);
  }
  const relative = url.origin === scope().origin ? url.pathname.slice(scope().pathname.length) : null;
  if (relative !== null && NetworkFirst.includes(relative)) {
    try {
      const response = await fetch(request);
      if (response.ok) site.put(request, response.clone());
      return response;
    } catch {
      return (await site.match(request)) || new Response('[]', { headers: { 'Content-Type': 'application/json' } });
    }
  }
  const key = keyOf(request);
  const kept = (await site.match(key)) || (await (await caches.open(GamesCache)).match(key));
  if (kept) return kept;
  return fromNetwork(request, isGameFile(url) ? GamesCache : null);
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(respond(event.request));
});

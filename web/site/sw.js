// The site's service worker. The page is one file, everything it runs
// inside it: each load fetches it from the server first and keeps what came,
// so that the page loads again, and runs, with the server gone, and a new
// release is the one loaded as soon as it is served. A page never runs with
// parts of two versions, since it has no parts.
//
// Every fetch asks the server past the browser's HTTP cache (revalidating):
// a server that sends its files' dates and no Cache-Control, as a folder
// unzipped with a release's dates is served, would otherwise let the
// browser take an old release for fresh, for days.
const CACHE = 'velmora-@version@';
const FILES = ['./', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

/** `request` asked of the server, past the HTTP cache. */
const revalidated = (request) => new Request(request, { cache: 'no-cache' });

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => revalidated(new Request(file)))))
    .then(() => self.skipWaiting()));
});

// The caches of other releases go.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('velmora-') && key !== CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(revalidated(request))
    .then((response) => {
      if (response.ok) {
        const kept = response.clone();
        event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, kept)));
      }
      return response;
    })
    .catch(() => caches.match(request, { ignoreSearch: true })
      .then((kept) => kept ?? (request.mode === 'navigate' ? caches.match('./') : Response.error()))));
});

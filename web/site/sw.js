// The site's service worker. The page is one file, everything it runs
// inside it: each load fetches it from the server first and keeps what came,
// so that the page loads again, and runs, with the server gone, and a new
// release is the one loaded as soon as it is served. A page never runs with
// parts of two versions, since it has no parts.
const CACHE = 'velmora-@version@';
const FILES = ['./', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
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
  event.respondWith(fetch(request)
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

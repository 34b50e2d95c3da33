// The service worker of the web build: keeps every file of one build in a cache named after it,
// so the game starts and saves with no network, and answers from that cache before asking the
// network. A new build (a new copy of this file, with another name and list) fills its own cache
// and waits; a page that has loaded all it needs from the old build lets it take over, and the
// old cache goes. Saved games live in IndexedDB, which this never touches.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'earthguard-' + BUILD;

self.addEventListener('install', (event) => {
  // Revalidated, not fetched again: the first visit's page has just downloaded them.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('earthguard-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page takes its options from the address: every navigation is the one page.
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: request.mode === 'navigate' }))
    .then((hit) => hit || fetch(request)));
});

// A page that runs (its files all loaded) lets a waiting new build take over at once, so its next
// start is the new one; a page still loading never gets files of two builds.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

'use strict';
// The app's service worker. On install it caches every file of this build, so after the first
// visit the app starts with no network at all. Each build has a cache of its own, named by a hash
// of the build's files (the site build writes BUILD and FILES below): a new build changes this
// file, so the browser installs it beside the running one; once it has cached the new files it
// takes over, drops the older caches, and the page offers a reload.
const BUILD = 'unstamped';
const FILES = ['./', 'index.html', 'page.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'illusions.js', 'illusions.wasm', 'illusions.data'];
const CACHE = `illusions-${BUILD}`;

self.addEventListener('install', (event) => {
  // `reload` skips the HTTP cache, so the new cache never takes an older build's file.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('illusions-') && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Every navigation is the one page, whatever its query string (?lang=ru, ?script=...).
    const hit = request.mode === 'navigate' ? await cache.match('./') : await cache.match(request);
    return hit || fetch(request);
  })());
});

'use strict';
// The app's service worker. On install it caches every file of this build, so after the first
// visit the app starts with no network at all. Each build has a cache of its own, named by a hash
// of the build's files (the site build writes BUILD and FILES below): a new build changes this
// file, so the browser installs it beside the running one; once it has cached the new files it
// takes over, drops the older caches and tells the open pages, which offer a reload.
const BUILD = 'unstamped';
const FILES = ['./', 'index.html', 'page.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'illusions.js', 'illusions.wasm', 'illusions.data'];
const CACHE = `illusions-${BUILD}`;

self.addEventListener('install', (event) => {
  // `no-cache` asks the server every time (an unchanged file costs a revalidation only), so the
  // new cache never takes an older build's file from the HTTP cache.
  const requests = FILES.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

// Pages that an older build started are told once its cache is gone, so they can offer a reload.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    let replaced = false;
    for (const key of await caches.keys()) {
      if (key.startsWith('illusions-') && key !== CACHE) replaced = await caches.delete(key) || replaced;
    }
    await self.clients.claim();
    if (!replaced) return;
    for (const client of await self.clients.matchAll({ type: 'window', includeUncontrolled: true })) {
      client.postMessage({ type: 'illusions:updated', build: BUILD });
    }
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

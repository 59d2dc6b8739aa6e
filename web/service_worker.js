// Keeps the game playable offline: on the first visit every file of the game goes into a cache
// named for this build, and from then on they are answered from there. A new build comes with a
// new version of this file; it fills its own cache and waits until the page, at its next start,
// tells it to take over (before any of the game's files are loaded, so a page never mixes two
// builds); then the old cache is dropped.
const Version = @VERSION@;
const Files = @FILES@;
const CacheName = 'tolvane-' + Version;

self.addEventListener('install', (event) => {
  // `reload`: past the browser's HTTP cache, so the files are this build's.
  event.waitUntil(caches.open(CacheName).then((cache) =>
    cache.addAll(Files.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('tolvane-') && name !== CacheName).map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CacheName).then(async (cache) => {
    // The page by any of its addresses (the folder, index.html, with a query) is the one page.
    const cached = await cache.match(request, { ignoreSearch: true }) ??
      (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
    return cached ?? fetch(request);
  }));
});

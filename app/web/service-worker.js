// Keeps the game's files so that after the first visit it starts with no
// network. app/web/pack.js stamps each build: a changed build is a changed
// worker, which the browser installs on a later visit; it fetches the new
// files, and the page after that starts the new build.
"use strict";
const build = "@BUILD@";
const files = @FILES@;
const cacheName = "predator-" + build;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, {cache: "no-cache"}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("predator-") && n !== cacheName)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The kept files from the cache; anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.slice(scope.pathname.length);
  if (name === "") name = "index.html";
  if (!files.includes(name)) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(name).then((hit) => hit || fetch(event.request))));
});

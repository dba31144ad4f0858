// SPDX-License-Identifier: MIT
// Keeps the page's files, so that once loaded the game plays without a
// network. The cache is named after the files it holds: a new build's page
// fills a new cache and the old one is dropped.
"use strict";
const cacheName = "tessmara-@SITE_VERSION@";
const files = ["./", "index.html", "qtloader.js", "tessmara.js", "tessmara.wasm", "favicon.png"];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name !== cacheName).map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", event => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(cacheName)
    .then(cache => cache.match(event.request, { ignoreSearch: true }))
    .then(kept => kept || fetch(event.request)));
});

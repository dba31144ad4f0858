// SPDX-License-Identifier: MIT
// Keeps one release of the page whole, so that once loaded the game plays
// without a network and a page never meets another release's program. The
// release, its files' sizes and SHA-256 and the page itself are written in
// when the site is laid out; the browser fetches this file past its cache,
// so a new release on the server is found at the next visit. Its files are
// fetched past the browser's cache too and checked, and the release takes
// over only when it is cached whole.
"use strict";
const release = @RELEASE@;
const page = "@PAGE@";
const cacheName = `tessmara-${release.version}`;
const scope = new URL("./", self.location).href;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, b => b.toString(16).padStart(2, "0")).join("");
}

async function holds(response, expected) {
  if (!response || !response.ok) return false;
  const bytes = await response.arrayBuffer();
  return bytes.byteLength === expected.size && await sha256(bytes) === expected.sha256;
}

// The page that loaded first has put what it fetched in the cache already:
// only what is missing or wrong there is fetched.
async function cacheRelease() {
  const cache = await caches.open(cacheName);
  for (const [name, expected] of Object.entries(release.files)) {
    if (await holds(await cache.match(name), expected)) continue;
    const response = await fetch(name, { cache: "no-store" });
    if (!await holds(response.clone(), expected)) {
      await caches.delete(cacheName);
      throw new Error(`${name} on the server is not of release ${release.version}`);
    }
    await cache.put(name, response);
  }
}

self.addEventListener("install", event => {
  event.waitUntil(cacheRelease().then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith("tessmara-") && name !== cacheName)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", event => {
  if (event.request.method !== "GET" || !event.request.url.startsWith(scope)) return;
  const name = new URL(event.request.url).pathname.slice(new URL(scope).pathname.length);
  if (name === "" || name === "index.html") {
    event.respondWith(new Response(page, { headers: { "Content-Type": "text/html; charset=utf-8" } }));
  } else if (name in release.files) {
    event.respondWith(caches.open(cacheName).then(cache => cache.match(name)).then(kept => kept || fetch(event.request)));
  }
});

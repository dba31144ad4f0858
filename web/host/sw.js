// SPDX-License-Identifier: MIT
// Keeps one release of the page whole, so that once loaded the game plays
// without a network and a page never meets another release's files. The
// release, its files' sizes and SHA-256, is written in when the site is laid
// out; the browser fetches this file past its cache, so a new release on the
// server is found at the next visit. The release takes over only when every
// file it keeps is cached and checked.
//
// Caches belong to the origin, not to the folder: two copies of the site on
// one host share them. So each cache is named after this worker's scope as
// well as its release, and a worker deletes only its own scope's old ones.
"use strict";
const release = @RELEASE@;
const scope = new URL("./", self.location).href;
const ours = `tessmara ${scope} `;
const cacheName = ours + release.version;
// What the releases before caches were named by scope kept: any of them is
// an old release, of this scope or another that takes its own anew.
const unscoped = /^tessmara-[0-9a-f]{16}$/;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, b => b.toString(16).padStart(2, "0")).join("");
}

// A response holding exactly the release's file, or null.
async function checked(response, expected) {
  if (!response?.ok) return null;
  const bytes = await response.clone().arrayBuffer();
  return bytes.byteLength === expected.size && await sha256(bytes) === expected.sha256 ? response : null;
}

// Where a file of the release may already be, cheapest first: this
// release's cache (the page that loaded first put the program there), an
// older release's of this scope (a file the update did not change), the
// browser's own cache (what the page just fetched: the page itself at the
// folder's address), and the server itself.
async function whole(name, expected, { network = true } = {}) {
  const address = name === "index.html" ? scope : name;
  for (const source of [
    () => caches.open(cacheName).then(cache => cache.match(name)),
    () => caches.keys().then(names => names.filter(other => other.startsWith(ours)))
      .then(names => Promise.all(names.map(other => caches.open(other).then(cache => cache.match(name)))))
      .then(async kept => { for (const response of kept) if (await checked(response, expected)) return response; return null; }),
    () => fetch(address, network ? { cache: "force-cache" } : { cache: "only-if-cached", mode: "same-origin" }),
    () => network ? fetch(name, { cache: "no-store" }) : null,
  ]) {
    const response = await checked(await Promise.resolve().then(source).catch(() => null), expected);
    if (response) return response;
  }
  if (!network) return null;
  throw new Error(`${name} on the server is not of release ${release.version}`);
}

// Names an older release of this scope keeps.
async function keptBefore() {
  const names = new Set();
  for (const other of (await caches.keys()).filter(name => name.startsWith(ours) && name !== cacheName))
    for (const request of await (await caches.open(other)).keys())
      names.add(request.url.slice(scope.length));
  return names;
}

// Files the page asks for only in some visits (a language's texts) are
// cached as they are asked for: those the page fetched before this worker
// was in charge, found in the browser's cache, and again with each release
// those an older one kept, so that a page plays offline in the player's
// language. The rest is cached before the release takes over.
async function cacheRelease() {
  const cache = await caches.open(cacheName);
  const before = await keptBefore();
  try {
    for (const [name, expected] of Object.entries(release.files)) {
      if (!expected.asked || before.has(name)) await cache.put(name, await whole(name, expected));
      else {
        const fetched = await whole(name, expected, { network: false });
        if (fetched) await cache.put(name, fetched);
      }
    }
  } catch (error) {
    await caches.delete(cacheName);
    throw error;
  }
}

self.addEventListener("install", event => {
  event.waitUntil(cacheRelease().then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => (name.startsWith(ours) && name !== cacheName) || unscoped.test(name))
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

async function answer(name, expected, request) {
  const cache = await caches.open(cacheName);
  const kept = await cache.match(name);
  if (kept) return kept;
  const response = await fetch(request);
  if (expected.asked && await checked(response, expected)) await cache.put(name, response.clone());
  return response;
}

// The file's name in the release, whatever the address's query: a
// teacher's link (index.html?factor=7) is the page itself.
self.addEventListener("fetch", event => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || !url.href.startsWith(scope)) return;
  const name = url.pathname.slice(new URL(scope).pathname.length) || "index.html";
  const expected = release.files[name];
  if (expected) event.respondWith(answer(name, expected, event.request));
});

// Keeps the game playable offline once it has loaded. The build writes the version (a hash of every
// file it serves) and the file list below, so a new build installs a new cache and drops the old.
// The page itself is asked from the network first, so an update shows on the next load; every other
// file has its content's hash in its name and is taken from the cache. Anything else, the game
// server's API above all, goes to the network untouched and is never kept.
//
// The page registers this worker once the game runs, so the files it keeps come from the browser's
// HTTP cache rather than a second download; a name with a hash can never be stale there. Only the
// page is checked with the server ("no-cache").
"use strict";
const VERSION = "@version@";
const FILES = ["@files@"];
const CACHE = `zentavo-${VERSION}`;
const PAGE = new URL("./", self.registration.scope).href;

self.addEventListener("install", (event) => {
  const requests = FILES.map((file) => new Request(file, {cache: file === "./" ? "no-cache" : "default"}));
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(requests))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("zentavo-") && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

const KEPT = new Set(FILES.map((file) => new URL(file, PAGE).href));

async function pageFirstFromNetwork(request) {
  const cache = await caches.open(CACHE);
  try {
    const answer = await fetch(request);
    if (answer.ok) await cache.put(PAGE, answer.clone());
    return answer;
  } catch (error) {
    const kept = await cache.match(PAGE);
    if (kept) return kept;
    throw error;
  }
}

async function fromCacheFirst(request) {
  const kept = await caches.match(request, {cacheName: CACHE, ignoreSearch: true});
  return kept || fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  url.search = "";
  if (request.mode === "navigate" && (url.href === PAGE || url.href === `${PAGE}index.html`)) {
    event.respondWith(pageFirstFromNetwork(request));
  } else if (KEPT.has(url.href)) {
    event.respondWith(fromCacheFirst(request));
  }
});

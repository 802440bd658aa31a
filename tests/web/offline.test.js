// The service worker: once the game has loaded it starts without the server, it keeps only the
// build's files (never the game server's answers), and a new build replaces what it kept.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {test} = require("node:test");
const {startServer, launchPhone, poll, waitTouchable, WEB_ROOT} = require("./support.js");

// Waits until the service worker controls the page and has kept every file of its list; the names
// of its caches and the paths kept.
async function waitKept(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 20000});
  return poll(page, async () => {
    const names = await caches.keys();
    if (names.length !== 1) return null;
    const kept = (await (await caches.open(names[0])).keys()).map((request) => new URL(request.url).pathname);
    return kept.length > 5 ? {names, kept} : null;
  });
}

test("with the server stopped the game still starts, from what the service worker kept", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.goto(server.url);
  await waitTouchable(page, "btnPlay");
  const {kept} = await waitKept(page);
  const served = fs
    .readdirSync(WEB_ROOT)
    .filter((name) => !name.endsWith(".gz") && name !== "index.html" && name !== "sw.js");
  assert.deepEqual(
    kept
      .filter((file) => file !== "/")
      .map((file) => file.slice(1))
      .sort(),
    served.sort(),
  );
  assert.ok(kept.includes("/"), "the page itself");
  assert.ok(!kept.some((file) => file.includes("/api/")), "no answer of the game server is kept");

  await server.stop();
  await page.reload();
  await waitTouchable(page, "btnPlay");
});

test("a new build replaces the files the service worker kept", async (t) => {
  // A copy of the site whose build the test changes under the running server.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "zentavo-web-root-"));
  t.after(() => fs.rmSync(root, {recursive: true, force: true}));
  fs.cpSync(WEB_ROOT, root, {recursive: true});
  const server = await startServer(t, root);
  const {page} = await launchPhone(t);
  await page.goto(server.url);
  await waitTouchable(page, "btnPlay");
  const before = await waitKept(page);

  const worker = path.join(root, "sw.js");
  fs.rmSync(`${worker}.gz`, {force: true});
  fs.writeFileSync(
    worker,
    fs.readFileSync(worker, "utf8").replace(/const VERSION = "([0-9a-f]+)"/, 'const VERSION = "$1next"'),
  );
  await page.reload();
  await waitTouchable(page, "btnPlay");
  const after = await poll(
    page,
    async (old) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] !== old ? names : null;
    },
    before.names[0],
  );
  assert.deepEqual(after, [`${before.names[0]}next`]);
});

// The page on a phone: it loads to the game's main page, behaves as an app (no scrolling, zooming or
// selecting, installable), and says so plainly when the browser cannot run the game or a file does
// not come.
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {startServer, launchPhone, waitTouchable, PHONE} = require("./support.js");

test("the page loads on a phone and shows the main page, full screen and held still", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.goto(server.url);
  const play = await waitTouchable(page, "btnPlay");
  assert.ok(play.width > 0 && play.height > 0);

  const look = await page.evaluate(() => {
    const canvas = document.getElementById("canvas").getBoundingClientRect();
    const style = getComputedStyle(document.body);
    return {
      loadingGone: document.getElementById("loading").classList.contains("done"),
      scrolls:
        document.scrollingElement.scrollHeight > innerHeight ||
        document.scrollingElement.scrollWidth > innerWidth,
      touchAction: style.touchAction,
      userSelect: style.userSelect || style.webkitUserSelect,
      viewport: document.querySelector("meta[name=viewport]").content,
      theme: document.querySelector("meta[name=theme-color]").content,
      canvas: {left: canvas.left, top: canvas.top, width: canvas.width, height: canvas.height},
      fonts: [...document.fonts]
        .filter((face) => face.family.replace(/"/g, "") === "ZentavoText")
        .map((face) => `${face.weight}:${face.status}`)
        .sort(),
    };
  });
  assert.ok(look.loadingGone, "the loading screen gave way to the game");
  assert.equal(look.scrolls, false);
  assert.equal(look.touchAction, "none");
  assert.equal(look.userSelect, "none");
  assert.match(look.viewport, /user-scalable=no/);
  assert.equal(look.theme, "#0f2a3d");
  assert.deepEqual(look.fonts, ["400:loaded", "700:loaded"], "both faces were in before the game started");
  // The portrait design fills the phone's width, centred in its height.
  assert.equal(look.canvas.width, PHONE.viewport.width);
  assert.ok(Math.abs(look.canvas.height - (PHONE.viewport.width * 16) / 9) < 1);
  assert.ok(Math.abs(look.canvas.top * 2 + look.canvas.height - PHONE.viewport.height) < 1);
});

test("the loading screen stands in the game's look until the game draws, its bar filling", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route(/zentavo\.[0-9a-f]+\.data$/, async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById("loading-logo").complete);
  const waiting = await page.evaluate(() => ({
    shown: !document.getElementById("loading").classList.contains("done"),
    logo: document.getElementById("loading-logo").naturalWidth,
    title: document.getElementById("loading-title").textContent,
    background: getComputedStyle(document.getElementById("loading")).backgroundImage,
    bar: document.getElementById("loading-fill").style.width,
  }));
  assert.ok(waiting.shown);
  assert.ok(waiting.logo > 0, "the logo of the game's loading page");
  assert.equal(waiting.title, "Zentavo");
  assert.match(waiting.background, /rgb\(15, 42, 61\).*rgb\(23, 74, 99\)/);
  assert.notEqual(waiting.bar, "100%", "the data file has not come");
  release();
  await waitTouchable(page, "btnPlay");
  assert.equal(await page.evaluate(() => document.getElementById("loading-fill").style.width), "100%");
});

test("on a wide window the game stands letterboxed in the middle", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.setViewportSize({width: 1280, height: 720});
  await page.goto(server.url);
  await waitTouchable(page, "btnPlay");
  const canvas = await page.evaluate(() =>
    document.getElementById("canvas").getBoundingClientRect().toJSON(),
  );
  assert.equal(canvas.height, 720);
  assert.ok(Math.abs(canvas.width - (720 * 9) / 16) < 1);
  assert.ok(Math.abs(canvas.left * 2 + canvas.width - 1280) < 1);
});

test("the manifest makes the game an app of its own, upright, with its icons", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.goto(server.url);
  const manifestUrl = new URL(await page.getAttribute("link[rel=manifest]", "href"), server.url);
  const manifest = await (await fetch(manifestUrl)).json();
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  assert.equal(manifest.start_url, "./");
  assert.deepEqual(
    manifest.icons.map((icon) => icon.sizes),
    ["192x192", "512x512"],
  );
  for (const icon of manifest.icons) {
    const answer = await fetch(new URL(icon.src, manifestUrl));
    assert.equal(answer.headers.get("content-type"), "image/png");
    const png = Buffer.from(await answer.arrayBuffer());
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.equal(`${width}x${height}`, icon.sizes);
  }
  const touchIcon = await fetch(
    new URL(await page.getAttribute("link[rel=apple-touch-icon]", "href"), server.url),
  );
  assert.equal(touchIcon.status, 200);
});

test("a browser without WebAssembly is told so instead of a blank page", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.addInitScript(() => delete globalThis.WebAssembly);
  await page.goto(server.url);
  await page.waitForSelector("#loading-message:not([hidden])");
  assert.match(await page.textContent("#loading-message"), /WebAssembly/);
  assert.equal(await page.isVisible("#loading-retry"), true);
});

test("a program file that does not come ends the loading screen with a message and a reload button", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.route(/zentavo\.[0-9a-f]+\.wasm$/, (route) => route.abort("connectionrefused"));
  await page.goto(server.url);
  await page.waitForSelector("#loading-message:not([hidden])", {timeout: 20000});
  assert.match(await page.textContent("#loading-message"), /reload/i);
  assert.equal(await page.isVisible("#loading-retry"), true);
  assert.equal(
    await page.evaluate(() => document.getElementById("loading").classList.contains("done")),
    false,
  );
});

test("the program's files come gzip-compressed under names that change with their content", async (t) => {
  const server = await startServer(t);
  const index = await (await fetch(server.url)).text();
  const files = JSON.parse(/window\.zentavoFiles = (\{[^}]*\})/.exec(index)[1].replace(/(\w+):/g, '"$1":'));
  const types = {js: "text/javascript", wasm: "application/wasm", data: "application/octet-stream"};
  for (const [kind, type] of Object.entries(types)) {
    assert.match(files[kind], new RegExp(`^zentavo\\.[0-9a-f]{12}\\.${kind}$`));
    const answer = await fetch(new URL(files[kind], server.url), {headers: {"Accept-Encoding": "gzip"}});
    assert.equal(answer.status, 200, files[kind]);
    assert.equal(answer.headers.get("content-encoding"), "gzip", files[kind]);
    assert.equal(answer.headers.get("content-type"), type, files[kind]);
  }
});

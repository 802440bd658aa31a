// The page on a phone: it loads to the game's main page, behaves as an app (no scrolling, zooming or
// selecting, installable), and says so plainly when the browser cannot run the game or a file does
// not come.
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {startServer, launchPhone, find, poll, waitTouchable, PHONE} = require("./support.js");

test("the page loads on a phone and shows the main page, full screen and held still", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  // A clean first visit has nothing to warn about.
  const warnings = [];
  page.on("console", (message) => {
    if (message.type() === "warning" || message.type() === "error") warnings.push(message.text());
  });
  await page.goto(server.url);
  const play = await waitTouchable(page, "btnPlay");
  assert.ok(play.width > 0 && play.height > 0);
  // Past the clips' loading, which comes after the start.
  await poll(page, () => (Module.zentavoAudio.loaded ? true : null));
  assert.deepEqual(warnings, []);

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
      // The Latin faces are the ones that hold the space; the other scripts' faces stay unloaded.
      fonts: [...document.fonts]
        .filter((face) => face.family.replace(/"/g, "") === "ZentavoText")
        .map(
          (face) =>
            `${/^U\+20\b/i.test(face.unicodeRange) ? "latin" : "other"}:${face.weight}:${face.status}`,
        )
        .sort(),
      lang: document.documentElement.lang,
    };
  });
  assert.ok(look.loadingGone, "the loading screen gave way to the game");
  assert.equal(look.scrolls, false);
  assert.equal(look.touchAction, "none");
  assert.equal(look.userSelect, "none");
  assert.match(look.viewport, /user-scalable=no/);
  assert.equal(look.theme, "#0f2a3d");
  assert.deepEqual(
    look.fonts.filter((face) => face.startsWith("latin:")),
    ["latin:400:loaded", "latin:700:loaded"],
    "both faces were in before the game started",
  );
  assert.ok(look.fonts.filter((face) => face.startsWith("other:")).length >= 2, look.fonts.join(" "));
  assert.ok(
    look.fonts.filter((face) => face.startsWith("other:")).every((face) => face.endsWith(":unloaded")),
    `an English page fetches no other script's faces: ${look.fonts.join(" ")}`,
  );
  assert.equal(look.lang, "en");
  // The canvas covers the phone's screen, which is taller than 9:16.
  assert.deepEqual(look.canvas, {
    left: 0,
    top: 0,
    width: PHONE.viewport.width,
    height: PHONE.viewport.height,
  });
});

test("a browser in Japanese gets the page's lang and the CJK faces before the game starts", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t, {locale: "ja-JP"});
  await page.goto(server.url);
  await waitTouchable(page, "btnPlay");
  const look = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    loaded: [...document.fonts]
      .filter((face) => face.status === "loaded" && face.family.replace(/"/g, "") === "ZentavoText")
      .map((face) =>
        /^U\+20\b/i.test(face.unicodeRange)
          ? "latin"
          : /U\+3042\b/i.test(face.unicodeRange)
            ? "kana"
            : "other",
      )
      .sort(),
  }));
  assert.deepEqual(look, {lang: "ja", loaded: ["kana", "kana", "latin", "latin"]});
});

test("a dense phone screen gets a backing store of two device pixels a CSS pixel", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t, {deviceScaleFactor: 3});
  await page.goto(server.url);
  await waitTouchable(page, "btnPlay");
  const store = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return {css: canvas.getBoundingClientRect().width, pixels: canvas.width, density: devicePixelRatio};
  });
  assert.equal(store.density, 3);
  assert.ok(Math.abs(store.pixels - 2 * store.css) <= 1, JSON.stringify(store));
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

test("on a wide window the game stands in a 9:16 column in the middle, its background to the edges", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.setViewportSize({width: 1280, height: 720});
  await page.goto(server.url);
  const play = await waitTouchable(page, "btnPlay");
  const canvas = await page.evaluate(() =>
    document.getElementById("canvas").getBoundingClientRect().toJSON(),
  );
  assert.deepEqual([canvas.left, canvas.top, canvas.width, canvas.height], [0, 0, 1280, 720]);
  const bg = await find(page, "bg");
  assert.ok(
    Math.abs(bg.x) < 1 && Math.abs(bg.width - 1280) < 1 && Math.abs(bg.height - 720) < 1,
    JSON.stringify(bg),
  );
  const column = (720 * 9) / 16;
  assert.ok(Math.abs(play.x * 2 + play.width - 1280) < 1, "the play button is in the middle");
  const bar = await find(page, "tabBar");
  assert.ok(
    Math.abs(bar.width - column) < 1 && Math.abs(bar.x * 2 + bar.width - 1280) < 1,
    JSON.stringify(bar),
  );
});

// The alpha of a picture's top left pixel, as the page decodes it.
function cornerAlpha(page, url) {
  return page.evaluate(async (url) => {
    const bitmap = await createImageBitmap(await (await fetch(url)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, 1, 1).data[3];
  }, url);
}

test("the manifest makes the game an app of its own, upright, with its icons", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.goto(server.url);
  const manifestUrl = new URL(await page.getAttribute("link[rel=manifest]", "href"), server.url);
  const manifest = await (await fetch(manifestUrl)).json();
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  assert.equal(manifest.start_url, "./");
  assert.equal(manifest.id, "./");
  assert.ok(manifest.description.length > 20, manifest.description);
  assert.deepEqual(
    manifest.icons.filter((icon) => icon.purpose === "any").map((icon) => icon.sizes),
    ["192x192", "512x512"],
  );
  assert.deepEqual(
    manifest.icons.filter((icon) => icon.purpose === "maskable").map((icon) => icon.sizes),
    ["512x512"],
  );
  assert.deepEqual(
    manifest.screenshots.map((shot) => shot.form_factor),
    ["narrow"],
  );
  for (const icon of [...manifest.icons, ...manifest.screenshots]) {
    const answer = await fetch(new URL(icon.src, manifestUrl));
    assert.equal(answer.headers.get("content-type"), "image/png");
    const png = Buffer.from(await answer.arrayBuffer());
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.equal(`${width}x${height}`, icon.sizes);
    // A maskable icon fills its square: its corners are not transparent.
    if (icon.purpose === "maskable") assert.notEqual(await cornerAlpha(page, answer.url), 0);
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
  const files = JSON.parse(/window\.zentavoFiles = (.*);$/m.exec(index)[1]);
  const types = {js: "text/javascript", wasm: "application/wasm", data: "application/octet-stream"};
  for (const [kind, type] of Object.entries(types)) {
    assert.match(files[kind], new RegExp(`^zentavo\\.[0-9a-f]{12}\\.${kind}$`));
    const answer = await fetch(new URL(files[kind], server.url), {headers: {"Accept-Encoding": "gzip"}});
    assert.equal(answer.status, 200, files[kind]);
    assert.equal(answer.headers.get("content-encoding"), "gzip", files[kind]);
    assert.equal(answer.headers.get("content-type"), type, files[kind]);
  }
});

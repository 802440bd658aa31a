// What the browser tests share: a zentavo-server of their own on 127.0.0.1 serving the web build (and
// players seeded on it with signed requests), a browser as a phone (touch, a small portrait screen, a
// dense display), and the game's test hooks (Module.zentavoFind, Module.zentavoBoard; web/page.js) to
// find things on the canvas.
//
// The browser is Debian's Chromium or Firefox ESR, as ZENTAVO_BROWSER says ("chromium" unless told;
// scripts/test-web.sh runs the tests in both). Each has a driver (driver-chromium.js,
// driver-firefox.js) that launches it as a phone and puts a finger on its page. A test uses of the page
// only what both drivers' pages have: goto, reload, evaluate, waitForFunction, waitForSelector,
// waitForTimeout, addInitScript, route (and the context's), on("console" | "pageerror" | "request"),
// click, getAttribute, textContent, isVisible, screenshot ({clip}), setViewportSize, keyboard (press, type, insertText),
// mouse.click, touchscreen.tap, bringToFront, close, and the context's newPage; a test that needs more
// of Chromium begins with `skipOutsideChromium(t, why)`.
"use strict";
const assert = require("node:assert/strict");
const childProcess = require("node:child_process");
const crypto = require("node:crypto");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");

const BROWSER = process.env.ZENTAVO_BROWSER || "chromium";
const DRIVERS = {chromium: "./driver-chromium.js", firefox: "./driver-firefox.js"};
assert.ok(BROWSER in DRIVERS, `ZENTAVO_BROWSER is ${BROWSER}, not one of ${Object.keys(DRIVERS).join(", ")}`);
const driver = require(DRIVERS[BROWSER]);

// For a test that needs what only Chromium has: in another browser it marks the test `t` skipped, with
// the reason, and is true (the test then returns at once).
function skipOutsideChromium(t, why) {
  if (BROWSER === "chromium") return false;
  t.skip(`Chromium only: ${why}`);
  return true;
}

const ROOT = path.resolve(__dirname, "../..");
// The site the web build put together (scripts/build-web.sh) and the server that serves it.
const WEB_ROOT = process.env.ZENTAVO_WEB_ROOT || path.join(ROOT, "build-web/site");
const SERVER = process.env.ZENTAVO_SERVER || path.join(ROOT, "build/server/zentavo-server");
// The game signs its requests with the key of its packaged deployment settings.
const KEY = JSON.parse(
  fs.readFileSync(path.join(ROOT, "assets/Config/Deployment.json"), "utf8"),
).productionServerKey;
// A phone held upright: the CSS size of a common 6.1" screen at two device pixels per CSS pixel.
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

function temporaryFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// zentavo-server on 127.0.0.1 with a fresh data folder and the web root (the build's site unless
// told); `stop()` ends it before the test does.
async function startServer(t, webRoot = WEB_ROOT) {
  const dataDir = temporaryFolder("zentavo-web-server-");
  const port = await freePort();
  const url = `http://127.0.0.1:${port}/`;
  let log = "";
  const server = childProcess.spawn(
    SERVER,
    [
      "--listen",
      `127.0.0.1:${port}`,
      "--db",
      `sqlite:${dataDir}/zentavo-server.db`,
      "--web-root",
      webRoot,
      "--no-access-log",
    ],
    {env: {...process.env, ZENTAVO_SERVER_KEY: KEY}, stdio: ["ignore", "pipe", "pipe"]},
  );
  server.stdout.on("data", (chunk) => (log += chunk));
  server.stderr.on("data", (chunk) => (log += chunk));
  const stop = async () => {
    if (server.exitCode !== null || server.signalCode !== null) return;
    const ended = new Promise((resolve) => server.once("exit", resolve));
    server.kill("SIGTERM");
    await ended;
  };
  t.after(async () => {
    await stop();
    fs.rmSync(dataDir, {recursive: true, force: true});
  });
  for (let i = 0; i < 100 && server.exitCode === null; ++i) {
    try {
      if ((await fetch(`${url}health`)).ok) return {url, stop};
    } catch {
      // not listening yet
    }
    await sleep(50);
  }
  throw new Error(`zentavo-server did not start:\n${log}`);
}

// A request to the server signed as the game signs it: MD5 of "device:key[:body]", upper case.
async function signed(server, endpoint, device, body) {
  const input = body === undefined ? `${device}:${KEY}` : `${device}:${KEY}:${body}`;
  const answer = await fetch(new URL(`api/${endpoint}`, server.url), {
    method: body === undefined ? "GET" : "POST",
    headers: {
      "Device-Token": device,
      "Bundle-Identifier": "com.kestrune.zentavo",
      "App-ver": "1.0.0",
      "Api-Signature": crypto.createHash("md5").update(input).digest("hex").toUpperCase(),
    },
    body,
  });
  assert.equal(answer.status, 200, `${endpoint} for ${device}`);
  return answer.json();
}

// The upload record as the game writes it, with `stars` per open level (the last one not yet won).
function uploadBody(stars, name, starReward = 0) {
  return JSON.stringify({
    uuid: 0,
    stagesInfoStatus: "update",
    name,
    rename: 0,
    coin: 0,
    stage: stars.length,
    items: [3, 0, 0],
    signDay: 1,
    signTime: 1704067300,
    levelReward: 10,
    starReward,
    starSchedule: 0,
    is_get_rank: 0,
    background: 0,
    backgourndList: [0],
    onlyGold: false,
    stagesInfo: stars.map((star, k) => [k, star, 0, star, 1704070000]),
  });
}

// A player past the ranking's entry level, with `levels` more won in the running period: one or more
// make it join the ranking.
async function seedPlayer(server, device, name, levels) {
  const entry = [...Array(12).fill(3), 0];
  assert.equal((await signed(server, "uploadData", device, uploadBody(entry, name))).code, 200);
  const more = [...Array(12 + levels).fill(3), 0];
  assert.equal((await signed(server, "uploadData", device, uploadBody(more, name, 3 * levels))).code, 200);
}

// The browser as a phone (or another screen: `screen` overrides the phone's options), with a fresh
// profile that lasts for the test.
async function launchPhone(t, screen = {}) {
  const profile = temporaryFolder("zentavo-web-profile-");
  const {context, page, close} = await driver.launch(profile, {...PHONE, ...screen});
  t.after(async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  });
  page.on("pageerror", (error) => t.diagnostic(`page error: ${error.message}`));
  return {context, page};
}

// The UI object that a player sees first under that name ("btnPlay", "btnPlay/title"), or null.
function find(page, name) {
  return page.evaluate((name) => window.Module.zentavoFind(name), name);
}

// Waits until the object is shown, takes touches and is not greyed out; its box in CSS pixels.
async function waitTouchable(page, name, timeout = 30000) {
  const handle = await page.waitForFunction(
    (name) => {
      const found = window.Module.zentavoFind(name);
      return found && found.shown && found.touchable && found.enabled ? found : null;
    },
    name,
    {polling: "raf", timeout},
  );
  return handle.jsonValue();
}

// Waits until no object of that name is shown (a window has closed).
async function waitGone(page, name, timeout = 30000) {
  await page.waitForFunction(
    (name) => {
      const found = window.Module.zentavoFind(name);
      return found === null || !found.shown;
    },
    name,
    {polling: "raf", timeout},
  );
}

// Waits until the text object shows `text`.
async function waitText(page, name, text, timeout = 30000) {
  await page.waitForFunction(
    ([name, text]) => {
      const found = window.Module.zentavoFind(name);
      return found && found.shown && found.text === text;
    },
    [name, text],
    {polling: "raf", timeout},
  );
}

// Evaluates `check(arg)` in the page (it may be async) every 100 ms until it gives something other than
// null; that value.
async function poll(page, check, arg, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(check, arg);
    if (value !== null && value !== undefined) return value;
    if (Date.now() > end) throw new Error(`still null after ${timeout} ms: ${check}`);
    await sleep(100);
  }
}

const nextFrame = (page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

// A finger's tap at the centre of the object, once it takes touches.
async function tap(page, name) {
  const box = await waitTouchable(page, name);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// One finger on the page's touch screen (CSS pixels); each step waits a frame.
async function finger(page) {
  const touch = await driver.finger(page);
  const step = (act) => async (at) => {
    await act(at);
    await nextFrame(page);
  };
  return {down: step(touch.down), move: step(touch.move), up: step(touch.up)};
}

// A finger pressed at `from`, moved to `to` over `steps` frames and lifted there.
async function drag(page, from, to, steps = 8) {
  const touch = await finger(page);
  await touch.down(from);
  for (let i = 1; i <= steps; ++i) {
    await touch.move([from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]);
  }
  await touch.up();
}

// A returning player's start shows the day's reward window first: it is closed as a player would.
async function closeDailyReward(page) {
  await waitTouchable(page, "btnReward");
  await tap(page, "closeBtn");
  await waitGone(page, "btnReward");
}

// From the main page: starts the newest level with the play button and wins it with touch drags of
// a shortest solution; returns the moves made.
async function winNewestLevel(page) {
  await tap(page, "btnPlay");
  const board = await page.waitForFunction(() => Module.zentavoBoard(), null, {
    polling: "raf",
    timeout: 20000,
  });
  const solution = await board.jsonValue();
  for (const move of solution) {
    await drag(page, move.from, move.to);
    // The block glides into place before the next one is taken.
    for (let i = 0; i < 20; ++i) await nextFrame(page);
  }
  return solution;
}

module.exports = {
  skipOutsideChromium,
  startServer,
  signed,
  seedPlayer,
  launchPhone,
  poll,
  find,
  waitTouchable,
  waitGone,
  waitText,
  tap,
  closeDailyReward,
  finger,
  nextFrame,
  winNewestLevel,
  WEB_ROOT,
  KEY,
  PHONE,
};

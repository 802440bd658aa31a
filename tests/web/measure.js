// Measures the browser version on this machine as a phone: the time from navigation to a finger's tap
// on Play having opened level 1 (a first visit and a repeat visit, whose daily window the finger
// closes first), on loopback, on a network like 3G, with the CPU slowed four times and with both; what
// a first visit downloads; the main thread's work on an idle game screen; the frame interval while a
// block is dragged with the CPU slowed four times. `--base SITE` measures a second site (an older
// build) beside it, run for run. `--runs N` (5) visits per figure, `--screenshot FILE` saves the game
// screen of level 1. Not a test: timings vary with the machine. Run it through scripts/measure-web.sh.
"use strict";
const path = require("node:path");
const {startServer, launchPhone, finger, nextFrame, find, WEB_ROOT} = require("./support.js");

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
}
const RUNS = Number(option("--runs", "5"));
const SCREENSHOT = option("--screenshot", null);
const BASE = option("--base", null);

// 3G as the network panels of browsers have it: 1.6 Mbit/s down, 750 kbit/s up, 150 ms latency.
const CONDITIONS = [
  {name: "loopback", network: null, cpu: 1},
  {name: "3G", network: {latency: 150, downloadThroughput: 200000, uploadThroughput: 93750}, cpu: 1},
  {name: "CPU 4x", network: null, cpu: 4},
  {name: "3G + CPU 4x", network: {latency: 150, downloadThroughput: 200000, uploadThroughput: 93750}, cpu: 4},
];

// The cleanups that node:test's `t.after` would run, for the support functions.
function scope() {
  const cleanups = [];
  return {
    after: (cleanup) => cleanups.push(cleanup),
    diagnostic: () => {},
    close: async () => {
      for (const cleanup of cleanups.reverse()) await cleanup();
    },
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function throttle(page, condition) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  if (condition.network) {
    await cdp.send("Network.emulateNetworkConditions", {offline: false, ...condition.network});
  }
  if (condition.cpu > 1) await cdp.send("Emulation.setCPUThrottlingRate", {rate: condition.cpu});
  return cdp;
}

const centre = (box) => [box.x + box.width / 2, box.y + box.height / 2];

async function touchable(page, name) {
  const found = await find(page, name).catch(() => null);
  return found && found.shown && found.touchable && found.enabled ? found : null;
}

// Navigates and plays as a finger would: closes a window that comes first (the daily reward), taps
// Play once it shows, and taps again if the tap opened nothing. Milliseconds from the navigation to the
// first frame with level 1's board, and to the program's main().
async function untilLevelOpen(page, url) {
  await page.goto(url);
  const end = Date.now() + 120000;
  let tapped = 0;
  let tap = null;
  while (Date.now() < end) {
    const open = await page.evaluate(() => (window.Module?.zentavoBoard?.() ? performance.now() : null));
    if (open !== null) {
      const main = await page.evaluate(() => performance.getEntriesByName("zentavo-main")[0]?.startTime);
      return {open, main, tap};
    }
    const close = await touchable(page, "closeBtn");
    const play = close ? null : await touchable(page, "btnPlay");
    if (close || (play && Date.now() - tapped > 1000)) {
      await page.touchscreen.tap(...centre(close || play));
      if (play) {
        tapped = Date.now();
        tap = await page.evaluate(() => performance.now());
      }
    } else {
      await sleep(20);
    }
  }
  throw new Error("level 1 never opened");
}

// Waits until the page has asked for nothing for two seconds (at most 30 s).
async function settled(requests) {
  const end = Date.now() + 30000;
  let last = requests.count;
  let quietSince = Date.now();
  while (Date.now() < end && Date.now() - quietSince < 2000) {
    await sleep(100);
    if (requests.count !== last || requests.pending > 0) {
      last = requests.count;
      quietSince = Date.now();
    }
  }
}

// What a first visit downloads, as sent, headers included: everything the page fetches until it has
// asked for nothing for two seconds, ten seconds on at the earliest (the sound clips come after the
// start). Without the service worker, whose fetches would not show as the page's: it fetches again
// only what the browser's cache holds already.
async function firstDownload(server) {
  const visit = scope();
  try {
    const {page} = await launchPhone(visit, {serviceWorkers: "block"});
    const cdp = await throttle(page, CONDITIONS[0]);
    const requests = {count: 0, pending: 0, bytes: 0};
    cdp.on("Network.requestWillBeSent", () => (++requests.count, ++requests.pending));
    cdp.on(
      "Network.loadingFinished",
      (event) => (--requests.pending, (requests.bytes += event.encodedDataLength)),
    );
    cdp.on("Network.loadingFailed", () => --requests.pending);
    const start = Date.now();
    await untilLevelOpen(page, server.url);
    await sleep(Math.max(0, 10000 - (Date.now() - start)));
    await settled(requests);
    return requests.bytes;
  } finally {
    await visit.close();
  }
}

// One fresh phone: a first visit, the service worker, a repeat visit.
async function visits(server, condition) {
  const visit = scope();
  try {
    const {page} = await launchPhone(visit);
    const cdp = await throttle(page, condition);
    const requests = {count: 0, pending: 0, bytes: 0};
    cdp.on("Network.requestWillBeSent", () => (++requests.count, ++requests.pending));
    cdp.on(
      "Network.loadingFinished",
      (event) => (--requests.pending, (requests.bytes += event.encodedDataLength)),
    );
    cdp.on("Network.loadingFailed", () => --requests.pending);
    const first = await untilLevelOpen(page, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
    const again = await untilLevelOpen(page, server.url);
    return {first, again};
  } finally {
    await visit.close();
  }
}

// Main-thread work (CDP's TaskDuration) in ten seconds on level 1's screen with no finger on it.
async function idleWork(page, cdp) {
  await cdp.send("Performance.enable");
  const task = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await task();
  await sleep(10000);
  return (await task()) - before;
}

// A finger holds the first block of the solution and moves it 20 CSS pixels (a third of a cell) to and
// fro along its way, one move a frame; the intervals between the page's animation frames meanwhile.
async function dragFrames(page, cdp) {
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: 4});
  const moves = await page.evaluate(() => Module.zentavoBoard());
  const {from, to} = moves[0];
  const length = Math.max(1, Math.hypot(to[0] - from[0], to[1] - from[1]));
  const reach = [((to[0] - from[0]) / length) * 20, ((to[1] - from[1]) / length) * 20];
  const touch = await finger(page);
  await touch.down(from);
  await page.evaluate(() => {
    window.measuredFrames = [];
    const frame = (time) => {
      if (!window.measuredFrames) return;
      window.measuredFrames.push(time);
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  for (let i = 0; i < 240; ++i) {
    const t = Math.sin(i / 10);
    await touch.move([from[0] + reach[0] * t, from[1] + reach[1] * t]);
  }
  const times = await page.evaluate(() => {
    const times = window.measuredFrames;
    window.measuredFrames = null;
    return times;
  });
  await touch.up();
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: 1});
  return times.slice(1).map((time, i) => time - times[i]);
}

async function gameScreen(server) {
  const visit = scope();
  try {
    const {page} = await launchPhone(visit);
    const cdp = await throttle(page, CONDITIONS[0]);
    await untilLevelOpen(page, server.url);
    for (let i = 0; i < 60; ++i) await nextFrame(page);
    if (SCREENSHOT) await page.screenshot({path: SCREENSHOT});
    const idle = await idleWork(page, cdp);
    const intervals = await dragFrames(page, cdp);
    return {idle, intervals};
  } finally {
    await visit.close();
  }
}

async function main() {
  const run = scope();
  try {
    const sites = [{name: "this build", root: WEB_ROOT}];
    if (BASE) sites.push({name: `base (${path.basename(path.resolve(BASE))})`, root: path.resolve(BASE)});
    for (const site of sites) site.server = await startServer(run, site.root);
    const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
    const results = new Map(sites.map((site) => [site, {}]));
    for (const condition of CONDITIONS) {
      for (const site of sites) results.get(site)[condition.name] = [];
      // The sites take turns, so that the machine's load falls on both alike.
      for (let i = 0; i < RUNS; ++i) {
        for (const site of sites)
          results.get(site)[condition.name].push(await visits(site.server, condition));
      }
      for (const site of sites) {
        const runs = results.get(site)[condition.name];
        console.log(
          `${condition.name}, ${site.name}: level 1 open after a tap on Play, first visit ` +
            `${s(median(runs.map((r) => r.first.open)))} (main() at ${s(median(runs.map((r) => r.first.main)))}, ` +
            `the tap at ${s(median(runs.map((r) => r.first.tap)))}), ` +
            `repeat visit ${s(median(runs.map((r) => r.again.open)))}; ` +
            `first visits ${runs.map((r) => s(r.first.open)).join(", ")}; repeat ${runs.map((r) => s(r.again.open)).join(", ")}`,
        );
      }
    }
    for (const site of sites) {
      const bytes = await firstDownload(site.server);
      console.log(
        `${site.name}: a first visit downloads ${(bytes / 1e6).toFixed(2)} MB (as sent, headers included)`,
      );
    }
    for (const site of sites) {
      const screens = [];
      for (let i = 0; i < Math.min(RUNS, 3); ++i) screens.push(await gameScreen(site.server));
      const idle = median(screens.map((screen) => screen.idle));
      const intervals = screens.flatMap((screen) => screen.intervals);
      console.log(
        `${site.name}: idle level 1, main-thread work in 10 s ${s(idle * 1000)}; ` +
          `dragging at CPU 4x, frame interval median ${median(intervals).toFixed(1)} ms, ` +
          `95th percentile ${percentile(intervals, 0.95).toFixed(1)} ms (${intervals.length} frames of ${screens.length} drags)`,
      );
    }
  } finally {
    await run.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

// Measures the browser version on this machine and prints the figures the README quotes: the time
// from navigation to a touchable main page on loopback (a first visit and a visit with the service
// worker's files), the frame time while a block is dragged, and what a first visit downloads as the
// server sends it. With --screenshot FILE it also saves the game screen of level 1 on the phone.
// Not a test: timings vary with the machine. Run it through scripts/measure-web.sh.
"use strict";
const {startServer, launchPhone, finger, waitTouchable, waitText, tap, nextFrame} = require("./support.js");

const RUNS = 5;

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

// Milliseconds from the start of the navigation to the play button taking touches, and to the start of
// the program's main() (web/page.js marks it).
async function untilTouchable(page, url) {
  await page.goto(url);
  await waitTouchable(page, "btnPlay");
  return page.evaluate(() => ({
    touchable: performance.now(),
    main: performance.getEntriesByName("zentavo-main")[0].startTime,
  }));
}

async function main() {
  const screenshot =
    process.argv.indexOf("--screenshot") > 0 ? process.argv[process.argv.indexOf("--screenshot") + 1] : null;
  const run = scope();
  try {
    const server = await startServer(run);
    const first = [];
    const again = [];
    let downloaded = 0;
    for (let i = 0; i < RUNS; ++i) {
      const visit = scope();
      const {page} = await launchPhone(visit);
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("Network.enable");
      let bytes = 0;
      cdp.on("Network.loadingFinished", (event) => (bytes += event.encodedDataLength));
      first.push(await untilTouchable(page, server.url));
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 20000});
      downloaded = bytes;
      again.push(await untilTouchable(page, server.url));
      await visit.close();
    }

    const visit = scope();
    const {page} = await launchPhone(visit);
    await page.goto(server.url);
    await waitText(page, "btnPlay/title", "Level 1");
    await tap(page, "btnPlay");
    const moves = await (
      await page.waitForFunction(() => Module.zentavoBoard(), null, {polling: "raf"})
    ).jsonValue();
    for (let i = 0; i < 30; ++i) await nextFrame(page);
    if (screenshot) await page.screenshot({path: screenshot});
    // A finger holds the first block of the solution and moves it 20 CSS pixels (a third of a cell)
    // to and fro along its way.
    const {from, to} = moves[0];
    const length = Math.max(1, Math.hypot(to[0] - from[0], to[1] - from[1]));
    const reach = [((to[0] - from[0]) / length) * 20, ((to[1] - from[1]) / length) * 20];
    const touch = await finger(page);
    await touch.down(from);
    await page.evaluate(() => Module.zentavoStats(true));
    for (let i = 0; i < 240; ++i) {
      const t = Math.sin(i / 10);
      await touch.move([from[0] + reach[0] * t, from[1] + reach[1] * t]);
    }
    const stats = await page.evaluate(() => Module.zentavoStats(false));
    await touch.up();
    await visit.close();

    const ms = (value) => `${value.toFixed(0)} ms`;
    const touchable = (visits) => visits.map((visit) => visit.touchable);
    const main = (visits) => visits.map((visit) => visit.main);
    console.log(
      `navigation to a touchable main page (median of ${RUNS}): first visit ${ms(median(touchable(first)))}, ` +
        `again (service worker) ${ms(median(touchable(again)))}`,
    );
    console.log(
      `  of which until main(): first visit ${ms(median(main(first)))}, again ${ms(median(main(again)))}`,
    );
    console.log(
      `  first visits: ${touchable(first).map(ms).join(", ")}; again: ${touchable(again).map(ms).join(", ")}`,
    );
    console.log(
      `frame time while a block is dragged (${stats.runMs.length} frames, ${stats.draws} drawn): ` +
        `median ${median(stats.runMs).toFixed(2)} ms, 95th percentile ${percentile(stats.runMs, 0.95).toFixed(2)} ms, ` +
        `drawing median ${median(stats.drawMs).toFixed(2)} ms`,
    );
    console.log(`a first visit downloaded ${(downloaded / 1e6).toFixed(2)} MB (as sent, headers included)`);
  } finally {
    await run.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

// Where the progress is kept: one tab of the game writes it, a second one reads it without ever
// writing its stale copy back and says so, and a browser that refuses storage is told to the player.
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {
  startServer,
  launchPhone,
  find,
  tap,
  waitGone,
  waitText,
  waitTouchable,
  winNewestLevel,
} = require("./support.js");

// What the page's storage notice shows: {state, text, button} or null while it is hidden.
function notice(page) {
  return page.evaluate(() => {
    const bar = document.getElementById("storage-notice");
    if (bar.hidden) return null;
    const button = document.getElementById("storage-notice-button");
    return {
      state: bar.dataset.state,
      text: document.getElementById("storage-notice-text").textContent,
      button: button.hidden ? null : button.textContent,
    };
  });
}

async function waitNotice(page, state) {
  await page.waitForFunction(
    (state) => {
      const bar = document.getElementById("storage-notice");
      return !bar.hidden && bar.dataset.state === state;
    },
    state,
    {timeout: 20000},
  );
  return notice(page);
}

test("a second tab never writes its stale copy over the first tab's progress, and plays on once that tab has closed", async (t) => {
  const server = await startServer(t);
  const {context, page: first} = await launchPhone(t);
  // Only the browser keeps the progress: the server could give it back otherwise.
  await context.route(/\/api\//, (route) => route.abort("connectionrefused"));
  await first.goto(server.url);
  await waitText(first, "btnPlay/title", "Level 1");
  await winNewestLevel(first);
  await tap(first, "btnContinue");
  await waitText(first, "btnPlay/title", "Level 2");
  assert.equal(await notice(first), null, "the first tab writes, and says nothing");

  const second = await context.newPage();
  await second.goto(server.url);
  await waitTouchable(second, "btnPlay");
  assert.equal((await waitNotice(second, "another-tab")).button, null);
  await waitText(second, "btnPlay/title", "Level 2");

  // The first tab plays on (the star chest's guide is in the way of the play button until its chest
  // has been looked at), and the second, started later on the same day, claims the daily reward on
  // its own copy meanwhile. A tab in the background gets no animation frames, so each is brought to
  // the front to be played.
  await first.bringToFront();
  await tap(first, "btnStarChest");
  await tap(first, "closeBtn");
  await waitGone(first, "closeBtn");
  await winNewestLevel(first);
  await tap(first, "btnContinue");
  await waitText(first, "btnPlay/title", "Level 3");
  const coins = (await find(first, "coinLabe")).text;
  await second.bringToFront();
  await tap(second, "btnReward");
  await waitGone(second, "btnReward");
  // More than the copies' schedule needs to store a change.
  await second.waitForTimeout(1500);

  await first.close();
  const released = await waitNotice(second, "released");
  assert.equal(released.button, "Play here");
  await second.click("#storage-notice-button");
  await waitText(second, "btnPlay/title", "Level 3");
  await waitText(second, "coinLabe", coins);
  assert.equal(await notice(second), null, "the reloaded tab is the one that writes now");
});

test("a browser that refuses storage is told to the player, and the game plays on", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.addInitScript(() => Object.defineProperty(window, "indexedDB", {value: undefined}));
  await page.goto(server.url);
  await waitTouchable(page, "btnPlay");
  const refused = await waitNotice(page, "refused");
  assert.match(refused.text, /keeps no data/);
  await page.click("#storage-notice-button");
  assert.equal(await notice(page), null, "the player can put the notice away");
});

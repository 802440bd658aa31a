// A new player on a phone: level 1 won with touch drags, the game-over window's continue back to the
// main page with level 2 open, and the progress still there after a reload (IndexedDB).
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {
  startServer,
  launchPhone,
  find,
  nextFrame,
  poll,
  tap,
  waitGone,
  waitText,
  waitTouchable,
  winNewestLevel,
} = require("./support.js");

// A new player's level 1 won and continued: the main page offers level 2.
async function winLevelOne(page) {
  await waitText(page, "btnPlay/title", "Level 1");
  await winNewestLevel(page);
  await tap(page, "btnContinue");
  await waitText(page, "btnPlay/title", "Level 2");
}

test("a new player wins level 1 with a touch drag of the goal block and continues to level 2", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.goto(server.url);
  await waitText(page, "btnPlay/title", "Level 1");
  const moves = await winNewestLevel(page);
  assert.ok(moves.length >= 1);
  // The last move takes the goal block out through the exit on the right of its row.
  const last = moves[moves.length - 1];
  assert.ok(Math.abs(last.from[1] - last.to[1]) < 1 && last.to[0] > last.from[0], JSON.stringify(last));

  const window = await waitTouchable(page, "btnContinue");
  assert.ok(window.width > 0);
  await tap(page, "btnContinue");
  await waitText(page, "btnPlay/title", "Level 2");
  await waitTouchable(page, "btnPlay");
  assert.equal((await find(page, "btnContinue"))?.shown ?? false, false, "the game-over window closed");
});

test("a reload keeps the progress", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.goto(server.url);
  await winLevelOne(page);
  // The server would give the progress back too: the reloaded page reaches it no more.
  await page.route(/\/api\//, (route) => route.abort("connectionrefused"));
  await page.reload();
  await waitText(page, "btnPlay/title", "Level 2");
  assert.ok((await page.evaluate(() => indexedDB.databases())).length > 0);
});

// The test hook says an object takes touches only when a finger's press at its centre would reach it:
// at level 2 the star chest's guide masks the main page but for the chest.
test("the play button under the star chest's guide takes no touches until the guide is done", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.goto(server.url);
  await winLevelOne(page);
  await poll(page, () => (Module.zentavoFind("btnPlay").touchable ? null : true));
  const covered = await find(page, "btnPlay");
  assert.equal(covered.shown, true);
  // A finger on Play meanwhile opens no level.
  await page.touchscreen.tap(covered.x + covered.width / 2, covered.y + covered.height / 2);
  for (let i = 0; i < 30; ++i) await nextFrame(page);
  assert.equal(await page.evaluate(() => Module.zentavoBoard()), null);
  await tap(page, "btnStarChest");
  await tap(page, "closeBtn");
  await waitGone(page, "closeBtn");
  await waitTouchable(page, "btnPlay");
});

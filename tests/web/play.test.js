// A new player on a phone: level 1 won with touch drags, the game-over window's continue back to the
// main page with level 2 open, and the progress still there after a reload (IndexedDB).
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {
  startServer,
  launchPhone,
  find,
  tap,
  waitText,
  waitTouchable,
  winNewestLevel,
} = require("./support.js");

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
  await waitText(page, "btnPlay/title", "Level 1");
  await winNewestLevel(page);
  await tap(page, "btnContinue");
  await waitText(page, "btnPlay/title", "Level 2");
  // The server would give the progress back too: the reloaded page reaches it no more.
  await page.route(/\/api\//, (route) => route.abort("connectionrefused"));
  await page.reload();
  await waitText(page, "btnPlay/title", "Level 2");
  assert.ok((await page.evaluate(() => indexedDB.databases())).length > 0);
});

// The ranking and the player name in the browser, against zentavo-server on the page's own origin: a
// player that the server knows gets its progress back, sees the ranking the server keeps and changes
// its name there.
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {
  closeDailyReward,
  startServer,
  launchPhone,
  nextFrame,
  seedPlayer,
  signed,
  tap,
  waitGone,
  waitText,
  waitTouchable,
} = require("./support.js");

const DEVICE = "web-ranking-device";

test("a known player gets its progress back, sees the server's ranking and changes its name", async (t) => {
  const server = await startServer(t);
  await seedPlayer(server, DEVICE, "Seeded", 1);
  await seedPlayer(server, "web-rival-device", "Rival", 5);
  const {page} = await launchPhone(t);
  await page.addInitScript((device) => localStorage.setItem("zentavo.deviceId", device), DEVICE);
  await page.goto(server.url);
  await waitText(page, "btnPlay/title", "Level 14");
  await waitText(page, "nameLabe", "Seeded");
  await closeDailyReward(page);

  await tap(page, "btnRank");
  await waitTouchable(page, "closeBtn");
  await waitText(page, "list/nameLabel", "Rival");
  await tap(page, "closeBtn");

  await waitGone(page, "closeBtn");
  await tap(page, "btnEdit");
  await tap(page, "nameInput");
  // The program takes the frame's keys before its touches: the tap gives the field the keyboard
  // first.
  for (let i = 0; i < 5; ++i) await nextFrame(page);
  await page.keyboard.type("Zed_01");
  await tap(page, "btnOk");
  await waitText(page, "nameLabel", "Zed_01");
  await tap(page, "btnOk");
  await waitText(page, "nameLabe", "Zed_01");
  const stored = await signed(server, "uploadData", DEVICE, " ");
  assert.equal(stored.data.name, "Zed_01");
});

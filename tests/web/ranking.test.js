// The ranking and the player name in the browser, against zentavo-server on the page's own origin: a
// player that the server knows gets its progress back, sees the ranking the server keeps and changes
// its name there.
"use strict";
const assert = require("node:assert/strict");
const crypto = require("node:crypto");
const {test} = require("node:test");
const {startServer, launchPhone, nextFrame, tap, waitGone, waitText, waitTouchable, KEY} = require("./support.js");

const DEVICE = "web-ranking-device";

// A request to the server signed as the game signs it: MD5 of "device:key[:body]", upper case.
async function signed(server, endpoint, device, body) {
  const input = body === undefined ? `${device}:${KEY}` : `${device}:${KEY}:${body}`;
  const answer = await fetch(new URL(`api/${endpoint}`, server.url), {
    method: body === undefined ? "GET" : "POST",
    headers: {"Device-Token": device, "Bundle-Identifier": "com.kestrune.zentavo", "App-ver": "1.0.0",
         "Api-Signature": crypto.createHash("md5").update(input).digest("hex").toUpperCase()},
    body,
  });
  assert.equal(answer.status, 200, `${endpoint} for ${device}`);
  return answer.json();
}

// The upload record as the game writes it, with `stars` per open level (the last one not yet won).
function uploadBody(stars, name, starReward = 0) {
  return JSON.stringify({
    uuid: 0, stagesInfoStatus: "update", name, rename: 0, coin: 0, stage: stars.length, items: [3, 0, 0],
    signDay: 1, signTime: 1704067300, levelReward: 10, starReward, starSchedule: 0, is_get_rank: 0,
    background: 0, backgourndList: [0], onlyGold: false,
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

test("a known player gets its progress back, sees the server's ranking and changes its name", async (t) => {
  const server = await startServer(t);
  await seedPlayer(server, DEVICE, "Seeded", 1);
  await seedPlayer(server, "web-rival-device", "Rival", 5);
  const {page} = await launchPhone(t);
  await page.addInitScript((device) => localStorage.setItem("zentavo.deviceId", device), DEVICE);
  await page.goto(server.url);
  await waitText(page, "btnPlay/title", "Level 14");
  await waitText(page, "nameLabe", "Seeded");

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

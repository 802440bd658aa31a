// What an idle screen costs the page, counted in kind rather than in time: a still main page takes
// next to no frames, and level 1's drag cue is a layer of its own that moves over a canvas that stays
// as drawn, with a frame for each of the cue's steps, not one at every frame of the screen.
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {startServer, launchPhone, tap, waitText, waitTouchable} = require("./support.js");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test("a still main page sleeps, and level 1's drag cue moves a layer over a canvas not drawn again", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.goto(server.url);
  await waitText(page, "btnPlay/title", "Level 1");
  await waitTouchable(page, "btnPlay");
  await sleep(2000);
  await page.evaluate(() => Module.zentavoStats(true));
  await sleep(3000);
  const still = await page.evaluate(() => Module.zentavoStats(false));
  // A loop that took every animation frame would take 180 here.
  assert.ok(still.frames <= 15, `the still main page took ${still.frames} frames in 3 s`);

  await tap(page, "btnPlay");
  await page.waitForFunction(() => Module.zentavoBoard(), null, {timeout: 20000, polling: 100});
  // The level's opening settles, and the cue's first strokes take the hand onto the layer.
  await sleep(2000);
  const canvas = () => page.evaluate(() => document.getElementById("canvas").toDataURL());
  const board = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  await page.evaluate(() => Module.zentavoStats(true));
  const drawn = await canvas();
  const seen = [];
  for (let i = 0; i < 6; ++i) {
    seen.push((await page.screenshot({clip: board})).toString("base64"));
    await sleep(500);
  }
  const stats = await page.evaluate(() => Module.zentavoStats(false));
  const seconds = 3;

  assert.equal(await canvas(), drawn, "the canvas keeps what it showed");
  assert.ok(stats.draws <= 1, `the canvas was drawn ${stats.draws} times`);
  // The player sees the hand move: it steps at fifteen positions a second.
  assert.ok(new Set(seen).size >= 3, `${new Set(seen).size} different pictures of the screen`);
  assert.ok(stats.moves >= 5 * seconds, `the layer moved ${stats.moves} times in ${seconds} s`);
  // The page sleeps between the steps: a frame at each of the screen's would be 60 a second.
  assert.ok(stats.frames <= 30 * seconds, `${stats.frames} frames in ${seconds} s`);
});

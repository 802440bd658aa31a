// The whole screen of a tall phone (9:21): the canvas covers it, the main page's tab bar stands on
// its bottom edge and takes a finger's tap there, and a window's dim darkens it to every edge and
// keeps the tab bar below from a tap.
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
  waitTouchable,
} = require("./support.js");

const TALL = {viewport: {width: 360, height: 840}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// Where the 9:16 design area ended at the bottom of that screen: below it lay a dead band.
const DESIGN_BOTTOM = (840 + (360 * 16) / 9) / 2;

// The canvas's colour at a point in CSS pixels, as [r, g, b].
function pixel(page, x, y) {
  return page.evaluate(
    ([x, y]) => {
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      const at = [Math.floor((x * canvas.width) / box.width), Math.floor((y * canvas.height) / box.height)];
      return [...canvas.getContext("2d").getImageData(at[0], at[1], 1, 1).data.slice(0, 3)];
    },
    [x, y],
  );
}

function assertCovers(box, what) {
  const {width, height} = TALL.viewport;
  const edges = [box.x, box.y, box.x + box.width, box.y + box.height];
  assert.ok(
    edges.every((edge, i) => Math.abs(edge - [0, 0, width, height][i]) < 1),
    `${what} covers the screen: ${JSON.stringify(box)}`,
  );
}

// Frames enough for a window's opening to end.
async function settle(page) {
  for (let i = 0; i < 30; ++i) await nextFrame(page);
}

test("on a 9:21 phone the game reaches every edge and the tab bar stands on the bottom one", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t, TALL);
  await page.goto(server.url);
  await waitTouchable(page, "btnPlay");

  const canvas = await page.evaluate(() =>
    document.getElementById("canvas").getBoundingClientRect().toJSON(),
  );
  assertCovers(canvas, "the canvas");
  assertCovers(await find(page, "bg"), "the main page's background");
  const bar = await find(page, "tabBar");
  assert.ok(
    Math.abs(bar.y + bar.height - TALL.viewport.height) < 1,
    `the tab bar's bottom: ${JSON.stringify(bar)}`,
  );
  const levels = await waitTouchable(page, "btnLevel");
  assert.ok(levels.y + levels.height / 2 > DESIGN_BOTTOM, "the level tab stands in what was the bottom band");

  // A window's dim covers the screen, darkens its corners too, and takes a tap over the tab bar.
  const corner = await pixel(page, 2, 2);
  await tap(page, "btnSetting");
  await waitTouchable(page, "closeBtn");
  await settle(page);
  assertCovers(await find(page, "dim"), "the window's dim");
  const dimmed = await pixel(page, 2, 2);
  assert.ok(
    dimmed.every((value, i) => value < corner[i] * 0.6),
    `the top corner is dimmed: ${corner} → ${dimmed}`,
  );
  await page.touchscreen.tap(levels.x + levels.width / 2, levels.y + levels.height / 2);
  await settle(page);
  assert.equal((await find(page, "levelTitle")).shown, false, "the tap went to the window, not to the tab");
  await tap(page, "closeBtn");
  await waitGone(page, "closeBtn");

  // A finger's tap on the tab in the former band opens the level list.
  await page.touchscreen.tap(levels.x + levels.width / 2, levels.y + levels.height / 2);
  await poll(page, () => (Module.zentavoFind("levelTitle").shown ? true : null));
});

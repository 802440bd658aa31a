// A mouse instead of a finger: the game starts, a click on Play opens level 1, and every sound clip
// comes and decodes (as Opus, which both browsers play), with no error in the page.
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {startServer, launchPhone, poll, waitTouchable} = require("./support.js");

test("the game starts, a mouse click on Play opens level 1 and the sound clips decode", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(server.url);
  const play = await waitTouchable(page, "btnPlay");
  await page.mouse.click(play.x + play.width / 2, play.y + play.height / 2);
  const moves = await (
    await page.waitForFunction(() => window.Module.zentavoBoard(), null, {polling: 100, timeout: 20000})
  ).jsonValue();
  assert.ok(moves.length >= 1);
  const sound = await poll(
    page,
    () => {
      const audio = window.Module.zentavoAudio;
      return audio.loaded
        ? {decoded: audio.buffers.size, listed: window.zentavoFiles.sounds.Music.length}
        : null;
    },
    undefined,
    30000,
  );
  assert.equal(sound.decoded, sound.listed);
  assert.deepEqual(errors, []);
});

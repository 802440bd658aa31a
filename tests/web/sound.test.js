// The page's sound (src/platform/web/WebAudio.cpp): a channel plays one sound at a time, and a new
// play ends the one before even when it cannot start itself.
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {skipOutsideChromium, startServer, launchPhone, poll, waitText} = require("./support.js");

test("a channel's new play ends its sound even when the play cannot start", async (t) => {
  // Headless Firefox runs no AudioContext without a sound device; headless Chromium fakes one.
  if (skipOutsideChromium(t, "an AudioContext runs only on a sound output")) return;
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  await page.goto(server.url);
  await waitText(page, "btnPlay/title", "Level 1");
  // A key lets the page start its sound, as a touch would.
  await page.keyboard.press("a");
  await poll(page, () => {
    const audio = Module.zentavoAudio;
    return audio.context?.state === "running" && audio.buffers.size > 0 ? true : null;
  });
  const heard = await page.evaluate(async () => {
    const audio = Module.zentavoAudio;
    const [clip] = audio.buffers.keys();
    const notDecoded = -1;
    // Channels of the test's own, beside the game's.
    audio.play(90, clip, true);
    audio.play(91, clip, true);
    const started = audio.channels.has(90) && audio.channels.has(91);
    audio.play(91, notDecoded, false);
    // A hidden page suspends its sound; a single clip asked for then does not start.
    await audio.context.suspend();
    audio.play(90, clip, false);
    await audio.context.resume();
    return {started, afterSuspended: audio.channels.has(90), afterNotDecoded: audio.channels.has(91)};
  });
  assert.deepEqual(heard, {started: true, afterSuspended: false, afterNotDecoded: false});
});

// The clips are files of the site (scripts/web-site.py), fetched after the start as Opus, shortest
// first with the music last, and each decoded to the length it was made with, so the music loops
// without a gap.
test("the clips come as Opus after the start, the music last, each at its own length", async (t) => {
  const server = await startServer(t);
  const {page} = await launchPhone(t);
  const clips = [];
  page.on("request", (request) => {
    const name = new URL(request.url()).pathname.slice(1);
    if (/\.(opus|wav)$/.test(name)) clips.push(name);
  });
  await page.goto(server.url);
  await waitText(page, "btnPlay/title", "Level 1");
  await poll(page, () => (Module.zentavoAudio.loaded ? true : null));
  const {listed, lengths} = await page.evaluate(() => ({
    listed: window.zentavoFiles.sounds.Music,
    lengths: Object.fromEntries(
      [...Module.zentavoAudio.buffers].map(([id, buffer]) => [id, [buffer.length, buffer.sampleRate]]),
    ),
  }));
  assert.equal(clips.length, listed.length, "each clip once");
  assert.ok(
    clips.every((name) => name.endsWith(".opus")),
    clips.join(" "),
  );
  const longest = listed.reduce((a, b) => (b.frames / b.rate > a.frames / a.rate ? b : a));
  assert.equal(clips.at(-1), longest.opus, "the music comes last");
  assert.deepEqual(
    Object.values(lengths).sort((a, b) => a[0] - b[0]),
    listed.map((clip) => [clip.frames, clip.rate]).sort((a, b) => a[0] - b[0]),
  );
});

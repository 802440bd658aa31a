// A second engine: Debian's Firefox ESR, driven over WebDriver BiDi by puppeteer-core, as a phone's
// screen. The game starts, a click on Play opens level 1, and every sound clip comes and decodes (as
// Opus, which Firefox plays). Firefox's BiDi touch actions fail in a headless window, so the click is
// a mouse's; the touch paths stay with the Chromium tests.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {test} = require("node:test");
const puppeteer = require("puppeteer-core");
const {startServer, PHONE} = require("./support.js");

const FIREFOX = ["/usr/bin/firefox-esr", "/usr/bin/firefox"].find((file) => fs.existsSync(file));

async function launchFirefox(t) {
  assert.ok(FIREFOX, "firefox-esr is not installed (scripts/install-deps.sh --web-test installs it)");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zentavo-web-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: FIREFOX,
    headless: true,
    userDataDir: profile,
  });
  t.after(async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  });
  const page = await browser.newPage();
  await page.setViewport({...PHONE.viewport, deviceScaleFactor: PHONE.deviceScaleFactor});
  return page;
}

test("in Firefox the game starts, Play opens level 1 and the sound clips decode", async (t) => {
  const server = await startServer(t);
  const page = await launchFirefox(t);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(server.url);
  const play = await (
    await page.waitForFunction(
      () => {
        const found = window.Module?.zentavoFind?.("btnPlay");
        return found && found.shown && found.touchable && found.enabled ? found : null;
      },
      {polling: 100, timeout: 30000},
    )
  ).jsonValue();
  await page.mouse.click(play.x + play.width / 2, play.y + play.height / 2);
  const moves = await (
    await page.waitForFunction(() => window.Module.zentavoBoard(), {polling: 100, timeout: 20000})
  ).jsonValue();
  assert.ok(moves.length >= 1);
  const sound = await (
    await page.waitForFunction(
      () => {
        const audio = window.Module.zentavoAudio;
        return audio.loaded
          ? {decoded: audio.buffers.size, listed: window.zentavoFiles.sounds.Music.length}
          : null;
      },
      {polling: 100, timeout: 30000},
    )
  ).jsonValue();
  assert.equal(sound.decoded, sound.listed);
  assert.deepEqual(errors, []);
});

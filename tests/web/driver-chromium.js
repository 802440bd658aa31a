// Debian's Chromium driven by playwright-core over CDP. Its pages are playwright's own, which have
// everything the tests use (support.js) and more; a finger is CDP's touch events.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const {chromium} = require("playwright-core");

// The browser on PATH as a phone (`screen`: playwright's context options), with the profile folder
// `profile`; {context, page, close}.
async function launch(profile, screen) {
  const executable = (process.env.PATH || "")
    .split(path.delimiter)
    .map((dir) => path.join(dir, "chromium"))
    .find((file) => fs.existsSync(file));
  assert.ok(executable, "chromium is not on PATH (scripts/install-deps.sh installs it)");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: executable,
    headless: true,
    args: [
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
    ...screen,
  });
  const page = context.pages()[0] || (await context.newPage());
  return {context, page, close: () => context.close()};
}

// One finger on the page's touch screen (CDP touch events, CSS pixels).
async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, at) =>
    cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: at ? [{x: at[0], y: at[1], id: 1, radiusX: 4, radiusY: 4, force: 1}] : [],
    });
  return {
    down: (at) => send("touchStart", at),
    move: (at) => send("touchMove", at),
    up: async () => {
      await send("touchEnd", null);
      await cdp.detach();
    },
  };
}

module.exports = {launch, finger};

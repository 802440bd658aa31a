// A phone's keyboard for the player's name: the game draws its name field on the canvas, so the page
// focuses an input of its own in the tap on the field (a phone opens its keyboard only for that).
// What is typed into it as a phone's keyboard types (committed text, a word being composed and
// corrected, Backspace, Enter) or on a hardware keyboard reaches the game's field once, and the input
// lets go of the focus when the field does.
"use strict";
const assert = require("node:assert/strict");
const {test} = require("node:test");
const {
  closeDailyReward,
  skipOutsideChromium,
  startServer,
  launchPhone,
  find,
  nextFrame,
  seedPlayer,
  tap,
  waitGone,
  waitText,
  waitTouchable,
} = require("./support.js");

const DEVICE = "web-keyboard-device";

// Runs in the page before the game: records each call of focus() with the event whose handler made
// it and whether the page had the player's gesture then.
function recordFocusCalls() {
  const focus = HTMLElement.prototype.focus;
  window.focusCalls = [];
  HTMLElement.prototype.focus = function (...args) {
    window.focusCalls.push({
      id: this.id,
      event: window.event ? window.event.type : null,
      gesture: navigator.userActivation.isActive,
    });
    return focus.apply(this, args);
  };
}

// A phone showing the name window of a player past the ranking's entry level, on a server of its own.
async function openNameWindow(t) {
  const server = await startServer(t);
  await seedPlayer(server, DEVICE, "Seeded", 1);
  const {page} = await launchPhone(t);
  await page.addInitScript((device) => localStorage.setItem("zentavo.deviceId", device), DEVICE);
  await page.addInitScript(recordFocusCalls);
  await page.goto(server.url);
  await waitText(page, "nameLabe", "Seeded");
  await closeDailyReward(page);
  await tap(page, "btnEdit");
  await waitTouchable(page, "nameInput");
  return page;
}

const pageFocus = (page) => page.evaluate(() => document.activeElement.id);

// Waits until the game's name field has (or has lost) the keyboard and the page's input with it.
async function waitFocus(page, focused) {
  await page.waitForFunction(
    (focused) => {
      const field = Module.zentavoFind("nameInput");
      return field && field.focused === focused && (document.activeElement.id === "keyboard") === focused;
    },
    focused,
    {polling: "raf", timeout: 10000},
  );
}

// Where the page's input is, its font size and the page's scroll and zoom.
function inputPlace(page) {
  return page.evaluate(() => {
    const input = document.getElementById("keyboard");
    const box = input.getBoundingClientRect();
    return {
      box: {x: box.x, y: box.y, right: box.right, bottom: box.bottom},
      fontSize: parseFloat(getComputedStyle(input).fontSize),
      scroll: [scrollX, scrollY],
      zoom: visualViewport.scale,
      view: [innerWidth, innerHeight],
    };
  });
}

test("a tap on the name field opens the keyboard, which types, composes, deletes and closes with the field", async (t) => {
  // A phone keyboard's word being composed comes through CDP (Input.imeSetComposition).
  if (skipOutsideChromium(t, "a keyboard's composition is typed through CDP")) return;
  const page = await openNameWindow(t);
  await tap(page, "nameInput");
  // The focus is the tap's own: no frame of the game comes between.
  assert.equal(await pageFocus(page), "keyboard");
  const calls = await page.evaluate(() => window.focusCalls.filter((call) => call.id === "keyboard"));
  assert.deepEqual(calls, [{id: "keyboard", event: "pointerup", gesture: true}]);
  await waitFocus(page, true);

  // Over the field, inside the window, large enough that a phone does not zoom, the page unscrolled.
  const field = await find(page, "nameInput");
  const placed = await inputPlace(page);
  assert.ok(placed.fontSize >= 16, `font size ${placed.fontSize}`);
  assert.deepEqual(placed.scroll, [0, 0]);
  assert.equal(placed.zoom, 1);
  assert.ok(
    placed.box.x >= 0 &&
      placed.box.y >= 0 &&
      placed.box.right <= placed.view[0] &&
      placed.box.bottom <= placed.view[1],
    JSON.stringify(placed),
  );
  const centre = [field.x + field.width / 2, field.y + field.height / 2];
  assert.ok(
    placed.box.x <= centre[0] &&
      centre[0] <= placed.box.right &&
      placed.box.y <= centre[1] &&
      centre[1] <= placed.box.bottom,
    `input ${JSON.stringify(placed.box)}, field ${JSON.stringify(field)}`,
  );

  // A phone's keyboard commits text without key events, and shows a word while it is composed.
  await page.keyboard.insertText("Ze");
  await waitText(page, "nameInput", "Ze");
  const cdp = await page.context().newCDPSession(page);
  const compose = (text) =>
    cdp.send("Input.imeSetComposition", {text, selectionStart: text.length, selectionEnd: text.length});
  await compose("o");
  await waitText(page, "nameInput", "Zeo");
  await compose("ok");
  await waitText(page, "nameInput", "Zeok");
  // The keyboard's correction replaces the word being composed.
  await cdp.send("Input.insertText", {text: "OK"});
  await waitText(page, "nameInput", "ZeOK");
  await cdp.detach();

  // Backspace and hardware keys typed into the input count once.
  await page.keyboard.press("Backspace");
  await waitText(page, "nameInput", "ZeO");
  await page.keyboard.type("x_1");
  await waitText(page, "nameInput", "ZeOx_1");

  // Enter confirms: the field lets go of the keyboard, and typing no longer reaches it.
  await page.keyboard.press("Enter");
  await waitFocus(page, false);
  await page.keyboard.type("q");
  for (let i = 0; i < 5; ++i) await nextFrame(page);
  assert.equal((await find(page, "nameInput")).text, "ZeOx_1");

  // Tapped again, the input takes up the field's text where it stands.
  await tap(page, "nameInput");
  await waitFocus(page, true);
  await page.keyboard.press("Backspace");
  await waitText(page, "nameInput", "ZeOx_");

  // A tap elsewhere in the window takes the keyboard away.
  const tip = await find(page, "tipdLabel");
  await page.touchscreen.tap(tip.x + tip.width / 2, tip.y + tip.height / 2);
  await waitFocus(page, false);

  // The name goes through the window's confirmation to the main page.
  await tap(page, "nameInput");
  await waitFocus(page, true);
  await page.keyboard.insertText("9");
  await waitText(page, "nameInput", "ZeOx_9");
  await tap(page, "btnOk");
  await waitText(page, "nameLabel", "ZeOx_9");
  await waitFocus(page, false);
  await tap(page, "btnOk");
  await waitGone(page, "btnOk");
  await waitText(page, "nameLabe", "ZeOx_9");
});

test("a mouse click on the name field hands the hardware keyboard's keys to the field once", async (t) => {
  const page = await openNameWindow(t);
  const field = await find(page, "nameInput");
  await page.mouse.click(field.x + field.width / 2, field.y + field.height / 2);
  assert.equal(await pageFocus(page), "keyboard");
  await waitFocus(page, true);
  await page.keyboard.type("Ab_12");
  await waitText(page, "nameInput", "Ab_12");
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Backspace");
  await waitText(page, "nameInput", "Ab_");
});

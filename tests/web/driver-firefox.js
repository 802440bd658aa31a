// Debian's Firefox ESR driven by puppeteer-core over WebDriver BiDi. Its pages wrap puppeteer's in the
// part of playwright's page that the tests use (support.js), so that a test reads the same in both
// browsers; a finger is BiDi's touch actions.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const puppeteer = require("puppeteer-core");

const FIREFOX = ["/usr/bin/firefox-esr", "/usr/bin/firefox"].find((file) => fs.existsSync(file));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One finger on the page (BiDi pointer actions of the touch kind, in whole CSS pixels as WebDriver's
// actions first took them). Firefox refuses a touch whose altitude angle comes without an azimuth
// angle (NS_ERROR_ILLEGAL_VALUE), as puppeteer's own touchscreen sends it, so the finger gives neither.
function fingerOn(puppeteerPage) {
  const perform = (actions) =>
    puppeteerPage
      .mainFrame()
      .browsingContext.performActions([
        {type: "pointer", id: "finger", parameters: {pointerType: "touch"}, actions},
      ]);
  const to = (at) => ({type: "pointerMove", x: Math.round(at[0]), y: Math.round(at[1])});
  return {
    down: (at) => perform([to(at), {type: "pointerDown", button: 0}]),
    move: (at) => perform([to(at)]),
    up: () => perform([{type: "pointerUp", button: 0}]),
  };
}

// A request as playwright's route handlers take it (both name the network errors alike).
function routeOf(request) {
  return {
    continue: () => request.continue(),
    abort: (error = "failed") => request.abort(error),
  };
}

// The tabs of one browser and the request routes they share.
class Context {
  constructor(browser, viewport) {
    this.browser = browser;
    this.viewport = viewport;
    this.routes = [];
    this.pages = [];
  }

  // The handler takes each request whose address matches `pattern` (a RegExp) from then on.
  async route(pattern, handler) {
    this.routes.push({pattern, handler});
    await Promise.all(this.pages.map((page) => page.intercept()));
  }

  async newPage() {
    return this.adopt(await this.browser.newPage());
  }

  async adopt(puppeteerPage) {
    const page = new Page(this, puppeteerPage);
    this.pages.push(page);
    await puppeteerPage.setViewport(this.viewport);
    if (this.routes.length > 0) await page.intercept();
    return page;
  }
}

// A tab: playwright's names and argument orders over puppeteer's page.
class Page {
  constructor(context, page) {
    this.owner = context;
    this.page = page;
    this.routes = [];
    this.intercepting = false;
    this.keyboard = {
      press: (key) => page.keyboard.press(key),
      type: (text) => page.keyboard.type(text),
      // A phone keyboard's commit: text without key events.
      insertText: async (text) => {
        for (const character of text) await page.keyboard.sendCharacter(character);
      },
    };
    this.mouse = {click: (x, y) => page.mouse.click(x, y)};
    this.touchscreen = {
      tap: async (x, y) => {
        const touch = fingerOn(page);
        await touch.down([x, y]);
        await touch.up();
      },
    };
  }

  context() {
    return this.owner;
  }

  goto(url) {
    return this.page.goto(url);
  }

  reload() {
    return this.page.reload();
  }

  bringToFront() {
    return this.page.bringToFront();
  }

  close() {
    this.owner.pages = this.owner.pages.filter((page) => page !== this);
    return this.page.close();
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  addInitScript(fn, arg) {
    return this.page.evaluateOnNewDocument(fn, arg);
  }

  waitForFunction(fn, arg, {polling = "raf", timeout = 30000} = {}) {
    return this.page.waitForFunction(fn, {polling, timeout}, arg);
  }

  // Waits until an element matches `selector` and is visible.
  waitForSelector(selector, {timeout = 30000} = {}) {
    return this.page.waitForSelector(selector, {visible: true, timeout});
  }

  waitForTimeout(ms) {
    return sleep(ms);
  }

  click(selector) {
    return this.page.click(selector);
  }

  getAttribute(selector, name) {
    return this.page.$eval(selector, (element, name) => element.getAttribute(name), name);
  }

  textContent(selector) {
    return this.page.$eval(selector, (element) => element.textContent);
  }

  isVisible(selector) {
    return this.page.evaluate((selector) => {
      const element = document.querySelector(selector);
      if (!element) return false;
      const box = element.getBoundingClientRect();
      return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== "hidden";
    }, selector);
  }

  // PNG bytes of the page, or of `clip` (CSS pixels), as playwright gives them.
  async screenshot({clip} = {}) {
    return Buffer.from(await this.page.screenshot({clip}));
  }

  setViewportSize({width, height}) {
    return this.page.setViewport({...this.owner.viewport, width, height});
  }

  // "console" messages say "warning" as playwright's do, where puppeteer's say "warn".
  on(event, handler) {
    if (event === "console") {
      this.page.on("console", (message) =>
        handler({
          type: () => (message.type() === "warn" ? "warning" : message.type()),
          text: () => message.text(),
        }),
      );
    } else {
      this.page.on(event, handler);
    }
    return this;
  }

  async route(pattern, handler) {
    this.routes.push({pattern, handler});
    await this.intercept();
  }

  // Hands each request to the first route of the page, then of its browser, that matches it.
  async intercept() {
    if (this.intercepting) return;
    this.intercepting = true;
    this.page.on("request", (request) => {
      // What the browser did not hold for the driver (what the service worker or the cache served)
      // goes on by itself, as in Chromium, where routes do not see those either.
      if (!request.interception.enabled || request.isInterceptResolutionHandled()) return;
      const route = [...this.routes, ...this.owner.routes].find(({pattern}) => pattern.test(request.url()));
      if (route) route.handler(routeOf(request));
      else request.continue();
    });
    await this.page.setRequestInterception(true);
  }
}

// Firefox as a phone: `screen` takes playwright's viewport, deviceScaleFactor and locale; the profile
// folder `profile`. {context, page, close}.
async function launch(profile, screen) {
  assert.ok(FIREFOX, "firefox-esr is not installed (scripts/install-deps.sh --web-test installs it)");
  const preferences = screen.locale
    ? {"intl.accept_languages": screen.locale, "intl.locale.requested": screen.locale}
    : {};
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: FIREFOX,
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: preferences,
  });
  const context = new Context(browser, {...screen.viewport, deviceScaleFactor: screen.deviceScaleFactor});
  const page = await context.adopt((await browser.pages())[0] || (await browser.newPage()));
  return {context, page, close: () => browser.close()};
}

const finger = (page) => fingerOn(page.page);

module.exports = {launch, finger};

// The JavaScript checks of scripts/check-js.sh: the page and its service worker (web/), the browser
// backend's Emscripten libraries (src/platform/web/) and the browser tests (tests/web/).
"use strict";
const js = require("@eslint/js");
const globals = require("globals");

// What an Emscripten library or pre-js file finds around it in the generated program: the runtime's
// names, the libraries' own objects (ZentavoCanvas is "$ZentavoCanvas" in its library) and the
// program's exported functions.
const emscripten = {
  mergeInto: "readonly",
  LibraryManager: "readonly",
  Module: "writable",
  FS: "readonly",
  IDBFS: "readonly",
  HEAP32: "readonly",
  HEAPF32: "readonly",
  UTF8ToString: "readonly",
  addRunDependency: "readonly",
  removeRunDependency: "readonly",
  ZentavoCanvas: "readonly",
  ZentavoKeyboard: "readonly",
  _zentavo_text_field_at: "readonly",
  _zentavo_frame: "readonly",
};

module.exports = [
  js.configs.recommended,
  {
    files: ["web/page.js"],
    languageOptions: {sourceType: "script", globals: {...globals.browser, Module: "writable"}},
  },
  {files: ["web/sw.js"], languageOptions: {sourceType: "script", globals: globals.serviceworker}},
  {
    files: ["src/platform/web/*.js"],
    languageOptions: {sourceType: "script", globals: {...globals.browser, ...emscripten}},
  },
  {
    // Node's test runner; the functions handed to the page run in the browser.
    files: ["tests/web/*.js"],
    languageOptions: {
      sourceType: "commonjs",
      globals: {...globals.node, ...globals.browser, Module: "readonly"},
    },
  },
];

// Starts the game in the page: shows the loading screen until the game's first frame, loads the web
// fonts before the game measures any text, reports a browser that cannot run the game, and registers
// the service worker that keeps the game playable offline. It also gives the browser tests their
// hooks on Module (zentavoFind, zentavoBoard), in CSS pixels of the page.
"use strict";
(function () {
  const files = window.zentavoFiles;
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const message = document.getElementById("loading-message");
  const retry = document.getElementById("loading-retry");
  const canvas = document.getElementById("canvas");
  let failed = false;

  function fail(text) {
    if (failed) return;
    failed = true;
    loading.classList.remove("done");
    document.getElementById("loading-bar").hidden = true;
    message.textContent = text;
    message.hidden = false;
    retry.hidden = false;
  }
  retry.addEventListener("click", () => location.reload());

  // The bar shows the data file's download for nine tenths and the start's other steps (the program
  // compiled, the fonts) for the rest; it never goes back.
  const steps = {downloaded: 0, dependencies: 0, left: 0, shown: 0};
  function progress() {
    const started = steps.dependencies > 0 ? (steps.dependencies - steps.left) / steps.dependencies : 0;
    steps.shown = Math.max(steps.shown, 0.9 * steps.downloaded + 0.1 * started);
    fill.style.width = `${Math.round(Math.min(1, steps.shown) * 100)}%`;
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("This browser cannot run Zentavo: it has no WebAssembly. Open the page in a current browser.");
    return;
  }

  // The page's gestures (scroll, pinch, double-tap zoom, the long-press menu) never reach the browser.
  for (const type of ["touchmove", "gesturestart", "dblclick", "contextmenu"]) {
    document.addEventListener(type, (event) => event.preventDefault(), {passive: false});
  }

  // The texts use the family "ZentavoText"; the game measures them from its first frame, so the
  // faces are in before it starts. A face that does not come leaves the browser's own font.
  const fonts = Promise.all(
    [
      [files.regular, "400"],
      [files.bold, "700"],
    ].map(([url, weight]) => {
      const face = new FontFace("ZentavoText", `url(${url}) format("woff2")`, {weight});
      document.fonts.add(face);
      return face.load().catch((error) => console.warn(`web font ${url}: ${error}`));
    }),
  );

  const Module = {
    canvas,
    locateFile: (name, prefix) =>
      ({"zentavo.wasm": files.wasm, "zentavo.data": files.data})[name] || prefix + name,
    // Emscripten's status lines read "Downloading data... (loaded/total)" while the data file comes.
    setStatus(text) {
      const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (counts && Number(counts[2]) > 0)
        steps.downloaded = Math.min(1, Number(counts[1]) / Number(counts[2]));
      progress();
    },
    monitorRunDependencies(left) {
      steps.dependencies = Math.max(steps.dependencies, left);
      steps.left = left;
      progress();
    },
    preRun: [
      () => {
        Module.addRunDependency("zentavo-fonts");
        fonts.then(() => Module.removeRunDependency("zentavo-fonts"));
      },
    ],
    // main() has handed the frames to the game; its first frame is drawn before this callback in
    // the same animation frame, so the game's own loading screen takes over without a gap. Every
    // file is in by now, so the service worker keeps them from the HTTP cache (see sw.js).
    postRun: [
      () => {
        performance.mark("zentavo-main");
        requestAnimationFrame(() => {
          if (!failed) loading.classList.add("done");
        });
        if ("serviceWorker" in navigator) {
          navigator.serviceWorker
            .register("sw.js")
            .catch((error) => console.warn(`service worker: ${error}`));
        }
      },
    ],
    onAbort(what) {
      fail(
        Module.calledRun
          ? `Zentavo stopped (${what}). Reload the page to play on.`
          : `Zentavo stopped while loading (${what}). Check the connection and reload.`,
      );
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // The browser tests' view of the game, in CSS pixels of the page.
  function toPage(x, y) {
    const box = canvas.getBoundingClientRect();
    return [
      box.left + (x * box.width) / (canvas.width || 1),
      box.top + (y * box.height) / (canvas.height || 1),
    ];
  }
  // Before the program runs there is nothing to find.
  function ask(name, ...args) {
    return Module.calledRun
      ? JSON.parse(
          Module.ccall(
            name,
            "string",
            args.map(() => "string"),
            args,
          ),
        )
      : null;
  }
  // The UI object named `name` that a player sees first: {x, y, width, height, shown, touchable,
  // enabled, text}, or null.
  Module.zentavoFind = (name) => {
    const found = ask("zentavo_find", name);
    if (found === null) return null;
    const [x, y] = toPage(found.x, found.y);
    const [right, bottom] = toPage(found.x + found.width, found.y + found.height);
    return {...found, x, y, width: right - x, height: bottom - y};
  };
  // A shortest solution of the board on screen as drags [{from: [x, y], to: [x, y]}], or null.
  Module.zentavoBoard = () => {
    const board = ask("zentavo_board");
    if (board === null) return null;
    return board.moves.map((move) => ({from: toPage(...move.from), to: toPage(...move.to)}));
  };
  window.Module = Module;

  // A file that does not come surfaces as an error or a rejected promise of Emscripten's loader,
  // not always as an abort; before the game runs, any of them ends the loading.
  const notLoaded = () => {
    if (!Module.calledRun) fail("Zentavo could not be loaded. Check the connection and reload.");
  };
  window.addEventListener("error", notLoaded);
  window.addEventListener("unhandledrejection", notLoaded);

  const script = document.createElement("script");
  script.src = files.js;
  script.async = true;
  script.onerror = notLoaded;
  document.body.appendChild(script);
})();

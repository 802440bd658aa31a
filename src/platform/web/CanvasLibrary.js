// The page side of the browser backend: the canvas and its 2D context, the pictures decoded by the
// browser, text measured and drawn with the page's font, and the input the canvas receives. The
// program talks to it a few times a frame with numbers only: one poll for input and size, one
// command buffer to draw, and a measurement or a string for what it has not sent before.
mergeInto(LibraryManager.library, {
  $ZentavoCanvas__deps: ["$FS"],
  $ZentavoCanvas__postset: "ZentavoCanvas.start();",
  $ZentavoCanvas: {
    // The canvas's backing store is at most this many pixels; beyond it the screen's density is
    // not used in full, which a 1080 × 1920 design does not need.
    largestArea: 4096 * 2304,
    // The pictures drawn at a size are kept up to this many pixels in all.
    pictureBudget: 24 * 1024 * 1024,
    // Records of input for the program, four numbers each, as WebApp.cpp reads them: 0 down, 1 move,
    // 2 up (x, y, pointer); 3 wheel (x, y, notches); 4 key (key, control); 5 character (code point);
    // 6 backspace; 7 the keyboard closed (KeyboardLibrary.js).
    input: [],
    strings: [],
    // The maps are made at the start: the library's values are written out as text.
    pictures: null,
    rasters: null,
    rasterPixels: 0,
    colors: null,
    canvas: null,
    ctx: null,
    font: "",
    family: "ZentavoText, sans-serif",
    bounds: null,
    sizeStale: true,
    redraw: true,
    fontsChanged: false,
    use: 0,
    // The frame loop: an animation frame is asked for while the program has work in the next one; when
    // it has work later a timer asks for the frame it is due in, and when it waits for the page only,
    // the page's input, a resize, a decoded picture or a font asks for it (`wake`).
    running: false,
    frameAsked: false,
    timer: null,
    // The time of the last animation frame, whether it asked for the next one straight away, and the
    // screen's interval between two frames, in ms.
    lastFrame: 0,
    chained: false,
    frameMs: 1000 / 60,
    // The layer over the canvas for what only moves (MovingLayer.cpp): its canvas and context, and
    // where it was drawn, in canvas pixels.
    layer: null,
    layerCtx: null,
    layerAt: [0, 0],
    layerMoved: [0, 0],
    // Animation frames, those skipped as idle, those drawn, those that only moved the layer; the last
    // frames' times in ms: of the program's work in a frame, and of drawing in frames that drew.
    stats: {frames: 0, idle: 0, draws: 0, moves: 0, runMs: [], drawMs: []},

    start: function () {
      ZentavoCanvas.pictures = new Map();
      ZentavoCanvas.rasters = new Map();
      ZentavoCanvas.colors = new Map();
      // For the page's measurements: the frame times so far (and a fresh start with `reset`), and a
      // frame drawn again although it did not change.
      Module["zentavoStats"] = function (reset) {
        var s = ZentavoCanvas.stats;
        var copy = {
          frames: s.frames,
          idle: s.idle,
          draws: s.draws,
          moves: s.moves,
          runMs: s.runMs.slice(),
          drawMs: s.drawMs.slice(),
        };
        if (reset) ZentavoCanvas.stats = {frames: 0, idle: 0, draws: 0, moves: 0, runMs: [], drawMs: []};
        return copy;
      };
      Module["zentavoRedraw"] = function () {
        ZentavoCanvas.redraw = true;
        ZentavoCanvas.wake();
      };
      if (typeof document === "undefined") return;
      var canvas = document.getElementById("canvas");
      if (!canvas) return;
      ZentavoCanvas.canvas = canvas;
      ZentavoCanvas.ctx = canvas.getContext("2d", {alpha: false});
      var family = getComputedStyle(canvas).getPropertyValue("--zentavo-font").trim();
      if (family) ZentavoCanvas.family = family + ", sans-serif";
      canvas.style.touchAction = "none";
      var stale = function () {
        ZentavoCanvas.sizeStale = true;
        ZentavoCanvas.wake();
      };
      window.addEventListener("resize", stale);
      window.addEventListener("orientationchange", stale);
      if (typeof ResizeObserver !== "undefined") new ResizeObserver(stale).observe(canvas);
      // The screen's density changes without a resize when the window moves to another screen.
      var density = function () {
        if (!window.matchMedia) return;
        var query = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
        if (query.addEventListener)
          query.addEventListener(
            "change",
            function () {
              stale();
              density();
            },
            {once: true},
          );
      };
      density();
      // The browser may drop a hidden canvas's pixels; the frames drawn only where they changed
      // then start from a whole one.
      canvas.addEventListener("contextrestored", function () {
        ZentavoCanvas.redraw = true;
        ZentavoCanvas.wake();
      });
      // The game pauses and resumes with the page's visibility in a frame.
      document.addEventListener("visibilitychange", function () {
        ZentavoCanvas.wake();
      });
      ZentavoCanvas.listen(canvas);
      if (document.fonts) {
        var loaded = function () {
          ZentavoCanvas.fontsChanged = true;
          ZentavoCanvas.wake();
        };
        document.fonts.addEventListener("loadingdone", loaded);
        document.fonts.load("44px " + ZentavoCanvas.family).then(loaded, function () {});
        document.fonts.load("bold 44px " + ZentavoCanvas.family).then(loaded, function () {});
      }
    },

    // Hands the program an input record (see `input`) in its next frame.
    record: function (kind, a, b, c) {
      ZentavoCanvas.input.push(kind, a, b, c);
      ZentavoCanvas.wake();
    },

    // Asks for an animation frame unless one is asked for already.
    wake: function () {
      var Z = ZentavoCanvas;
      if (!Z.running || Z.frameAsked) return;
      if (Z.timer !== null) clearTimeout(Z.timer);
      Z.timer = null;
      Z.frameAsked = true;
      requestAnimationFrame(Z.frame);
    },

    frame: function (now) {
      var Z = ZentavoCanvas;
      Z.frameAsked = false;
      // Only a frame that follows the one before straight away tells the screen's rate.
      if (Z.chained) Z.frameMs = Math.min(50, Math.max(4, now - Z.lastFrame));
      Z.lastFrame = now;
      // The time of an animation frame is when the screen's frame began, which for the first one
      // after a sleep may lie before the timer that asked for it: that one counts from now.
      var wait = _zentavo_frame(Z.chained ? now : Math.max(now, performance.now()));
      Z.chained = wait < Z.frameMs;
      if (Z.chained) Z.wake();
      else if (wait !== Infinity) Z.timer = setTimeout(Z.wake, wait);
    },

    // Where a pointer event is on the canvas, in pixels of the backing store.
    canvasPoint: function (e) {
      var canvas = ZentavoCanvas.canvas;
      var r = ZentavoCanvas.bounds || canvas.getBoundingClientRect();
      return [
        ((e.clientX - r.left) * canvas.width) / Math.max(1, r.width),
        ((e.clientY - r.top) * canvas.height) / Math.max(1, r.height),
      ];
    },

    // Pointer, wheel and keys, in pixels of the backing store; the page neither scrolls nor zooms.
    listen: function (canvas) {
      var record = ZentavoCanvas.record;
      // The mouse is pointer -1, apart from fingers and pens, as on the desktop.
      var id = function (e) {
        return e.pointerType === "mouse" ? -1 : e.pointerId;
      };
      var push = function (kind, e) {
        var p = ZentavoCanvas.canvasPoint(e);
        record(kind, p[0], p[1], id(e));
      };
      canvas.addEventListener("pointerdown", function (e) {
        e.preventDefault();
        if (e.pointerType === "mouse" && e.button !== 0) return;
        canvas.setPointerCapture(e.pointerId);
        push(0, e);
      });
      canvas.addEventListener("pointermove", function (e) {
        e.preventDefault();
        push(1, e);
      });
      var up = function (e) {
        e.preventDefault();
        if (e.pointerType === "mouse" && e.button !== 0 && e.type === "pointerup") return;
        push(2, e);
      };
      canvas.addEventListener("pointerup", up);
      canvas.addEventListener("pointercancel", up);
      canvas.addEventListener(
        "wheel",
        function (e) {
          e.preventDefault();
          // A notch of a wheel is about 100 pixels or 3 lines.
          var notches = e.deltaY / (e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 0.1);
          var p = ZentavoCanvas.canvasPoint(e);
          record(3, p[0], p[1], notches);
        },
        {passive: false},
      );
      canvas.addEventListener("contextmenu", function (e) {
        e.preventDefault();
      });
      canvas.addEventListener(
        "touchstart",
        function (e) {
          e.preventDefault();
        },
        {passive: false},
      );
      var keys = {Escape: 0, z: 1, Z: 1, r: 2, R: 2, h: 3, H: 3};
      window.addEventListener("keydown", function (e) {
        // The page's text input hands the game what is typed into it (KeyboardLibrary.js).
        if (e.target instanceof HTMLInputElement) return;
        var control = e.ctrlKey || e.metaKey;
        if (e.key in keys && !e.repeat) record(4, keys[e.key], control ? 1 : 0, 0);
        if (e.key === "Backspace") {
          record(6, 0, 0, 0);
          e.preventDefault();
        } else if (Array.from(e.key).length === 1 && !control && !e.altKey) {
          // A character typed (a key's name is longer).
          record(5, e.key.codePointAt(0), 0, 0);
        }
      });
    },

    // The backing store follows the canvas's size on the page at the screen's density, at most two
    // device pixels a CSS pixel: a phone's third pixel costs more than half again the drawing for
    // detail the eye does not see at arm's length.
    resize: function () {
      var canvas = ZentavoCanvas.canvas;
      var r = canvas.getBoundingClientRect();
      ZentavoCanvas.bounds = r;
      var density = Math.min(2, window.devicePixelRatio || 1);
      var w = Math.max(1, r.width * density),
        h = Math.max(1, r.height * density);
      var cap = Math.min(1, Math.sqrt(ZentavoCanvas.largestArea / (w * h)));
      w = Math.round(w * cap);
      h = Math.round(h * cap);
      ZentavoCanvas.sizeStale = false;
      ZentavoCanvas.placeLayer();
      if (canvas.width === w && canvas.height === h) return false;
      canvas.width = w;
      canvas.height = h;
      ZentavoCanvas.font = "";
      return true;
    },

    color: function (r, g, b, a) {
      var key = ((r << 24) | (g << 16) | (b << 8) | Math.round(a * 255)) >>> 0;
      var css = ZentavoCanvas.colors.get(key);
      if (css === undefined) {
        css = "rgba(" + r + "," + g + "," + b + "," + a + ")";
        ZentavoCanvas.colors.set(key, css);
      }
      return css;
    },

    // The canvas's font is kept as set, since setting it costs; the layer's is set each time.
    setFont: function (ctx, pixelSize, bold) {
      var font = (bold ? "bold " : "") + pixelSize + "px " + ZentavoCanvas.family;
      if (ctx !== ZentavoCanvas.ctx) {
        ctx.font = font;
      } else if (font !== ZentavoCanvas.font) {
        ctx.font = font;
        ZentavoCanvas.font = font;
      }
    },

    // A picture file decoded by the browser from the packed files; drawn once it is ready. Pictures
    // are kept by their file, as the strings' numbers start over now and then.
    picture: function (path) {
      var entry = ZentavoCanvas.pictures.get(path);
      if (entry) return entry;
      entry = {image: null, ready: false};
      ZentavoCanvas.pictures.set(path, entry);
      try {
        var bytes = FS.readFile(path);
        var type = /\.svg$/i.test(path) ? "image/svg+xml" : "image/png";
        var url = URL.createObjectURL(new Blob([bytes], {type: type}));
        var image = new Image();
        image.onload = function () {
          entry.ready = true;
          ZentavoCanvas.redraw = true;
          ZentavoCanvas.wake();
        };
        image.onerror = function () {
          console.log("Picture " + path + " cannot be read");
        };
        image.src = url;
        entry.image = image;
      } catch (e) {
        console.log("Picture " + path + " cannot be read: " + e);
      }
      return entry;
    },

    // A picture drawn at a size in pixels, greyed and multiplied by a colour, kept for the frames
    // that draw it the same way. Sizes come in steps of 8 pixels so that animations reuse a few.
    raster: function (path, width, height, r, g, b, grayed) {
      var Z = ZentavoCanvas;
      var entry = Z.picture(path);
      if (!entry.ready) return null;
      var step = function (v) {
        return Math.min(2048, Math.max(8, Math.ceil(v / 8) * 8));
      };
      var w = step(width),
        h = step(height);
      var tinted = r !== 255 || g !== 255 || b !== 255;
      var key = path + ":" + w + ":" + h + ":" + r + "," + g + "," + b + ":" + grayed;
      var raster = Z.rasters.get(key);
      if (raster) {
        raster.use = Z.use;
        return raster.canvas;
      }
      // A tint multiplies the untinted picture by compositing, which needs no reading back:
      // particles change their colours all the time.
      var base = tinted ? Z.raster(path, w, h, 255, 255, 255, grayed) : null;
      var canvas = document.createElement("canvas");
      canvas.width = w;
      canvas.height = h;
      var ctx = canvas.getContext("2d");
      if (tinted) {
        ctx.drawImage(base, 0, 0);
        ctx.globalCompositeOperation = "multiply";
        ctx.fillStyle = Z.color(r, g, b, 1);
        ctx.fillRect(0, 0, w, h);
        ctx.globalCompositeOperation = "destination-in";
        ctx.drawImage(base, 0, 0);
      } else {
        ctx.drawImage(entry.image, 0, 0, w, h);
      }
      if (grayed && !tinted) {
        try {
          var data = ctx.getImageData(0, 0, w, h);
          var p = data.data;
          for (var i = 0; i < p.length; i += 4) {
            p[i] = p[i + 1] = p[i + 2] = (p[i] * 77 + p[i + 1] * 151 + p[i + 2] * 28) >> 8;
          }
          ctx.putImageData(data, 0, 0);
        } catch (e) {
          console.log("Picture " + path + " cannot be greyed: " + e);
        }
      }
      Z.rasters.set(key, {canvas: canvas, use: Z.use, pixels: w * h});
      Z.rasterPixels += w * h;
      return canvas;
    },

    // Drops the pictures that the last frames did not draw until the rest fit the budget.
    trimRasters: function () {
      if (ZentavoCanvas.rasterPixels <= ZentavoCanvas.pictureBudget) return;
      var old = [];
      ZentavoCanvas.rasters.forEach(function (v, k) {
        if (v.use !== ZentavoCanvas.use) old.push([v.use, k, v.pixels]);
      });
      old.sort(function (a, b) {
        return a[0] - b[0];
      });
      for (var i = 0; i < old.length && ZentavoCanvas.rasterPixels > ZentavoCanvas.pictureBudget; ++i) {
        ZentavoCanvas.rasters.delete(old[i][1]);
        ZentavoCanvas.rasterPixels -= old[i][2];
      }
    },

    path: function (ctx, c, i, shape) {
      var x = c[i],
        y = c[i + 1],
        w = c[i + 2],
        h = c[i + 3],
        radius = c[i + 4];
      ctx.beginPath();
      if (shape === 0) {
        ctx.rect(x, y, w, h);
      } else if (shape === 1) {
        var q = Math.PI / 2;
        radius = Math.min(radius, w / 2, h / 2);
        ctx.arc(x + w - radius, y + radius, radius, -q, 0);
        ctx.arc(x + w - radius, y + h - radius, radius, 0, q);
        ctx.arc(x + radius, y + h - radius, radius, q, 2 * q);
        ctx.arc(x + radius, y + radius, radius, 2 * q, 3 * q);
        ctx.closePath();
      } else if (shape === 2) {
        ctx.ellipse(x + w / 2, y + h / 2, Math.max(w / 2, 1e-3), Math.max(h / 2, 1e-3), 0, 0, 2 * Math.PI);
        ctx.closePath();
      }
    },

    // Puts the layer where it was drawn and moved to since, over the canvas as the page shows it.
    placeLayer: function () {
      var Z = ZentavoCanvas,
        layer = Z.layer;
      if (!layer || layer.style.display === "none") return;
      var r = Z.bounds || Z.canvas.getBoundingClientRect();
      var sx = r.width / Z.canvas.width,
        sy = r.height / Z.canvas.height;
      layer.style.width = layer.width * sx + "px";
      layer.style.height = layer.height * sy + "px";
      layer.style.transform =
        "translate(" +
        (r.left + (Z.layerAt[0] + Z.layerMoved[0]) * sx) +
        "px," +
        (r.top + (Z.layerAt[1] + Z.layerMoved[1]) * sy) +
        "px)";
    },

    // The layer's canvas, made when first drawn: over the game's canvas and under the rest of the
    // page, never taking a touch, moved by the compositor alone.
    makeLayer: function () {
      var Z = ZentavoCanvas;
      var layer = document.createElement("canvas");
      layer.setAttribute("aria-hidden", "true");
      var style = layer.style;
      style.position = "fixed";
      style.left = "0";
      style.top = "0";
      style.transformOrigin = "0 0";
      style.willChange = "transform";
      style.pointerEvents = "none";
      style.display = "none";
      Z.canvas.after(layer);
      Z.layer = layer;
      Z.layerCtx = layer.getContext("2d");
    },

    // Runs one frame's commands on a context whose canvas is `width` × `height`; each starts with its
    // code and has a fixed length, but for a polygon's points.
    draw: function (ctx, width, height, c, count) {
      var Z = ZentavoCanvas;
      Z.use++;
      var i = 0;
      while (i < count) {
        var op = c[i];
        if (op === 0) {
          // Clear: the letterbox colour over the whole canvas.
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.globalAlpha = 1;
          ctx.fillStyle = Z.color(c[i + 1], c[i + 2], c[i + 3], 1);
          ctx.fillRect(0, 0, width, height);
          i += 4;
        } else if (op === 1) {
          // Shape: transform, kind, alpha, rect, radius, fill, gradient bottom, gradient span,
          // outline colour and width, points.
          ctx.setTransform(c[i + 1], c[i + 2], c[i + 3], c[i + 4], c[i + 5], c[i + 6]);
          var shape = c[i + 7];
          ctx.globalAlpha = c[i + 8];
          var n = c[i + 30];
          if (shape === 3) {
            ctx.beginPath();
            for (var k = 0; k < n; ++k) {
              var px = c[i + 31 + 2 * k],
                py = c[i + 32 + 2 * k];
              if (k === 0) ctx.moveTo(px, py);
              else ctx.lineTo(px, py);
            }
            ctx.closePath();
          } else {
            Z.path(ctx, c, i + 9, shape);
          }
          if (c[i + 17] > 0 || (c[i + 18] && c[i + 22] > 0)) {
            if (c[i + 18]) {
              var gradient = ctx.createLinearGradient(0, c[i + 23], 0, c[i + 23] + c[i + 24]);
              gradient.addColorStop(0, Z.color(c[i + 14], c[i + 15], c[i + 16], c[i + 17]));
              gradient.addColorStop(1, Z.color(c[i + 19], c[i + 20], c[i + 21], c[i + 22]));
              ctx.fillStyle = gradient;
            } else {
              ctx.fillStyle = Z.color(c[i + 14], c[i + 15], c[i + 16], c[i + 17]);
            }
            ctx.fill();
          }
          if (c[i + 29] > 0 && c[i + 28] > 0) {
            ctx.strokeStyle = Z.color(c[i + 25], c[i + 26], c[i + 27], c[i + 28]);
            ctx.lineWidth = c[i + 29];
            ctx.lineJoin = "miter";
            ctx.miterLimit = 2;
            ctx.stroke();
          }
          i += 31 + 2 * n;
        } else if (op === 2) {
          // Image: transform, picture, rect, tint, alpha, grayed, size in pixels.
          var raster = Z.raster(
            Z.strings[c[i + 7]],
            c[i + 16],
            c[i + 17],
            c[i + 12],
            c[i + 13],
            c[i + 14],
            c[i + 15],
          );
          if (raster) {
            ctx.setTransform(c[i + 1], c[i + 2], c[i + 3], c[i + 4], c[i + 5], c[i + 6]);
            ctx.globalAlpha = c[i + 18];
            ctx.drawImage(raster, c[i + 8], c[i + 9], c[i + 10], c[i + 11]);
          }
          i += 19;
        } else if (op === 3) {
          // Text: transform to pixels, text, left, baseline, size, bold, colour, alpha, outline.
          ctx.setTransform(c[i + 1], c[i + 2], c[i + 3], c[i + 4], c[i + 5], c[i + 6]);
          Z.setFont(ctx, c[i + 10], c[i + 11]);
          ctx.globalAlpha = c[i + 15];
          var text = Z.strings[c[i + 7]];
          if (c[i + 16] > 0) {
            ctx.strokeStyle = Z.color(c[i + 17], c[i + 18], c[i + 19], 1);
            ctx.lineWidth = 2 * c[i + 16];
            ctx.lineJoin = "round";
            ctx.strokeText(text, c[i + 8], c[i + 9]);
          }
          ctx.fillStyle = Z.color(c[i + 12], c[i + 13], c[i + 14], 1);
          ctx.fillText(text, c[i + 8], c[i + 9]);
          i += 20;
        } else if (op === 4) {
          // Clip to a rectangle of the item's space until its pop.
          ctx.save();
          ctx.setTransform(c[i + 1], c[i + 2], c[i + 3], c[i + 4], c[i + 5], c[i + 6]);
          ctx.beginPath();
          ctx.rect(c[i + 7], c[i + 8], c[i + 9], c[i + 10]);
          ctx.clip();
          i += 11;
        } else if (op === 5) {
          // The context's font comes back with the rest of its state.
          ctx.restore();
          if (ctx === Z.ctx) Z.font = ctx.font;
          i += 1;
        } else {
          console.log("Unknown drawing command " + op);
          break;
        }
      }
      Z.trimRasters();
    },
  },

  zentavo_canvas_run__deps: ["$ZentavoCanvas"],
  zentavo_canvas_run: function () {
    ZentavoCanvas.running = true;
    ZentavoCanvas.wake();
  },

  zentavo_canvas_poll__deps: ["$ZentavoCanvas"],
  zentavo_canvas_poll: function (events, capacity, state) {
    var Z = ZentavoCanvas;
    var flags = 0;
    if (Z.canvas && Z.sizeStale && Z.resize()) Z.redraw = true;
    if (Z.redraw) flags |= 1;
    if (Z.fontsChanged) flags |= 2;
    Z.redraw = false;
    Z.fontsChanged = false;
    HEAP32[state >> 2] = Z.canvas ? Z.canvas.width : 1080;
    HEAP32[(state >> 2) + 1] = Z.canvas ? Z.canvas.height : 1920;
    HEAP32[(state >> 2) + 2] = flags;
    var records = Math.min(capacity, Z.input.length / 4);
    HEAPF32.set(Z.input.slice(0, records * 4), events >> 2);
    Z.input.splice(0, records * 4);
    return records;
  },

  zentavo_canvas_intern__deps: ["$ZentavoCanvas"],
  zentavo_canvas_intern: function (id, text) {
    ZentavoCanvas.strings[id] = UTF8ToString(text);
  },

  zentavo_canvas_forget__deps: ["$ZentavoCanvas"],
  zentavo_canvas_forget: function () {
    ZentavoCanvas.strings = [];
  },

  // Width, line height and ascent of a text in whole pixels, as the text is drawn.
  zentavo_canvas_measure__deps: ["$ZentavoCanvas"],
  zentavo_canvas_measure: function (id, pixelSize, bold, out) {
    var Z = ZentavoCanvas;
    if (!Z.ctx) return 0;
    Z.setFont(Z.ctx, pixelSize, bold);
    var m = Z.ctx.measureText(Z.strings[id]);
    var ascent = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : pixelSize * 1.16;
    var descent = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : pixelSize * 0.29;
    HEAP32[out >> 2] = Math.round(m.width);
    HEAP32[(out >> 2) + 1] = Math.round(ascent + descent);
    HEAP32[(out >> 2) + 2] = Math.round(ascent);
    return 1;
  },

  zentavo_canvas_draw__deps: ["$ZentavoCanvas"],
  zentavo_canvas_draw: function (commands, count) {
    var Z = ZentavoCanvas;
    if (!Z.ctx) return;
    Z.draw(
      Z.ctx,
      Z.canvas.width,
      Z.canvas.height,
      HEAPF32.subarray(commands >> 2, (commands >> 2) + count),
      count,
    );
  },

  zentavo_canvas_draw_layer__deps: ["$ZentavoCanvas"],
  zentavo_canvas_draw_layer: function (commands, count, x, y, width, height) {
    var Z = ZentavoCanvas;
    if (!Z.ctx) return;
    if (!Z.layer) Z.makeLayer();
    // A new size clears the layer; the same size keeps its pixels.
    if (Z.layer.width !== width || Z.layer.height !== height) {
      Z.layer.width = width;
      Z.layer.height = height;
    } else {
      Z.layerCtx.setTransform(1, 0, 0, 1, 0, 0);
      Z.layerCtx.clearRect(0, 0, width, height);
    }
    Z.draw(Z.layerCtx, width, height, HEAPF32.subarray(commands >> 2, (commands >> 2) + count), count);
    Z.layerAt = [x, y];
    Z.layerMoved = [0, 0];
    Z.layer.style.display = "block";
    Z.placeLayer();
  },

  zentavo_canvas_move_layer__deps: ["$ZentavoCanvas"],
  zentavo_canvas_move_layer: function (dx, dy) {
    var Z = ZentavoCanvas;
    if (!Z.layer) return;
    Z.layerMoved = [dx, dy];
    Z.placeLayer();
  },

  zentavo_canvas_hide_layer__deps: ["$ZentavoCanvas"],
  zentavo_canvas_hide_layer: function () {
    if (ZentavoCanvas.layer) ZentavoCanvas.layer.style.display = "none";
  },

  // Frame times for the page: what running the frame and drawing it took, the last 240 of each.
  zentavo_canvas_stats__deps: ["$ZentavoCanvas"],
  zentavo_canvas_stats: function (ran, runMs, drew, drawMs) {
    var s = ZentavoCanvas.stats;
    s.frames++;
    if (!ran) {
      s.idle++;
      return;
    }
    s.runMs.push(runMs);
    if (s.runMs.length > 240) s.runMs.shift();
    if (drew === 2) s.moves++;
    if (drew !== 1) return;
    s.draws++;
    s.drawMs.push(drawMs);
    if (s.drawMs.length > 240) s.drawMs.shift();
  },
});

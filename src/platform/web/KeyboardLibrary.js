// The page side of a phone's keyboard for the game's text fields. A phone opens its keyboard only for
// an editable element of the page that gets the focus while the player's tap is handled, and the game
// draws its fields on the canvas: the page keeps an input of its own (#keyboard, web/index.html),
// unseen over the game's focused field. It focuses the input in the tap that lands on a field (asking
// the game at once, zentavo_text_field_at) and blurs it when the field loses the keyboard, which the
// game tells after every frame (zentavo_keyboard_field). What the player types into the input reaches
// the game as the edits that turn the text sent so far into the input's text, so that a word being
// composed, an autocorrection or a paste arrive as they stand; the window's key handler
// (CanvasLibrary.js) leaves the keys typed into the input alone.
mergeInto(LibraryManager.library, {
  $ZentavoKeyboard__deps: ["$ZentavoCanvas"],
  $ZentavoKeyboard__postset: "ZentavoKeyboard.start();",
  $ZentavoKeyboard: {
    input: null,
    // The field's text as the game has been sent it: what the input held before its last edit.
    sent: "",
    // While a word is composed its text is the phone keyboard's: the page does not set the input's.
    composing: false,
    // A finger's tap that began on a text field, {id, field}: its lift focuses the input.
    tap: null,
    // A blur of the page's own, which the game does not need to hear of.
    blurring: false,
    // The focused field as the game told it last (with its description as it came), or null.
    field: null,

    start: function () {
      if (typeof document === "undefined") return;
      var canvas = document.getElementById("canvas");
      var input = document.getElementById("keyboard");
      if (!canvas || !input) return;
      var K = ZentavoKeyboard;
      K.input = input;
      // A mouse press is a user gesture at once, a finger's tap only when it lifts; the game gives
      // the field the keyboard at the press either way.
      canvas.addEventListener("pointerdown", function (e) {
        K.tap = null;
        if (e.pointerType === "mouse" && e.button !== 0) return;
        var field = K.fieldAt(e);
        if (!field) return;
        if (e.pointerType === "mouse") {
          K.focus(field);
        } else {
          K.tap = {id: e.pointerId, field: field};
        }
      });
      canvas.addEventListener("pointerup", function (e) {
        var tap = K.tap;
        if (!tap || tap.id !== e.pointerId) return;
        K.tap = null;
        K.focus(tap.field);
      });
      canvas.addEventListener("pointercancel", function () {
        K.tap = null;
      });
      input.addEventListener("compositionstart", function () {
        K.composing = true;
      });
      input.addEventListener("compositionend", function () {
        K.composing = false;
        K.typed();
      });
      input.addEventListener("input", function () {
        K.typed();
      });
      // Enter confirms the text: the keyboard closes, and with it the field's focus.
      input.addEventListener("keydown", function (e) {
        if (e.key !== "Enter" || e.isComposing) return;
        e.preventDefault();
        input.blur();
      });
      // The player closed the keyboard (Enter, a phone's "Done"); when the whole window loses the
      // focus, the input stays the page's focused element and the field keeps the keyboard.
      input.addEventListener("blur", function () {
        if (!K.blurring && document.activeElement !== input) ZentavoCanvas.record(7, 0, 0, 0);
      });
      // A browser may scroll a focused input into view above its keyboard; the page never scrolls.
      window.addEventListener("scroll", function () {
        if (window.scrollX || window.scrollY) window.scrollTo(0, 0);
      });
    },

    // The text field that a press on the canvas gives the keyboard, {text, x, y, width, height} in
    // canvas pixels, or null.
    fieldAt: function (e) {
      if (!Module["calledRun"]) return null;
      var p = ZentavoCanvas.canvasPoint(e);
      var answer = _zentavo_text_field_at(p[0], p[1]);
      return answer ? JSON.parse(UTF8ToString(answer)) : null;
    },

    focus: function (field) {
      var K = ZentavoKeyboard,
        input = K.input;
      if (document.activeElement === input) {
        // A phone may have hidden its keyboard (Android's back key) and left the input focused: only
        // a new focus brings the keyboard back. The input keeps its text.
        K.blur();
      } else {
        input.value = field.text;
        K.sent = field.text;
      }
      K.place(field);
      input.focus({preventScroll: true});
      input.setSelectionRange(input.value.length, input.value.length);
    },

    blur: function () {
      ZentavoKeyboard.blurring = true;
      ZentavoKeyboard.input.blur();
      ZentavoKeyboard.blurring = false;
    },

    // The input over the field, in the page's pixels and inside the window, so that the browser has
    // nothing to scroll into view.
    place: function (field) {
      var canvas = ZentavoCanvas.canvas,
        style = ZentavoKeyboard.input.style;
      if (!canvas) return;
      var r = canvas.getBoundingClientRect();
      var sx = r.width / Math.max(1, canvas.width),
        sy = r.height / Math.max(1, canvas.height);
      var width = Math.max(1, Math.min(window.innerWidth, field.width * sx));
      var height = Math.max(1, Math.min(window.innerHeight, field.height * sy));
      style.left = Math.max(0, Math.min(window.innerWidth - width, r.left + field.x * sx)) + "px";
      style.top = Math.max(0, Math.min(window.innerHeight - height, r.top + field.y * sy)) + "px";
      style.width = width + "px";
      style.height = height + "px";
    },

    // Sends the game the edit from the text it has to the input's: as many backspaces as characters
    // after the common start, then the input's characters from there.
    typed: function () {
      var K = ZentavoKeyboard;
      var before = Array.from(K.sent),
        after = Array.from(K.input.value);
      var same = 0;
      while (same < before.length && same < after.length && before[same] === after[same]) ++same;
      for (var i = same; i < before.length; ++i) ZentavoCanvas.record(6, 0, 0, 0);
      for (var k = same; k < after.length; ++k) ZentavoCanvas.record(5, after[k].codePointAt(0), 0, 0);
      K.sent = K.input.value;
    },
  },

  // After every frame: the focused text field, as zentavo_text_field_at describes it, or null when
  // none has the keyboard. The input follows the field; once the game has taken all that was sent,
  // the input holds what the field kept of it (a field may take fewer characters).
  zentavo_keyboard_field__deps: ["$ZentavoKeyboard"],
  zentavo_keyboard_field: function (description) {
    var K = ZentavoKeyboard,
      input = K.input;
    if (!input) return;
    if (!description) {
      K.field = null;
      if (document.activeElement === input) K.blur();
      return;
    }
    var text = UTF8ToString(description);
    if (!K.field || text !== K.field.description) {
      K.field = JSON.parse(text);
      K.field.description = text;
      K.place(K.field);
    }
    if (!K.composing && ZentavoCanvas.input.length === 0 && K.field.text !== K.sent) {
      input.value = K.field.text;
      K.sent = K.field.text;
    }
  },
});

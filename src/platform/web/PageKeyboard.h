#pragma once

namespace Platform {

class UiRoot;

// The page's own text input (KeyboardLibrary.js) that stands in for the UI's focused text field, so
// that a phone opens its keyboard: the page focuses it in the tap on a field, which it finds with
// zentavo_text_field_at, and learns after every frame where the field is and what it holds, or that
// no field has the keyboard any more.
class PageKeyboard {
 public:
  // Tells the page about the UI's focused text field after every frame that ran: the page also
  // learns from it that a press it guessed would focus a field did not, and what the field kept of
  // the text it was sent.
  static void Update(const UiRoot& ui);
};

}  // namespace Platform

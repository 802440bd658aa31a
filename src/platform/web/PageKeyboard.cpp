#include "platform/web/PageKeyboard.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/Json.h"
#include "platform/Runtime.h"
#include "platform/Screen.h"
#include "platform/UiLookup.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"

extern "C" {
// Hands the page the focused field as {"text", "x", "y", "width", "height"} in canvas pixels, or
// null when no field shown has the keyboard.
void zentavo_keyboard_field(const char* field);
}

namespace Platform {

namespace {

// A text field as the page places its input over it.
std::string Describe(const UiTextInput& input) {
  const Rect box = UiLookup::BoxOnScreen(input);
  const Json field{
      {"text", input.Text()}, {"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}};
  return field.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void PageKeyboard::Update(const UiRoot& ui) {
  const UiTextInput* input = ui.FocusedInput();
  // A field whose window has closed keeps the focus until the next press; the keyboard goes with the window.
  if (input == nullptr || !input->VisibleInHierarchy()) {
    zentavo_keyboard_field(nullptr);
    return;
  }
  const std::string field = Describe(*input);
  zentavo_keyboard_field(field.c_str());
}

}  // namespace Platform

// Whether a press at this canvas point would give a text field the keyboard, asked by the page while
// it handles the press (a phone opens its keyboard only then): the field as zentavo_keyboard_field
// describes it, or null. The UI takes the press itself in its next frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentavo_text_field_at(float x, float y) {
  using namespace Platform;
  static std::string answer;
  if (!Runtime::Exists()) return nullptr;
  const auto* input = dynamic_cast<const UiTextInput*>(UiRoot::Get().HitTestGlobal(Screen::ToDesign({x, y})));
  if (input == nullptr) return nullptr;
  answer = Describe(*input);
  return answer.c_str();
}

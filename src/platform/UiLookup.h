#pragma once

#include <string_view>

#include "platform/UiObject.h"

namespace Platform {

// Finds the UI objects on the root by name, the way a player sees them, for what drives the game from
// outside: the tests' driver, the script runner and the browser page's test hooks.
class UiLookup {
 public:
  // The first object with that name, depth first, from the top window down to the screens; a shown
  // one before a hidden one.
  static UiObject* Find(std::string_view name);
  // The first object with that name under `parent` (itself included), depth first; a shown one before
  // a hidden one.
  static UiObject* FindUnder(UiObject& parent, std::string_view name);
  // The first object with that name in the top window, shown or hidden.
  static UiObject* FindInTopWindow(std::string_view name);
  // The object's box in screen pixels.
  static Rect BoxOnScreen(const UiObject& object);
  // The object's centre in screen pixels.
  static Vec2 CentreOnScreen(const UiObject& object);
};

}  // namespace Platform

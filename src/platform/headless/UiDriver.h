#pragma once

#include <string_view>

#include "platform/UiObject.h"
#include "platform/headless/HeadlessApp.h"

namespace Platform {

// Finds UI objects by name and touches them the way a player would: at their centre, through the
// screen, on the headless backend. Tests and the script runner share it.
class UiDriver {
 public:
  explicit UiDriver(HeadlessApp& app) : app_(app) {}

  // The lookups of UiLookup, at hand where a test drives the UI.
  static UiObject* Find(std::string_view name);
  static UiObject* FindInTopWindow(std::string_view name);
  static Vec2 CentreOnScreen(const UiObject& object);

  // Presses and releases on the object's centre, one frame each.
  void Tap(std::string_view name);
  void Tap(const UiObject& object);
  void TapAtDesign(Vec2 design);
  // Presses at `from`, moves to `to` in `steps` frames and releases there (design pixels).
  void DragDesign(Vec2 from, Vec2 to, int steps);

 private:
  HeadlessApp& app_;
};

}  // namespace Platform

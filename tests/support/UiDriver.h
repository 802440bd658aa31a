#pragma once

#include <string_view>

#include "platform/UiObject.h"
#include "platform/headless/HeadlessApp.h"

namespace TestSupport {

// Finds UI objects by name and touches them the way a player would: at their centre, through the
// screen, on the headless backend.
class UiDriver {
 public:
  explicit UiDriver(Platform::HeadlessApp& app) : app_(app) {}

  // The first object with that name, depth first, from the top window down to the screens; a shown
  // one before a hidden one.
  static Platform::UiObject* Find(std::string_view name);
  // The first object with that name in the top window, shown or hidden.
  static Platform::UiObject* FindInTopWindow(std::string_view name);
  static Platform::Vec2 CentreOnScreen(const Platform::UiObject& object);

  // Presses and releases on the object's centre, one frame each.
  void Tap(std::string_view name);
  void Tap(const Platform::UiObject& object);
  void TapAtDesign(Platform::Vec2 design);
  // Presses at `from`, moves to `to` in `steps` frames and releases there (design pixels).
  void DragDesign(Platform::Vec2 from, Platform::Vec2 to, int steps);

 private:
  Platform::HeadlessApp& app_;
};

}  // namespace TestSupport

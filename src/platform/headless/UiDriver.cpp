/*
 * Turns object names and design positions into screen points and plays them on the headless app as
 * pointer events, with a frame stepped after each one so that press, movement and release arrive
 * in separate frames.
 */
#include "platform/headless/UiDriver.h"

#include <stdexcept>
#include <string>

#include "platform/Screen.h"
#include "platform/UiLookup.h"

namespace Platform {

UiObject* UiDriver::Find(std::string_view name) {
  return UiLookup::Find(name);
}

UiObject* UiDriver::FindInTopWindow(std::string_view name) {
  return UiLookup::FindInTopWindow(name);
}

Vec2 UiDriver::CentreOnScreen(const UiObject& object) {
  return UiLookup::CentreOnScreen(object);
}

void UiDriver::Tap(std::string_view name) {
  const UiObject* object = Find(name);
  if (object == nullptr) throw std::runtime_error("no UI object named " + std::string(name));
  Tap(*object);
}

void UiDriver::Tap(const UiObject& object) {
  const Vec2 at = CentreOnScreen(object);
  app_.PointerDown(at);
  app_.Step();
  app_.PointerUp(at);
  app_.Step();
}

void UiDriver::TapAtDesign(Vec2 design) {
  const Vec2 at = Screen::FromDesign(design);
  app_.PointerDown(at);
  app_.Step();
  app_.PointerUp(at);
  app_.Step();
}

void UiDriver::DragDesign(Vec2 from, Vec2 to, int steps) {
  app_.PointerDown(Screen::FromDesign(from));
  app_.Step();
  // Starts at 1 because the press already stands at `from`: four steps give t = 0.25, 0.5, 0.75
  // and 1, so the last move reaches `to`.
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    app_.PointerMove(Screen::FromDesign(from + (to - from) * t));
    app_.Step();
  }
  app_.PointerUp(Screen::FromDesign(to));
  app_.Step();
}

}  // namespace Platform

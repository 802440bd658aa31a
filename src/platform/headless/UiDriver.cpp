#include "platform/headless/UiDriver.h"

#include <stdexcept>
#include <string>

#include "platform/Screen.h"
#include "platform/UiComponent.h"
#include "platform/UiRoot.h"

namespace Platform {

namespace {

UiObject* FindIn(UiObject& object, std::string_view name, bool visibleOnly) {
  if (visibleOnly && !object.Visible()) return nullptr;
  if (object.Name() == name) return &object;
  if (auto* component = dynamic_cast<UiComponent*>(&object)) {
    for (size_t i = 0; i < component->NumChildren(); ++i) {
      if (UiObject* found = FindIn(*component->GetChildAt(i), name, visibleOnly)) return found;
    }
  }
  return nullptr;
}

// The top window first, down to the pages under the windows.
UiObject* FindOnRoot(std::string_view name, bool visibleOnly) {
  UiRoot& root = UiRoot::Get();
  const auto& windows = root.ShownWindows();
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    if (UiObject* found = FindIn(**window, name, visibleOnly)) return found;
  }
  for (size_t i = root.NumChildren(); i-- > 0;) {
    if (UiObject* found = FindIn(*root.GetChildAt(i), name, visibleOnly)) return found;
  }
  return nullptr;
}

}  // namespace

// What the player sees comes first: the main page hidden under the game screen has names of its own.
UiObject* UiDriver::Find(std::string_view name) {
  if (UiObject* shown = FindOnRoot(name, true)) return shown;
  return FindOnRoot(name, false);
}

UiObject* UiDriver::FindInTopWindow(std::string_view name) {
  const auto windows = UiRoot::Get().ShownWindows();
  return windows.empty() ? nullptr : FindIn(*windows.back(), name, false);
}

Vec2 UiDriver::CentreOnScreen(const UiObject& object) {
  return Screen::FromDesign(object.LocalToGlobal({object.Width() / 2, object.Height() / 2}));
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
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    app_.PointerMove(Screen::FromDesign(from + (to - from) * t));
    app_.Step();
  }
  app_.PointerUp(Screen::FromDesign(to));
  app_.Step();
}

}  // namespace Platform

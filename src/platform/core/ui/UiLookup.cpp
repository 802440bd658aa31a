/*
 * Finds UI objects by name and converts their boxes to screen coordinates. Searches go depth first
 * and take the first match; Find and FindUnder try visible objects before accepting hidden ones.
 */
#include "platform/UiLookup.h"

#include "platform/Screen.h"
#include "platform/UiComponent.h"
#include "platform/UiRoot.h"

namespace Platform {

namespace {

// The object itself is tested before its children. With visibleOnly, a hidden object shuts out its
// whole subtree, even children that are marked visible.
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
  // The index is tested before it is decremented, which lets an unsigned counter run down to 0 and
  // stop.
  for (size_t i = root.NumChildren(); i-- > 0;) {
    if (UiObject* found = FindIn(*root.GetChildAt(i), name, visibleOnly)) return found;
  }
  return nullptr;
}

}  // namespace

// What the player sees comes first: the main page hidden under the game screen has names of its own.
UiObject* UiLookup::Find(std::string_view name) {
  if (UiObject* shown = FindOnRoot(name, true)) return shown;
  return FindOnRoot(name, false);
}

UiObject* UiLookup::FindUnder(UiObject& parent, std::string_view name) {
  if (UiObject* shown = FindIn(parent, name, true)) return shown;
  return FindIn(parent, name, false);
}

// Hidden objects count here at once, and there is no fallback to lower windows; null when no
// window is shown.
UiObject* UiLookup::FindInTopWindow(std::string_view name) {
  const auto windows = UiRoot::Get().ShownWindows();
  return windows.empty() ? nullptr : FindIn(*windows.back(), name, false);
}

// Maps two opposite corners only, so the result is the object's box as long as it is not rotated.
Rect UiLookup::BoxOnScreen(const UiObject& object) {
  const Vec2 topLeft = Screen::FromDesign(object.LocalToGlobal({0, 0}));
  const Vec2 bottomRight = Screen::FromDesign(object.LocalToGlobal({object.Width(), object.Height()}));
  return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

Vec2 UiLookup::CentreOnScreen(const UiObject& object) {
  return Screen::FromDesign(object.LocalToGlobal({object.Width() / 2, object.Height() / 2}));
}

}  // namespace Platform

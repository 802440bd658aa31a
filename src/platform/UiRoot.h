#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"
#include "platform/SceneTouch.h"
#include "platform/UiComponent.h"
#include "platform/UiWindow.h"

namespace Platform {

class UiButton;
class UiList;
class UiTextInput;

// The root of the UI: the whole screen, with the screens under it and the windows above them, which
// lay out their children in the 1080 × 1920 design area at its centre. It routes the pointer (to UI objects,
// or through a placeholder to the scene's touch areas), advances animations and produces the frame's display
// list.
class UiRoot : public UiComponent {
 public:
  UiRoot();
  ~UiRoot() override;
  static UiRoot& Get();

  template <class T>
  T* CreateWindow() {
    auto window = std::make_unique<T>();
    T* raw = window.get();
    windows_.push_back(std::move(window));
    return raw;
  }
  // Windows in the order they are drawn (the last on top).
  std::vector<UiWindow*> ShownWindows() const;
  void BringToFront(UiWindow* window);
  void DisposeWindow(UiWindow* window);
  // The text input that has the keyboard, or null.
  UiTextInput* FocusedInput() const { return focused_.Get(); }

  // The font that texts use unless they name another.
  void SetDefaultFont(std::string name) { defaultFont_ = std::move(name); }
  const std::string& DefaultFont() const { return defaultFont_; }

  // Pointer handling, in design pixels. Every move of a press on the scene is a drag step of the
  // touch area that took it.
  void PointerDown(Vec2 design);
  void PointerMove(Vec2 design);
  void PointerUp(Vec2 design);
  // In a frame without a move while the pointer is held: the scene touch area gets a drag step at
  // the pointer's last point.
  void PointerHeld();
  // Text typed on the keyboard goes to the focused text input.
  void TypeText(std::string_view text);
  void TypeBackspace();
  // The focused text input gives up the keyboard: the player closed it or confirmed the text.
  void ReleaseFocus();
  // A key press goes to the key handler, unless a text input has the keyboard or a press is held.
  void KeyDown(KeyPress press);
  // A turn of the mouse wheel by `notches` (positive: towards the player) over a design point:
  // the list under it scrolls on.
  void Wheel(Vec2 design, float notches);
  void SetKeyHandler(std::function<void(KeyPress)> handler) { keyHandler_ = std::move(handler); }

  // Keyboard focus among what can be tapped in the topmost window, or on the topmost screen when no
  // window is shown: its buttons and the items of its lists, in reading order. Tab (with Shift:
  // backwards) and the arrows move a ring from one to the next, Select taps the one it is on,
  // PageUp and PageDown scroll a list of that window or screen by a page. False when the key has
  // nothing to do there.
  bool NavigateFocus(KeyPress press);
  // The object the ring is on, while it stands in the topmost window or screen; else null.
  UiObject* FocusedObject() const;
  void HideFocus() { focusedObject_ = nullptr; }

  // The topmost object under a design point that takes touches.
  UiObject* HitTestGlobal(Vec2 design);

  void Advance(float dt) override;
  // Also true while a text input has the keyboard: its caret blinks.
  bool Animating() const override;
  // Deletes disposed objects.
  void EndFrame();
  void Keep(std::unique_ptr<UiObject> disposed);
  DisplayList BuildDisplayList() const;
  void Clear();

 private:
  struct Press {
    WeakRef<UiObject> target;
    Vec2 start;
    // Where the pointer was last seen during the press.
    Vec2 last;
    WeakRef<UiList> list;
    bool dragging = false;
    bool scene = false;
  };

  std::vector<std::unique_ptr<UiWindow>> windows_;
  std::vector<UiWindow*> order_;
  std::vector<std::unique_ptr<UiObject>> graveyard_;
  std::string defaultFont_;
  Press press_;
  SceneTouch sceneTouch_;
  // What the focus ring moves over: the topmost window that is not closing, or else the topmost
  // screen shown.
  UiComponent* FocusScope() const;
  // What a tap could reach in the scope, in reading order.
  std::vector<UiObject*> Focusables(UiComponent& scope);
  // The ring over the focused object, above everything else.
  void DrawFocusRing(DisplayList& list) const;

  WeakRef<UiTextInput> focused_;
  std::function<void(KeyPress)> keyHandler_;
  WeakRef<UiObject> focusedObject_;
};

}  // namespace Platform

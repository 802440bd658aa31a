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

// The root of the UI: the 1080 × 1920 design area with the screens under it and the windows above
// them. It routes the pointer (to UI objects, or through a placeholder to the scene's touch areas),
// advances animations and produces the frame's display list.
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
  WeakRef<UiTextInput> focused_;
  std::function<void(KeyPress)> keyHandler_;
};

}  // namespace Platform

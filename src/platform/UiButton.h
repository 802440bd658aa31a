#pragma once

#include <string>

#include "platform/UiComponent.h"

namespace Platform {

class UiText;
class UiLoader;

// A button: a component with a title and an icon that takes clicks. In check mode (a switch) each
// click flips its selected state. It can drive a page of a controller of its parent. Its own
// controller "button", when present, shows page 0 up, 1 pressed, 2 selected.
class UiButton : public UiComponent {
 public:
  enum class Mode { Common, Check };

  UiButton();

  Mode mode = Mode::Common;
  std::string Title() const;
  void SetTitle(std::string_view title);
  // The title from our own texts, with markup.
  void SetTitleMarkup(std::string_view title);
  std::string Icon() const;
  void SetIcon(std::string url);
  UiText* TitleField() const;

  bool Selected() const { return selected_; }
  // Changing the state here does not fire onChanged; only the player's click does.
  void SetSelected(bool selected);
  // A disabled button is greyed and lets touches through to what lies below.
  bool Enabled() const { return !Grayed(); }
  void SetEnabled(bool enabled) {
    SetGrayed(!enabled);
    SetTouchable(enabled);
  }

  // The controller of the parent, and its page, that a click selects.
  std::string relatedController;
  int relatedPage = -1;

  // Fires when a click changes the selected state (check mode).
  UiEvent onChanged;

  // Called by the root for a click that reached this button.
  void PerformClick(UiEventContext& context);
  void SetPressed(bool pressed);

 private:
  void ShowState();
  bool selected_ = false;
  bool pressed_ = false;
};

}  // namespace Platform

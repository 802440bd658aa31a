#pragma once

#include <string_view>

#include "platform/UiComponent.h"
#include "platform/UiEvent.h"
#include "shell/MyWindow.h"

namespace Kestrune::Zentavo {

class MainUI;

// The app's pop-up windows, stacked on the UI root: each is built from a component of a UI package,
// and its "closeBtn" closes it and lets waiting coins fly.
class WindowStack {
 public:
  explicit WindowStack(MainUI& ui) : ui(ui) {}

  // Builds a window (it does not show it) into the caller's field.
  void Build(MyWindow*& window, std::string_view package, std::string_view component);
  // The usual close button: hides the button's window and lets waiting coins fly.
  void Close(Platform::UiEventContext& context);
  // The UI component of that name directly under the UI root, or null.
  static Platform::UiComponent* ComponentByName(std::string_view name);

 private:
  MainUI& ui;
};

}  // namespace Kestrune::Zentavo

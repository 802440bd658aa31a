#pragma once

#include <string>
#include <string_view>

#include "platform/UiComponent.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "platform/UiWindow.h"

namespace Kestrune::Zentavo {

// The short tip over everything that hides itself; it lets touches through.
class TipsWindow {
 public:
  explicit TipsWindow(std::string_view package) : package(package) {}

  // Shows `text` (or, with `isShow` false, removes the tip); built on its first showing.
  void Show(std::string_view text, bool isShow);

 private:
  // False when the package has no tip.
  bool Build();

  std::string package;
  Platform::UiWindow* window = nullptr;
  Platform::UiComponent* content = nullptr;
  // "ani" of the content: the tip comes, stays and goes.
  Platform::UiTransition* transition = nullptr;
  Platform::UiText* text = nullptr;
};

}  // namespace Kestrune::Zentavo

#pragma once

#include "platform/UiComponent.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "platform/UiWindow.h"

namespace Kestrune::Zentavo {

// The short tip over everything that hides itself; it lets touches through.
struct TipsWindow {
  Platform::UiWindow* window = nullptr;
  Platform::UiComponent* content = nullptr;
  // "ani" of the content: the tip comes, stays and goes.
  Platform::UiTransition* transition = nullptr;
  Platform::UiText* text = nullptr;
};

}  // namespace Kestrune::Zentavo

#pragma once

#include "platform/UiButton.h"
#include "shell/MyWindow.h"

namespace Kestrune::Zentavo {

// The pause window of the game screen: the music and sound switches and the ways out.
struct PauseWindow {
  MyWindow* window = nullptr;
  Platform::UiButton* btnSwitch01 = nullptr;
  Platform::UiButton* btnSwitch02 = nullptr;
  Platform::UiButton* btnContact = nullptr;
  Platform::UiButton* btnHomePage = nullptr;
  Platform::UiButton* btnLevelList = nullptr;
};

}  // namespace Kestrune::Zentavo

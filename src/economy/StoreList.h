#pragma once

#include <vector>

#include "platform/Trackable.h"
#include "platform/UiButton.h"

namespace Kestrune::Zentavo {

// What the store page's or the store window's list holds: the free-coin item and the solve packs'
// buttons, in the order of the packs.
struct StoreList {
  Platform::WeakRef<Platform::UiObject> freeItem;
  Platform::WeakRef<Platform::UiButton> freeButton;
  std::vector<Platform::UiButton*> packButtons;
};

}  // namespace Kestrune::Zentavo

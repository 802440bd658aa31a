#pragma once

#include <vector>

#include "platform/Trackable.h"
#include "platform/UiButton.h"
#include "platform/UiList.h"

namespace Kestrune::Zentavo {

// One store list (the store page's or the store window's): the free-coin item and the solve packs'
// buttons, in the order of the packs.
struct StoreList {
  Platform::UiList* list = nullptr;
  Platform::WeakRef<Platform::UiObject> freeItem;
  Platform::WeakRef<Platform::UiButton> freeButton;
  std::vector<Platform::UiButton*> packButtons;
};

}  // namespace Kestrune::Zentavo

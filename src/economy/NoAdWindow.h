#pragma once

#include "shell/MyWindow.h"

namespace Kestrune::Zentavo {

// The window that says that no advertisement is ready.
struct NoAdWindow {
  MyWindow* window = nullptr;
};

}  // namespace Kestrune::Zentavo

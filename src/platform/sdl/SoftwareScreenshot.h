#pragma once

#include <filesystem>

#include "platform/DisplayList.h"

namespace Platform {

// Draws one display list of the 1080 × 1920 design area with SDL's software renderer into memory and
// saves it as a PNG, so that a run without a window (the headless backend) can be looked at.
class SoftwareScreenshot {
 public:
  // False, with a log line, when the picture cannot be drawn or saved.
  static bool Save(const DisplayList& list, const std::filesystem::path& file);
};

}  // namespace Platform

#pragma once

#include <optional>
#include <string_view>

#include "platform/FontMetrics.h"

namespace TestSupport {

// A regular face whose every character is half the pixel size wide, with lines of 5/4 of it; there is
// no bold face.
class FixedAdvanceFont : public Platform::FontMetrics {
 public:
  std::optional<Extent> Measure(std::string_view text, int pixelSize, bool bold) override {
    if (bold) return std::nullopt;
    int characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return Extent{characters * pixelSize / 2, pixelSize * 5 / 4, pixelSize};
  }
};

}  // namespace TestSupport

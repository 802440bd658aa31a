#pragma once

#include <cstdint>

namespace Platform {

// The engine's general random source.
class Random {
 public:
  static void Seed(uint32_t seed);
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A uniform float in [0, 1).
  static float Value();
};

}  // namespace Platform

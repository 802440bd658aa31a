#pragma once

#include <cstdint>

// A small seeded noise source (xorshift32), so that every build synthesises exactly the same clips.
class Noise {
 public:
  explicit Noise(uint32_t seed);

  // The next value, uniform in [-1, 1).
  double Next();
  // The next value, uniform in [0, 1).
  double Uniform();

 private:
  uint32_t state_;
};

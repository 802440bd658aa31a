#pragma once

#include <cstdint>

namespace Platform {

// Frame time and running time, as the frame loop counts them.
class Time {
 public:
  // Seconds of the current frame.
  static float DeltaTime();
  // Seconds since the loop started, at the start of the current frame.
  static double RunningTime();
  static uint64_t FrameCount();
};

}  // namespace Platform

#pragma once

#include <vector>

#include "platform/Math.h"

namespace Platform {

// One pointer event from the backend, in screen pixels.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  Vec2 screen;
};

// The state of the pointer (mouse or first finger) during the current frame.
class Input {
 public:
  static Vec2 PointerPosition();
  static bool IsPointerHeld();
};

}  // namespace Platform

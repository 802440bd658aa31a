#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// One pointer event from the backend, in screen pixels, of the mouse or of one finger.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  Vec2 screen;
  // Tells the fingers apart: the same number from a finger's press to its lift.
  int64_t pointer = 0;
};

// A press of one of the keys that the game answers, from a desktop keyboard or a game pad (whose
// buttons and stick the backend reads as these keys).
struct KeyPress {
  // Select stands for Space and Enter, and for the pad's A button.
  enum class Key { Escape, Z, R, H, Left, Right, Up, Down, Select, Tab, PageUp, PageDown };
  Key key = Key::Escape;
  bool control = false;
  bool shift = false;
};

// The state of the pointer (mouse or first finger) during the current frame.
class Input {
 public:
  static Vec2 PointerPosition();
  static bool IsPointerHeld();
};

}  // namespace Platform

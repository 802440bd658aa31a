#pragma once

#include <cstdint>

// The kind of block a block code stands for, as the search reads a board code back: codes 1 to 3
// lie along a row, and every code but 1, 2 and 4 counts as three cells long.
class BlockCode {
 public:
  static constexpr bool IsHorizontal(int32_t code) { return code == 1 || code == 2 || code == 3; }
  static constexpr bool IsGoal(int32_t code) { return code == 1; }
  static constexpr int32_t Length(int32_t code) { return code == 1 || code == 2 || code == 4 ? 2 : 3; }
};

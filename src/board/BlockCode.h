#pragma once

#include <cstdint>

// The kind of block a block code stands for, as the search reads a board code back: codes 1 to 3
// lie along a row, and every code but 1, 2 and 4 counts as three cells long.
class BlockCode {
 public:
  // The code of a block record's fields: 1 goal block, 2 and 3 horizontal, 4 and 5 vertical (length 2
  // and 3); 0 for any other combination.
  static constexpr int32_t Of(int32_t style, int32_t type, int32_t length) {
    if (type == 1) return 1;
    if (style == 1 && length == 2) return 2;
    if (style == 1 && length == 3) return 3;
    if (style == 0 && length == 2) return 4;
    if (style == 0 && length == 3) return 5;
    return 0;
  }
  static constexpr bool IsHorizontal(int32_t code) { return code == 1 || code == 2 || code == 3; }
  static constexpr bool IsGoal(int32_t code) { return code == 1; }
  static constexpr int32_t Length(int32_t code) { return code == 1 || code == 2 || code == 4 ? 2 : 3; }
};

#pragma once

#include "board/DoubleIndex.h"

// One move of one block: its anchor cell before and after. A block is named by its anchor at the
// moment of the move, so a move only means something against the position it was made on.
struct SolveMove {
  DoubleIndex StartIndex;
  DoubleIndex EndIndex;

  SolveMove() = default;
  constexpr SolveMove(DoubleIndex si, DoubleIndex ei) : StartIndex(si), EndIndex(ei) {}

  friend constexpr bool operator==(const SolveMove&, const SolveMove&) = default;
};

#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The blocks of one line of the board (a row's horizontal blocks or a column's vertical ones), in
// their order along the line, and every way they can lie in it.
//
// Blocks never leave their line and never pass each other, so the lengths in order stay the same
// whatever is moved. A line of six cells holds one of eight such sequences. In the exit row the
// goal block is the last one: a block to its right could never leave the row, and the level could
// never be won. There the placements are only those with the goal block on the exit anchor.
class LineSequence {
 public:
  // One way the blocks lie in the line.
  struct Placement {
    // The covered cells, bit k for the line's cell k (the column of a row, the row of a column).
    uint8_t cells;
    // The offset of each block along the line, in the order of the blocks.
    std::array<uint8_t, 3> offsets;
  };

  // The eight sequences of an ordinary row or of any column, the empty line first.
  static const std::vector<LineSequence>& Ordinary();
  // The four sequences of the exit row, each ending with the goal block on the exit anchor.
  static const std::vector<LineSequence>& ExitRow();

  // The block lengths in order along the line.
  const std::vector<int>& Lengths() const { return lengths_; }
  // True when the last block is the goal block.
  bool EndsWithGoal() const { return endsWithGoal_; }
  // Every placement, in the order of the first block's offset, then the second's.
  const std::vector<Placement>& Placements() const { return placements_; }

 private:
  LineSequence(std::vector<int> lengths, bool endsWithGoal);

  std::vector<int> lengths_;
  bool endsWithGoal_;
  std::vector<Placement> placements_;
};

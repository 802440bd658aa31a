#pragma once

#include <array>
#include <cstdint>

#include "board/PackedBoard.h"

// Lists the legal moves of positions of one board.
//
// It keeps the occupancy of the last position it looked at and brings it up to date by the
// blocks that differ, which between neighbours of a breadth-first search are two or three, so a
// position costs little more than its movable blocks.
class MoveGenerator {
 public:
  // A block has at most four free offsets besides its own.
  static constexpr int kMaxMoves = 4 * PackedBoard::kMaxBlocks;
  // Room for the moves of one position, and for the three entries past the last move that
  // Children may overwrite: it writes four candidates per side of a block and keeps the free ones.
  using ChildList = std::array<PackedBoard::Position, kMaxMoves + 4>;

  // The board must outlive the generator.
  explicit MoveGenerator(const PackedBoard& board);

  // Writes the position after each legal single move and returns how many there are. The order is
  // the search's: blocks in increasing flat index of their anchor in this position; for each block
  // first the moves to the lower side (left or up), nearest first, then those to the higher side
  // (right or down), nearest first.
  int Children(PackedBoard::Position position, ChildList& children);

 private:
  // Brings the occupancy from the last position to this one.
  void MoveTo(PackedBoard::Position position);

  const PackedBoard& board_;
  PackedBoard::Position position_;
  // The covered cells (bit X * 6 + Y) and the same transposed (bit Y * 6 + X), so that a column's
  // cells lie side by side like a row's.
  uint64_t rowMajor_ = 0;
  uint64_t columnMajor_ = 0;
  // The anchor cells of all blocks, of the horizontal ones and of those of length 3.
  uint64_t anchors_ = 0;
  uint64_t horizontal_ = 0;
  uint64_t long_ = 0;
  // The block on each anchor cell; only the cells in anchors_ are meaningful.
  std::array<uint8_t, 36> blockAt_{};
};

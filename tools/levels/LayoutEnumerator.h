#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "board/PackedBoard.h"
#include "levels/LineSequence.h"

// Every layout of blocks on the board with the positions of each that have the goal block on the
// exit anchor, in units of one choice of sequences for the six rows.
//
// A layout fixes the sequence of blocks of every row and column (see LineSequence). No move
// changes it, so each set of mutually reachable positions lies within one layout, and each set
// that can be won holds a position with the goal block on the exit. Exploring a layout from each
// such position that no earlier exploration has reached finds each of its winnable sets once.
//
// Horizontal blocks only meet vertical ones, so once the rows are placed each column can be
// placed on its own. For each column and sequence a bitset tells for which row placements the
// column has room; a layout's sequences of the six columns fit exactly for the row placements in
// the intersection of its six bitsets, and a depth-first walk over the columns stops as soon as
// the intersection runs empty.
class LayoutEnumerator {
 public:
  // Ordinary rows have eight sequences each, the exit row four.
  static constexpr int kUnitCount = 8 * 8 * 4 * 8 * 8 * 8;

  // Receives one layout: a board built from its first position, and all the layout's positions with
  // the goal block on the exit, packed for that board, each once, in a fixed order.
  using Visit =
      std::function<void(const PackedBoard& board, const std::vector<PackedBoard::Position>& solved)>;

  // Visits the layouts of one unit, from 0 to kUnitCount - 1, in a fixed order.
  void Run(int unit, const Visit& visit);

 private:
  // Rows and columns on the board.
  static constexpr int kLines = 6;

  // One placement of all six rows.
  struct RowPlacement {
    // The placement of each row's sequence.
    std::array<uint8_t, kLines> placements;
    // The cells the horizontal blocks cover in each column, bit k for row k.
    std::array<uint8_t, kLines> columnCells;
  };

  // The bitset of row placements for which column c has room for sequence s.
  uint64_t* Fits(int column, int sequence) { return &fits_[(column * 8 + sequence) * words_]; }
  // Chooses the sequences of the columns from this one on, for the row placements in rows.
  void WalkColumns(int column, const uint64_t* rows, const Visit& visit);
  // Lists the positions of the layout now chosen, for the row placements in rows, and visits it.
  void VisitLayout(const uint64_t* rows, const Visit& visit);

  // The sequences of the unit's rows and of the columns being chosen.
  std::array<const LineSequence*, kLines> rows_{};
  std::array<const LineSequence*, kLines> columns_{};
  // Every placement of the unit's rows together, and the words of a bitset over them.
  std::vector<RowPlacement> rowPlacements_;
  std::size_t words_ = 0;
  std::vector<uint64_t> fits_;
  // The running intersection at each depth of the walk over the columns.
  std::vector<uint64_t> intersections_;
  // The positions of the layout being visited.
  std::vector<PackedBoard::Position> solved_;
};

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/BoardString.h"
#include "board/DoubleIndex.h"
#include "board/GameState.h"
#include "board/SolveMove.h"

// One attempt at a level as a plain value: where every block stands, how many moves have been made,
// and the level's figures that the stars are measured by. The game screen shows the current value
// and keeps the earlier ones for undo; the solver starts from its board code.
class PuzzleBoard {
 public:
  struct Block {
    // The leftmost cell of a horizontal block, the topmost of a vertical one.
    DoubleIndex anchor;
    // 1 horizontal, 0 vertical.
    int32_t style = 0;
    // 1 goal block, 0 ordinary block.
    int32_t type = 0;
    int32_t length = 0;

    // A row of the catalogue's block table: column, row, style, type, length.
    static Block FromEntry(const BoardString::Entry& entry);
    bool Horizontal() const { return style == 1; }
    // The step from one covered cell to the next: along the row or down the column.
    DoubleIndex AxisStep() const { return Horizontal() ? DoubleIndex{0, 1} : DoubleIndex{1, 0}; }
    // The cell of the block's line at an offset along it: a column of its row, or a row of its column.
    DoubleIndex OnLine(int32_t offset) const {
      return Horizontal() ? DoubleIndex{anchor.X, offset} : DoubleIndex{offset, anchor.Y};
    }
    // The coordinate of a cell along the block's axis: its column for a horizontal block, its row for
    // a vertical one.
    int32_t Along(DoubleIndex cell) const { return Horizontal() ? cell.Y : cell.X; }
  };

  // The lowest and the highest anchor a block can slide to: leftmost and rightmost for a horizontal
  // block, topmost and lowest for a vertical one. Both are its own anchor when it cannot move.
  using Limits = std::array<DoubleIndex, 2>;

  // The goal block's anchor once it stands in the exit.
  static constexpr DoubleIndex kExit{2, 4};

  PuzzleBoard() = default;
  // The start of an attempt: no move made yet.
  PuzzleBoard(std::vector<Block> blocks, int32_t minMove, int32_t pack);
  // The blocks of a level's block table, in the table's order.
  static std::vector<Block> FromTable(const BoardString::BlockTable& table);

  // In the order they were given; a move changes a block's anchor, never its place in this list.
  const std::vector<Block>& Blocks() const { return blocks_; }
  // The block anchored at `anchor`.
  std::optional<std::size_t> BlockAt(DoubleIndex anchor) const;
  Limits SlideLimits(std::size_t block) const;
  // The attempt after one more move: the block anchored at the move's start slides to its end, which
  // must be another cell of its line within its limits. Nothing when the move is not one.
  std::optional<PuzzleBoard> After(const SolveMove& move) const;
  // The one block that stands elsewhere in `other`, an attempt one move before or after this one.
  std::optional<std::size_t> MovedBlock(const PuzzleBoard& other) const;
  // The goal block stands in the exit.
  bool IsWon() const;
  // The code of the position: each block's code on its anchor cell, 0 elsewhere.
  BoardCode Code() const;

  int32_t Moves() const { return moves_; }
  // The level's fewest moves ("minmove") and its pack ("pack").
  int32_t MinMove() const { return minMove_; }
  int32_t Pack() const { return pack_; }
  // How many moves over the fewest still earn two stars, by the level's pack: 0 outside packs 0 to 5.
  int32_t Allowance() const;
  // Three for exactly the fewest moves, two for fewer or for up to the allowance more, else one.
  int32_t Stars() const;

 private:
  std::vector<Block> blocks_;
  int32_t moves_ = 0;
  int32_t minMove_ = 0;
  int32_t pack_ = 0;
};

#pragma once

#include <array>
#include <cstdint>

#include "board/GameState.h"
#include "board/SolveMove.h"

// The blocks of one board with their fixed lines, and positions packed into one integer.
//
// A block never leaves its row (horizontal) or column (vertical) and never passes another block
// of the same line, so a position is fully given by each block's offset along its line: its
// column when horizontal, its row when vertical. Blocks are numbered in the order of their anchor
// cells in the board code the board was built from; block i keeps its offset in bits 3i to 3i+2.
// A move changes the offset of one block only, so it is named by the position it leads to; the
// moves themselves come from MoveGenerator.
//
// The board code must be a position: every block inside the board and no two blocks sharing a
// cell (the board on screen and the validating board string parser guarantee this).
class PackedBoard {
 public:
  // A position: three bits of offset per block. Never all ones, which is left free for markers.
  using Position = uint64_t;

  // 36 cells hold at most 18 blocks of two cells, which fill 54 bits.
  static constexpr int kMaxBlocks = 18;

  explicit PackedBoard(const BoardCode& code);

  int BlockCount() const { return blockCount_; }
  // The position of the board code the board was built from.
  Position Start() const { return start_; }
  // The board code of a position.
  BoardCode Code(Position position) const;
  // True when the goal block's anchor is on the exit anchor (2, 4), that is cell 16 holds code 1.
  bool IsWinner(Position position) const { return (position & winMask_) == winValue_; }

  // The block that the move from parent to child, one move apart, slides.
  static int MovedBlock(Position parent, Position child);
  // The bits of a block's offset.
  static Position BlockMask(int block) { return Position{7} << (3 * block); }
  // The move from parent to child, one move apart, as the anchor cells before and after.
  SolveMove MoveBetween(Position parent, Position child) const;

 private:
  friend class MoveGenerator;

  // Where a block covers cells at one offset, laid out for the move generator.
  struct Placement {
    // The covered cells, row by row (bit X * 6 + Y) and column by column (bit Y * 6 + X).
    uint64_t rowMajorCells;
    uint64_t columnMajorCells;
    // The anchor cell's bit, and the same again only if the block is horizontal, or of length 3.
    uint64_t anchorBit;
    uint64_t horizontalAnchorBit;
    uint64_t longAnchorBit;
  };

  // What stays fixed of one block.
  struct Block {
    // The placements at each offset; those past the last offset cover nothing, so that a position
    // with all offset bits set stands for the empty board.
    std::array<Placement, 8> placements;
    // What a move by one cell to the higher side adds to a position.
    Position step;
    // The free cells on either side at each offset, by the occupied cells of the line (64 entries
    // per offset): below in the low nibble, above in the high nibble.
    const uint8_t* freeRuns;
    // The flat index of the anchor at each offset (any three bits index it).
    std::array<uint8_t, 8> anchors;
    // 1 for a horizontal block, 0 for a vertical one.
    uint8_t horizontal;
    // Where the line's six cells start in the row-major (horizontal) or column-major (vertical)
    // occupancy bits, and where the block's offset starts in a position.
    uint8_t lineShift;
    uint8_t offsetShift;
  };

  static unsigned Offset(Position position, int block) {
    return static_cast<unsigned>(position >> (3 * block)) & 7u;
  }

  std::array<Block, kMaxBlocks> blocks_{};
  std::array<int32_t, kMaxBlocks> codes_{};
  int blockCount_ = 0;
  Position start_ = 0;
  // No position matches a value outside the mask when the board has no goal block that can win.
  Position winMask_ = 0;
  Position winValue_ = 1;
};

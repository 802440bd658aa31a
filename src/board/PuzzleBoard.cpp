/*
 * Keeps a puzzle position as a value and derives new ones from it: a move is checked against the
 * blocks on the same line, and a changed copy is returned while the old value stays as it was.
 * After ties the steps together, finding the block by its anchor, bounding its slide and counting
 * the move. Blocks keep their index through a move, so two values can be compared slot by slot.
 */
#include "board/PuzzleBoard.h"

#include <algorithm>

#include "board/BlockCode.h"

namespace {

// The star allowance of each pack: moves over "minmove" that still earn two stars.
constexpr std::array<int32_t, 6> kAllowanceByPack = {5, 10, 15, 20, 5, 5};

}  // namespace

PuzzleBoard::Block PuzzleBoard::Block::FromEntry(const BoardString::Entry& entry) {
  // The entry holds the column first but DoubleIndex takes the row first, hence index 1 before 0.
  return Block{DoubleIndex{entry[1], entry[0]}, entry[2], entry[3], entry[4]};
}

PuzzleBoard::PuzzleBoard(std::vector<Block> blocks, int32_t minMove, int32_t pack)
    : blocks_(std::move(blocks)), minMove_(minMove), pack_(pack) {}

std::vector<PuzzleBoard::Block> PuzzleBoard::FromTable(const BoardString::BlockTable& table) {
  std::vector<Block> blocks;
  for (const BoardString::Entry& entry : table) blocks.push_back(Block::FromEntry(entry));
  return blocks;
}

std::optional<std::size_t> PuzzleBoard::BlockAt(DoubleIndex anchor) const {
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    if (blocks_[i].anchor == anchor) return i;
  }
  return std::nullopt;
}

PuzzleBoard::Limits PuzzleBoard::SlideLimits(std::size_t index) const {
  const Block& block = blocks_[index];
  const int32_t first = block.Along(block.anchor);
  const int32_t last = first + block.length - 1;
  // The nearest cell of the line that another block covers, before the block and after it; the
  // cells just off the board when there is none.
  int32_t before = -1;
  int32_t after = 6;
  for (std::size_t other = 0; other < blocks_.size(); ++other) {
    if (other == index) continue;
    for (int32_t k = 0; k < blocks_[other].length; ++k) {
      const DoubleIndex cell = blocks_[other].anchor + blocks_[other].AxisStep() * k;
      const int32_t along = block.Along(cell);
      // Projecting a cell onto this block's line and back changes it unless it lies there, so
      // cells of other lines drop out.
      if (block.OnLine(along) != cell) continue;
      if (along < first) before = std::max(before, along);
      if (along > last) after = std::min(after, along);
    }
  }
  // A horizontal block of length 2 at column 2, with only column 5 covered by another, gets before
  // = -1 and after = 5, so its anchor ranges over columns 0 to 3.
  return {block.OnLine(before + 1), block.OnLine(after - block.length)};
}

std::optional<PuzzleBoard> PuzzleBoard::After(const SolveMove& move) const {
  const std::optional<std::size_t> index = BlockAt(move.StartIndex);
  if (!index || move.EndIndex == move.StartIndex) return std::nullopt;
  const Block& block = blocks_[*index];
  const Limits limits = SlideLimits(*index);
  const int32_t along = block.Along(move.EndIndex);
  // Along ignores the other coordinate, so the OnLine comparison is what rejects an end off the
  // block's line.
  if (block.OnLine(along) != move.EndIndex || along < block.Along(limits[0]) ||
      along > block.Along(limits[1])) {
    return std::nullopt;
  }
  PuzzleBoard next = *this;
  next.blocks_[*index].anchor = move.EndIndex;
  next.moves_ += 1;
  return next;
}

std::optional<std::size_t> PuzzleBoard::MovedBlock(const PuzzleBoard& other) const {
  if (other.blocks_.size() != blocks_.size()) return std::nullopt;
  std::optional<std::size_t> moved;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    if (blocks_[i].anchor == other.blocks_[i].anchor) continue;
    // A second difference means more than one move apart; equal positions also give nothing.
    if (moved) return std::nullopt;
    moved = i;
  }
  return moved;
}

bool PuzzleBoard::IsWon() const {
  return std::any_of(blocks_.begin(), blocks_.end(),
                     [](const Block& block) { return block.type == 1 && block.anchor == kExit; });
}

BoardCode PuzzleBoard::Code() const {
  BoardCode code{};
  for (const Block& block : blocks_) {
    code[static_cast<std::size_t>(block.anchor.Flat())] =
        BlockCode::Of(block.style, block.type, block.length);
  }
  return code;
}

int32_t PuzzleBoard::Allowance() const {
  return pack_ >= 0 && pack_ < static_cast<int32_t>(kAllowanceByPack.size()) ? kAllowanceByPack[pack_] : 0;
}

int32_t PuzzleBoard::Stars() const {
  const int32_t over = moves_ - minMove_;
  if (over == 0) return 3;
  // In pack 1 with a minimum of 8, 18 moves give over = 10 and two stars, 19 give one.
  if (over <= Allowance()) return 2;
  return 1;
}

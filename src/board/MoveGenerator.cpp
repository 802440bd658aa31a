#include "board/MoveGenerator.h"

#include <bit>

namespace {

constexpr uint64_t kBoardCells = (uint64_t{1} << 36) - 1;
constexpr uint64_t kLeftColumn = 0x041041041ull;
constexpr uint64_t kRightColumn = kLeftColumn << 5;
// The lowest bit of every block's three offset bits.
constexpr uint64_t kOffsetLowBits = 01111111111111111111ull;

}  // namespace

MoveGenerator::MoveGenerator(const PackedBoard& board)
    : board_(board), position_((PackedBoard::Position{1} << (3 * board.BlockCount())) - 1) {
  // With every offset at 7 no block covers anything: the state starts as the empty board.
  MoveTo(board.Start());
}

void MoveGenerator::MoveTo(PackedBoard::Position position) {
  // Locals, because the byte stores into blockAt_ could alias the members for all the compiler
  // knows.
  uint64_t rowMajor = rowMajor_;
  uint64_t columnMajor = columnMajor_;
  uint64_t anchors = anchors_;
  uint64_t horizontal = horizontal_;
  uint64_t longer = long_;
  const PackedBoard::Position differs = position ^ position_;
  for (uint64_t changed = (differs | differs >> 1 | differs >> 2) & kOffsetLowBits; changed != 0;
       changed &= changed - 1) {
    const int shift = std::countr_zero(changed);
    const PackedBoard::Block& block = board_.blocks_[shift / 3];
    const PackedBoard::Placement& from = block.placements[(position_ >> shift) & 7];
    const PackedBoard::Placement& to = block.placements[(position >> shift) & 7];
    rowMajor ^= from.rowMajorCells ^ to.rowMajorCells;
    columnMajor ^= from.columnMajorCells ^ to.columnMajorCells;
    anchors ^= from.anchorBit ^ to.anchorBit;
    horizontal ^= from.horizontalAnchorBit ^ to.horizontalAnchorBit;
    longer ^= from.longAnchorBit ^ to.longAnchorBit;
    blockAt_[std::countr_zero(to.anchorBit)] = static_cast<uint8_t>(shift / 3);
  }
  rowMajor_ = rowMajor;
  columnMajor_ = columnMajor;
  anchors_ = anchors;
  horizontal_ = horizontal;
  long_ = longer;
  position_ = position;
}

int MoveGenerator::Children(PackedBoard::Position position, ChildList& children) {
  MoveTo(position);

  // The anchors of the blocks that can move at all, found for all blocks at once from the cell
  // next to each end: most blocks of a crowded board are stuck.
  const uint64_t free = ~rowMajor_ & kBoardCells;
  const uint64_t vertical = anchors_ & ~horizontal_;
  const uint64_t movable = (((horizontal_ >> 1) & free & ~kRightColumn) << 1) |
                           (((horizontal_ & ~long_) << 2 & free & ~kLeftColumn) >> 2) |
                           (((horizontal_ & long_) << 3 & free & ~kLeftColumn) >> 3) |
                           (((vertical >> 6) & free) << 6) | (((vertical & ~long_) << 12 & free) >> 12) |
                           (((vertical & long_) << 18 & free) >> 18);

  // Each side writes its four possible candidates without a branch and keeps as many as are free:
  // how far a block may go is the least predictable thing of the whole search.
  const std::array<uint64_t, 2> lines{columnMajor_, rowMajor_};
  PackedBoard::Position* out = children.data();
  for (uint64_t blocks = movable; blocks != 0; blocks &= blocks - 1) {
    const PackedBoard::Block& block = board_.blocks_[blockAt_[std::countr_zero(blocks)]];
    const unsigned line = static_cast<unsigned>(lines[block.horizontal] >> block.lineShift) & 63u;
    const unsigned offset = static_cast<unsigned>(position >> block.offsetShift) & 7u;
    const unsigned runs = block.freeRuns[offset * 64 + line];
    const PackedBoard::Position step = block.step;
    out[0] = position - step;
    out[1] = out[0] - step;
    out[2] = out[1] - step;
    out[3] = out[2] - step;
    out += runs & 15;
    out[0] = position + step;
    out[1] = out[0] + step;
    out[2] = out[1] + step;
    out[3] = out[2] + step;
    out += runs >> 4;
  }
  return static_cast<int>(out - children.data());
}

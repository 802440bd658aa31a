#include "board/PackedBoard.h"

#include <bit>
#include <cassert>

#include "board/BlockCode.h"

namespace {

constexpr int kExitRow = 2;
constexpr unsigned kExitColumn = 4;

// The free cells on either side of a block, by its length, its offset and the occupied cells of
// its line (bit k for cell k, the block's own cells included): the low nibble counts the free
// cells below the block up to the first occupied one, the high nibble those above it.
using FreeRunTable = std::array<std::array<std::array<uint8_t, 64>, 5>, 2>;

constexpr FreeRunTable MakeFreeRuns() {
  FreeRunTable table{};
  for (int length = 2; length <= 3; ++length) {
    for (int offset = 0; offset + length <= 6; ++offset) {
      for (int line = 0; line < 64; ++line) {
        int low = 0;
        while (offset - low - 1 >= 0 && (line >> (offset - low - 1) & 1) == 0) ++low;
        int high = 0;
        while (offset + length + high <= 5 && (line >> (offset + length + high) & 1) == 0) ++high;
        table[length - 2][offset][line] = static_cast<uint8_t>(low | high << 4);
      }
    }
  }
  return table;
}

constexpr FreeRunTable kFreeRuns = MakeFreeRuns();

}  // namespace

PackedBoard::PackedBoard(const BoardCode& code) {
  int lastInExitRow = -1;
  for (int cell = 0; cell < 36; ++cell) {
    const int32_t value = code[cell];
    if (value == 0) continue;
    assert(blockCount_ < kMaxBlocks);
    // More blocks do not fit on a board; stopping keeps a broken code from writing past the table.
    if (blockCount_ == kMaxBlocks) break;
    const int i = blockCount_++;
    const int row = cell / 6;
    const int column = cell % 6;
    const bool horizontal = BlockCode::IsHorizontal(value);
    const int length = BlockCode::Length(value);
    Block& block = blocks_[i];
    block.horizontal = horizontal ? 1 : 0;
    block.lineShift = static_cast<uint8_t>(6 * (horizontal ? row : column));
    block.offsetShift = static_cast<uint8_t>(3 * i);
    block.step = Position{1} << (3 * i);
    block.freeRuns = &kFreeRuns[length - 2][0][0];
    for (int offset = 0; offset + length <= 6; ++offset) {
      const int anchor = horizontal ? row * 6 + offset : offset * 6 + column;
      block.anchors[offset] = static_cast<uint8_t>(anchor);
      Placement& placement = block.placements[offset];
      for (int k = offset; k < offset + length; ++k) {
        const int cellRow = horizontal ? row : k;
        const int cellColumn = horizontal ? k : column;
        placement.rowMajorCells |= uint64_t{1} << (cellRow * 6 + cellColumn);
        placement.columnMajorCells |= uint64_t{1} << (cellColumn * 6 + cellRow);
      }
      placement.anchorBit = uint64_t{1} << anchor;
      placement.horizontalAnchorBit = horizontal ? placement.anchorBit : 0;
      placement.longAnchorBit = length == 3 ? placement.anchorBit : 0;
    }
    const unsigned offset = static_cast<unsigned>(horizontal ? column : row);
    assert(offset + length <= 6);
    codes_[i] = value;
    start_ |= Position{offset} << (3 * i);
    if (horizontal && row == kExitRow) lastInExitRow = i;
  }
  // Only the right-most horizontal block of the exit row can ever cover the exit anchor's two
  // cells, and blocks of one line keep their order.
  if (lastInExitRow >= 0 && BlockCode::IsGoal(codes_[lastInExitRow])) {
    winMask_ = BlockMask(lastInExitRow);
    winValue_ = Position{kExitColumn} << (3 * lastInExitRow);
  }
}

BoardCode PackedBoard::Code(Position position) const {
  BoardCode code{};
  for (int i = 0; i < blockCount_; ++i) code[blocks_[i].anchors[Offset(position, i)]] = codes_[i];
  return code;
}

int PackedBoard::MovedBlock(Position parent, Position child) {
  return (63 - std::countl_zero(parent ^ child)) / 3;
}

SolveMove PackedBoard::MoveBetween(Position parent, Position child) const {
  const int block = MovedBlock(parent, child);
  const int from = blocks_[block].anchors[Offset(parent, block)];
  const int to = blocks_[block].anchors[Offset(child, block)];
  return SolveMove(DoubleIndex(from / 6, from % 6), DoubleIndex(to / 6, to % 6));
}

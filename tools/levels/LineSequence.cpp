#include "levels/LineSequence.h"

#include <utility>

namespace {

constexpr int kLineCells = 6;
constexpr int kGoalLength = 2;
// The goal block's offset on the exit anchor (2, 4).
constexpr int kExitOffset = 4;

// Lays the blocks from index next on, each at or after from and ending before limit.
void Place(const std::vector<int>& lengths, std::size_t next, int from, int limit,
           LineSequence::Placement placement, std::vector<LineSequence::Placement>& out) {
  if (next == lengths.size()) {
    out.push_back(placement);
    return;
  }
  const int length = lengths[next];
  for (int offset = from; offset + length <= limit; ++offset) {
    LineSequence::Placement placed = placement;
    // Checked: GCC at -O3 unrolls the recursion past the three blocks a line can hold and warns.
    placed.offsets.at(next) = static_cast<uint8_t>(offset);
    placed.cells |= static_cast<uint8_t>(((1u << length) - 1) << offset);
    Place(lengths, next + 1, offset + length, limit, placed, out);
  }
}

}  // namespace

LineSequence::LineSequence(std::vector<int> lengths, bool endsWithGoal)
    : lengths_(std::move(lengths)), endsWithGoal_(endsWithGoal) {
  if (!endsWithGoal_) {
    Place(lengths_, 0, 0, kLineCells, Placement{}, placements_);
    return;
  }
  // The blocks before the goal block share the cells left of the exit anchor.
  std::vector<int> before(lengths_.begin(), lengths_.end() - 1);
  Placement onExit{};
  onExit.offsets[before.size()] = kExitOffset;
  onExit.cells = static_cast<uint8_t>(((1u << kGoalLength) - 1) << kExitOffset);
  Place(before, 0, 0, kExitOffset, onExit, placements_);
}

const std::vector<LineSequence>& LineSequence::Ordinary() {
  static const std::vector<LineSequence> sequences{
      LineSequence({}, false),     LineSequence({2}, false),       LineSequence({3}, false),
      LineSequence({2, 2}, false), LineSequence({2, 3}, false),    LineSequence({3, 2}, false),
      LineSequence({3, 3}, false), LineSequence({2, 2, 2}, false),
  };
  return sequences;
}

const std::vector<LineSequence>& LineSequence::ExitRow() {
  static const std::vector<LineSequence> sequences{
      LineSequence({kGoalLength}, true),
      LineSequence({2, kGoalLength}, true),
      LineSequence({3, kGoalLength}, true),
      LineSequence({2, 2, kGoalLength}, true),
  };
  return sequences;
}

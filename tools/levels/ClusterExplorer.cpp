#include "levels/ClusterExplorer.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "board/PositionSet.h"
#include "levels/PackedCode.h"

namespace {

// Most sets of a crowded layout are small; the position sets grow for the others.
constexpr std::size_t kClusterPositions = 64;
// The first cell of row 2, the exit row: the goal block's anchor lies from here on.
constexpr std::ptrdiff_t kExitRowStart = 12;

}  // namespace

ClusterExplorer::ClusterExplorer(const PackedBoard& board) : board_(board), generator_(board) {}

void ClusterExplorer::Explore(PackedBoard::Position start) {
  PositionSet seen(kClusterPositions);
  positions_.clear();
  solved_.clear();
  seen.Insert(start);
  positions_.push_back(start);
  depth_ = 0;
  std::size_t levelEnd = 1;
  for (std::size_t next = 0; next < positions_.size(); ++next) {
    if (next == levelEnd) {
      ++depth_;
      levelEnd = positions_.size();
    }
    const PackedBoard::Position position = positions_[next];
    if (board_.IsWinner(position)) solved_.push_back(position);
    const int count = generator_.Children(position, children_);
    for (int c = 0; c < count; ++c) seen.Prefetch(children_[c]);
    for (int c = 0; c < count; ++c) {
      if (seen.Insert(children_[c])) positions_.push_back(children_[c]);
    }
  }
}

int ClusterExplorer::FindHardest() {
  frontier_.clear();
  if (solved_.empty()) return -1;
  PositionSet seen(positions_.size());
  for (const PackedBoard::Position position : solved_) seen.Insert(position);
  frontier_ = solved_;
  int distance = 0;
  for (;;) {
    next_.clear();
    for (const PackedBoard::Position position : frontier_) {
      const int count = generator_.Children(position, children_);
      for (int c = 0; c < count; ++c) seen.Prefetch(children_[c]);
      for (int c = 0; c < count; ++c) {
        if (seen.Insert(children_[c])) next_.push_back(children_[c]);
      }
    }
    if (next_.empty()) break;
    ++distance;
    frontier_.swap(next_);
  }

  // More blocks to move first, then a goal block further left, then the lesser code.
  std::optional<std::tuple<int, std::ptrdiff_t, PackedCode>> best;
  for (const PackedBoard::Position position : frontier_) {
    const BoardCode code = board_.Code(position);
    const std::ptrdiff_t goalColumn = std::find(code.begin() + kExitRowStart, code.end(), 1) - code.begin();
    const std::tuple rank{-MovableBlocks(position), goalColumn, PackedCode(code)};
    if (!best || rank < *best) {
      best = rank;
      hardest_ = position;
    }
  }
  return distance;
}

int ClusterExplorer::MovableBlocks(PackedBoard::Position position) {
  const int count = generator_.Children(position, children_);
  int blocks = 0;
  int last = -1;
  // The moves of one block come together.
  for (int c = 0; c < count; ++c) {
    const int block = PackedBoard::MovedBlock(position, children_[c]);
    if (block != last) ++blocks;
    last = block;
  }
  return blocks;
}

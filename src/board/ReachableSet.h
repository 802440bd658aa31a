#pragma once

#include <cstddef>
#include <vector>

#include "board/PackedBoard.h"
#include "board/PositionSet.h"

// Every position that can be reached from a board's start by legal moves, the start included,
// found breadth first.
class ReachableSet {
 public:
  explicit ReachableSet(const PackedBoard& board);

  // The positions in the order found: by distance from the start, then in move order.
  const std::vector<PackedBoard::Position>& Positions() const { return positions_; }
  std::size_t Size() const { return positions_.size(); }
  bool Contains(PackedBoard::Position position) const { return set_.Contains(position); }

 private:
  PositionSet set_;
  std::vector<PackedBoard::Position> positions_;
};

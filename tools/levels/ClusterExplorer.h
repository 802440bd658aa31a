#pragma once

#include <vector>

#include "board/MoveGenerator.h"
#include "board/PackedBoard.h"

// Explores sets of mutually reachable positions of one board, from any of their positions, and
// finds the positions of a set that lie farthest from the win.
//
// Moves can always be undone, so the positions reachable from one position are exactly those
// from which it can be reached: the set is the same whichever member the exploration starts from.
class ClusterExplorer {
 public:
  // The board must outlive the explorer.
  explicit ClusterExplorer(const PackedBoard& board);

  // Explores the set that holds start, breadth first from it.
  void Explore(PackedBoard::Position start);

  // The positions of the last explored set, in the order found.
  const std::vector<PackedBoard::Position>& Positions() const { return positions_; }
  // Those with the goal block on the exit anchor, in the order found.
  const std::vector<PackedBoard::Position>& Solved() const { return solved_; }
  // The most moves from the start of the exploration to any position of the set: no position of the
  // set is farther than this from the win when the start is a solved position.
  int Depth() const { return depth_; }

  // The fewest moves to the win from the farthest positions of the last explored set, found by a
  // breadth-first search from all its solved positions at once; -1 when the set holds none. The
  // farthest positions are then in Farthest(), in the order found, and Hardest() is the one of them
  // where the most blocks can move; of those, the one with the goal block farthest from the exit,
  // and then the one with the least board code.
  int FindHardest();
  const std::vector<PackedBoard::Position>& Farthest() const { return frontier_; }
  PackedBoard::Position Hardest() const { return hardest_; }

  // The number of blocks that have at least one move in the position.
  int MovableBlocks(PackedBoard::Position position);

 private:
  const PackedBoard& board_;
  MoveGenerator generator_;
  MoveGenerator::ChildList children_;
  std::vector<PackedBoard::Position> positions_;
  std::vector<PackedBoard::Position> solved_;
  int depth_ = 0;
  std::vector<PackedBoard::Position> frontier_;
  std::vector<PackedBoard::Position> next_;
  PackedBoard::Position hardest_ = 0;
};

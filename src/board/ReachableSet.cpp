/*
 * Explores breadth first with positions_ as both the result and the queue, while set_ keeps out
 * positions already found.
 */
#include "board/ReachableSet.h"

#include "board/MoveGenerator.h"

ReachableSet::ReachableSet(const PackedBoard& board) : set_(kExpectedPositions) {
  MoveGenerator generator(board);
  MoveGenerator::ChildList children;
  positions_.reserve(kExpectedPositions);
  set_.Insert(board.Start());
  positions_.push_back(board.Start());
  // The size is read anew each round because the body appends; the loop ends once expansions add
  // nothing.
  for (std::size_t next = 0; next < positions_.size(); ++next) {
    const int count = generator.Children(positions_[next], children);
    for (int c = 0; c < count; ++c) set_.Prefetch(children[c]);
    for (int c = 0; c < count; ++c) {
      if (set_.Insert(children[c])) positions_.push_back(children[c]);
    }
  }
}

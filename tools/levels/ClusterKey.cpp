/*
 * Walks every position reachable from a code and keeps the least packed code, seeded with the
 * given code because a default key, all zeros, would already compare least.
 */
#include "levels/ClusterKey.h"

#include "board/PackedBoard.h"
#include "board/ReachableSet.h"

ClusterKey ClusterKey::Of(const BoardCode& code) {
  const PackedBoard board(code);
  const ReachableSet reachable(board);
  ClusterKey key;
  key.setSize_ = reachable.Size();
  key.least_ = PackedCode(code);
  for (const PackedBoard::Position position : reachable.Positions()) {
    const PackedCode packed(board.Code(position));
    if (packed < key.least_) key.least_ = packed;
  }
  return key;
}

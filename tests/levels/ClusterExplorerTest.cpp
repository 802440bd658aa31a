#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "board/BoardString.h"
#include "board/PackedBoard.h"
#include "board/ReachableSet.h"
#include "board/ReferencePositions.h"
#include "levels/ClusterExplorer.h"
#include "levels/ClusterKey.h"
#include "levels/PackedCode.h"
#include "support/BoardText.h"

namespace {

using TestSupport::ParseBoard;

// The goal block and one blocker of two cells in column 4. The blocker clears the exit row in
// three of its five places, and while it covers row 2 the goal block has three places left of it:
// 3 * 5 + 2 * 3 positions, three of them solved.
constexpr std::string_view kOneBlocker = "4,1,0,0,2 0,2,1,1,2";

TEST(ClusterExplorerTest, FindsTheWholeSetAndItsSolvedPositions) {
  const PackedBoard board(ParseBoard(kOneBlocker));
  ClusterExplorer explorer(board);
  explorer.Explore(board.Start());
  EXPECT_EQ(explorer.Positions().size(), 21u);
  EXPECT_EQ(explorer.Solved().size(), 3u);
  for (const PackedBoard::Position position : explorer.Solved()) EXPECT_TRUE(board.IsWinner(position));
  EXPECT_EQ(explorer.Positions().front(), board.Start());

  // The same set from one of its solved positions, farther from some members.
  explorer.Explore(explorer.Solved().back());
  EXPECT_EQ(explorer.Positions().size(), 21u);
  EXPECT_EQ(explorer.Solved().size(), 3u);
  EXPECT_EQ(explorer.Depth(), 3);
}

TEST(ClusterExplorerTest, PicksTheFarthestPositionWithTheLeastCode) {
  const PackedBoard board(ParseBoard(kOneBlocker));
  ClusterExplorer explorer(board);
  explorer.Explore(board.Start());
  // The blocker on the exit row and the goal block in any of its three places left of it.
  EXPECT_EQ(explorer.FindHardest(), 2);
  EXPECT_EQ(explorer.Farthest().size(), 6u);
  // Both blocks can move in all six: the goal block goes to the left end, and the least code has
  // the blocker's anchor on row 2 rather than row 1.
  EXPECT_EQ(board.Code(explorer.Hardest()), ParseBoard("0,2,1,1,2 4,2,0,0,2"));
}

TEST(ClusterExplorerTest, PrefersTheFarthestPositionWhereMoreBlocksCanMove) {
  // The one blocker again, and a block of three cells in column 0 that the goal block wedges in at
  // the bottom when it stands at the left end: some farthest positions have a block fewer to move.
  const PackedBoard board(ParseBoard("0,3,0,0,3 4,1,0,0,2 0,2,1,1,2"));
  ClusterExplorer explorer(board);
  explorer.Explore(board.Start());
  EXPECT_EQ(explorer.FindHardest(), 2);
  int most = 0;
  int fewest = 3;
  for (const PackedBoard::Position position : explorer.Farthest()) {
    most = std::max(most, explorer.MovableBlocks(position));
    fewest = std::min(fewest, explorer.MovableBlocks(position));
  }
  EXPECT_EQ(most, 3);
  EXPECT_EQ(fewest, 2);
  // The goal block cannot stand at the left end with three blocks free: the block in column 0
  // then covers row 2 or is wedged in. Of the farthest positions with the goal block in column 1,
  // the least code has the blocker's anchor on row 2 and the column 0 block at the bottom.
  EXPECT_EQ(explorer.MovableBlocks(explorer.Hardest()), most);
  EXPECT_EQ(board.Code(explorer.Hardest()), ParseBoard("0,3,0,0,3 1,2,1,1,2 4,2,0,0,2"));
}

TEST(ClusterExplorerTest, HasNoHardestPositionInASetThatCannotBeWon) {
  const PackedBoard board(ParseBoard("0,2,1,1,2 4,2,1,0,2"));
  ClusterExplorer explorer(board);
  explorer.Explore(board.Start());
  EXPECT_TRUE(explorer.Solved().empty());
  EXPECT_EQ(explorer.FindHardest(), -1);
  EXPECT_TRUE(explorer.Farthest().empty());
}

TEST(ClusterExplorerTest, MeasuresTheHardestSetOfTheBoard) {
  // A known hardest position: its set holds nothing farther from the win.
  const ReferencePosition& reference = kReferencePositions[0];
  const BoardCode code = ParseBoard(reference.board);
  const PackedBoard board(code);
  ClusterExplorer explorer(board);
  explorer.Explore(board.Start());
  EXPECT_EQ(explorer.Positions().size(), reference.reachable);
  EXPECT_EQ(explorer.FindHardest(), reference.minMoves);
  const ReachableSet reachable(board);
  for (const PackedBoard::Position position : explorer.Farthest()) EXPECT_TRUE(reachable.Contains(position));
  EXPECT_EQ(ClusterKey::Of(board.Code(explorer.Hardest())), ClusterKey::Of(code));
}

TEST(ClusterExplorerTest, CountsTheBlocksThatCanMove) {
  // The goal block is stuck against the blocker in column 2, and the block above the goal block
  // against the goal block; the block in row 0 and the blocker can move.
  const PackedBoard board(ParseBoard("0,0,0,0,2 1,0,1,0,2 0,2,1,1,2 2,2,0,0,2"));
  ClusterExplorer explorer(board);
  EXPECT_EQ(explorer.MovableBlocks(board.Start()), 2);
  const PackedBoard alone(ParseBoard("0,2,1,1,2"));
  EXPECT_EQ(ClusterExplorer(alone).MovableBlocks(alone.Start()), 1);
}

}  // namespace

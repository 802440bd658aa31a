#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "board/BoardString.h"
#include "board/PackedBoard.h"
#include "board/ReachableSet.h"
#include "levels/ClusterKey.h"
#include "levels/PackedCode.h"
#include "support/BoardText.h"

namespace {

using TestSupport::ParseBoard;

TEST(PackedCodeTest, KeepsEveryCellAndOrdersLikeTheCodes) {
  BoardCode all{};
  for (int cell = 0; cell < 36; ++cell) all[cell] = cell % 6;
  EXPECT_EQ(PackedCode(all).Code(), all);

  // Codes that differ in one cell order like that cell, wherever it lies.
  for (const int cell : {0, 20, 21, 35}) {
    BoardCode lower{};
    BoardCode higher{};
    lower[cell] = 2;
    higher[cell] = 3;
    EXPECT_LT(PackedCode(lower), PackedCode(higher)) << cell;
  }
  // An earlier cell outweighs every later one.
  BoardCode early{};
  early[20] = 1;
  BoardCode late{};
  late[21] = 5;
  late[35] = 5;
  EXPECT_GT(PackedCode(early), PackedCode(late));
  EXPECT_EQ(PackedCode(early), PackedCode(early));
}

TEST(ClusterKeyTest, IsTheSameFromEveryPositionOfASet) {
  const BoardCode start = ParseBoard("4,1,0,0,2 0,2,1,1,2 2,3,0,0,3");
  const ClusterKey key = ClusterKey::Of(start);
  const PackedBoard board(start);
  const ReachableSet reachable(board);
  EXPECT_EQ(key.SetSize(), reachable.Size());

  PackedCode least(start);
  for (const PackedBoard::Position position : reachable.Positions()) {
    const BoardCode code = board.Code(position);
    least = std::min(least, PackedCode(code));
    // Another member numbers its blocks in another order, and still gives the same key.
    const ClusterKey other = ClusterKey::Of(code);
    EXPECT_EQ(other, key);
    EXPECT_EQ(other.SetSize(), key.SetSize());
  }
  EXPECT_EQ(key.Least(), least);
}

TEST(ClusterKeyTest, TellsSetsApart) {
  // The same blocks in column 3 in the other order: blocks of one line never pass each other.
  const ClusterKey shortFirst = ClusterKey::Of(ParseBoard("3,0,0,0,2 0,2,1,1,2 3,2,0,0,3"));
  const ClusterKey longFirst = ClusterKey::Of(ParseBoard("3,0,0,0,3 0,2,1,1,2 3,3,0,0,2"));
  EXPECT_NE(shortFirst, longFirst);
  // A block more is another set.
  EXPECT_NE(ClusterKey::Of(ParseBoard("0,2,1,1,2")), ClusterKey::Of(ParseBoard("0,2,1,1,2 5,3,0,0,2")));
}

}  // namespace

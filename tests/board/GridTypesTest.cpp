/*
 * Pins the small value types of the board: the code a block gets, arithmetic on cell pairs, and
 * equality and hashing of positions. Hash containers depend on the last two agreeing, so equal
 * cells in separate arrays must count as one position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/DoubleIndex.h"
#include "board/GameState.h"
#include "game/BlockInfo.h"

namespace {

TEST(GridTypesTest, BlockCodesFollowTheirTableInOrder) {
  struct Case {
    int style, type, length, id;
  };
  // A type of 1 gives code 1 in both rows that have it, whatever the style and length. The last
  // two combinations are no known block and give 0, the value of an empty cell.
  for (const Case& c : {Case{1, 1, 2, 1}, Case{0, 1, 3, 1}, Case{1, 0, 2, 2}, Case{1, 0, 3, 3},
                        Case{0, 0, 2, 4}, Case{0, 0, 3, 5}, Case{1, 0, 4, 0}, Case{2, 0, 2, 0}}) {
    EXPECT_EQ(BlockInfo::GetId(c.style, c.type, c.length), c.id)
        << "style " << c.style << " type " << c.type << " length " << c.length;
  }
  // The pair is row first, unlike the board strings: row 2, column 4 is 2 * 6 + 4 = 16.
  const BlockInfo exitBlock(nullptr, {2, 4}, 1, 1, 2);
  EXPECT_EQ(exitBlock.DI02(), 16) << "the exit anchor";
  EXPECT_EQ(exitBlock.Id(), 1);
}

TEST(GridTypesTest, CellsAddSubtractScaleAndCompareByBothFields) {
  const DoubleIndex a{2, 4};
  const DoubleIndex b{-1, 6};
  EXPECT_EQ(a + b, (DoubleIndex{1, 10}));
  EXPECT_EQ(a - b, (DoubleIndex{3, -2}));
  EXPECT_EQ(a * -3, (DoubleIndex{-6, -12}));
  EXPECT_NE(a, (DoubleIndex{4, 2}));
  // A hash that merely added the fields would fail here, as 2 + 4 equals 4 + 2.
  EXPECT_NE(std::hash<DoubleIndex>{}(a), std::hash<DoubleIndex>{}(DoubleIndex{4, 2}));
}

TEST(GridTypesTest, PositionKeysCompareByValueAndHashAsTheGameHashesThem) {
  auto code = std::make_shared<BoardCode>();
  auto same = std::make_shared<BoardCode>();
  EXPECT_EQ(GameState(code), GameState(same)) << "different arrays with the same cells";
  // 36, then 36 times h * 314159 + 0, all wrapping in 32 bits.
  uint32_t expected = 36;
  // Unsigned arithmetic is needed, since overflow of a signed integer is undefined in C++.
  for (int i = 0; i < 36; ++i) expected *= 314159u;
  EXPECT_EQ(GameState(code).GetHashCode(), static_cast<int32_t>(expected));
  (*same)[16] = 1;
  EXPECT_FALSE(GameState(code) == GameState(same));
  EXPECT_NE(GameState(code).GetHashCode(), GameState(same).GetHashCode());
  EXPECT_TRUE(GameState(code).Equals(GameState(std::make_shared<BoardCode>())));
  // Equals also accepts values of other types and answers false for them.
  EXPECT_FALSE(GameState(code).Equals(std::string("a board")));
  EXPECT_FALSE(GameState(code).Equals(nullptr));
}

}  // namespace

/*
 * Checks how a number of moves maps to a pack, then that the bands follow one another from 1 move
 * upwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "levels/PackBands.h"

namespace {

TEST(PackBandsTest, GivesEachNumberOfMovesItsPack) {
  // Edges matter here: 13 moves are the last of pack 1 and 14 the first of pack 2, while 0 moves
  // get no pack.
  const std::vector<std::pair<int, std::optional<int>>> cases{
      {0, std::nullopt}, {1, 0},  {7, 0},  {8, 1},  {13, 1}, {14, 2}, {19, 2},
      {20, 3},           {26, 3}, {27, 4}, {35, 4}, {36, 5}, {51, 5}, {INT_MAX, 5},
  };
  for (const auto& [moves, pack] : cases) EXPECT_EQ(PackBands::PackOf(moves), pack) << moves;
}

TEST(PackBandsTest, JoinsTheBandsWithoutGaps) {
  EXPECT_EQ(PackBands::Of(0).lowest, 1);
  for (int pack = 1; pack < PackBands::kPackCount; ++pack) {
    EXPECT_EQ(PackBands::Of(pack).lowest, PackBands::Of(pack - 1).highest + 1) << pack;
  }
  EXPECT_EQ(PackBands::Describe(2), "14 to 19 moves");
  EXPECT_EQ(PackBands::Describe(5), "36 or more moves");
}

}  // namespace

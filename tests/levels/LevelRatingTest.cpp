#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "board/BoardString.h"
#include "board/PuzzleSolver.h"
#include "levels/LevelRating.h"

namespace {

// A position with its rating worked out by hand.
struct RatingCase {
  std::string_view name;
  std::string_view board;
  int moves;
  int blocks;
  int choices;
  int forced;
  bool minimal;
};

void PrintTo(const RatingCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelRatingTest : public ::testing::TestWithParam<RatingCase> {};

TEST_P(LevelRatingTest, RatesTheGamesSolution) {
  const RatingCase& c = GetParam();
  const BoardString::Parsed parsed = BoardString::Parse(c.board);
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  PuzzleSolver solver(parsed.code);
  const LevelRating rating(parsed.code, solver);
  ASSERT_TRUE(rating.Solvable());
  EXPECT_EQ(rating.Moves(), c.moves);
  EXPECT_EQ(rating.Blocks(), c.blocks);
  EXPECT_EQ(rating.Choices(), c.choices);
  EXPECT_EQ(rating.ForcedMoves(), c.forced);
  EXPECT_EQ(rating.IsMinimal(solver), c.minimal);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, LevelRatingTest,
    ::testing::Values(
        // The goal block alone: one move, and nothing else to choose.
        RatingCase{"GoalAlone", "0,2,1,1,2", 1, 1, 1, 1, true},
        // The blocker or the goal block first; then only the goal block is fresh.
        RatingCase{"OneBlocker", "4,1,0,0,2 0,2,1,1,2", 2, 2, 2, 1, true},
        // A block in the bottom row that nothing needs: taking it away leaves two moves.
        RatingCase{"Decoration", "4,1,0,0,2 0,2,1,1,2 0,5,1,0,2", 2, 3, 3, 0, false},
        // The blocker in column 2 is held from above by the block in row 1 and from below by the
        // one in row 4. The solution moves the upper one away; the lower one never moves, but
        // without it the blocker could go straight down and the level would take two moves.
        RatingCase{"HeldBlocker", "1,1,1,0,2 0,2,1,1,2 2,2,0,0,2 2,4,1,0,2", 3, 4, 2, 0, true},
        // The same with a block in the top-right corner that changes nothing.
        RatingCase{"HeldBlockerDecorated", "1,1,1,0,2 5,0,0,0,2 0,2,1,1,2 2,2,0,0,2 2,4,1,0,2", 3, 5, 3, 0,
                   false}),
    [](const ::testing::TestParamInfo<RatingCase>& info) { return std::string(info.param.name); });

TEST(LevelRatingTest, TellsAPositionThatCannotBeWon) {
  const BoardString::Parsed parsed = BoardString::Parse("0,2,1,1,2 4,2,1,0,2");
  ASSERT_TRUE(parsed.Ok());
  PuzzleSolver solver(parsed.code);
  EXPECT_FALSE(LevelRating(parsed.code, solver).Solvable());
}

}  // namespace

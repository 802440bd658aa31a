#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "levels/ClusterKey.h"
#include "levels/LayoutEnumerator.h"
#include "levels/PackedCode.h"
#include "levels/SetSurvey.h"

namespace {

// Rows 0, 1 and 5 full of blocks of two, a block of two before the goal block and one in row 4:
// some layouts fall apart into several sets.
constexpr int kCrowded = 7 + 8 * (7 + 8 * (1 + 4 * (0 + 8 * (1 + 8 * 7))));

TEST(SetSurveyTest, ExploresEachWinnableSetOnce) {
  // Every position with the goal block on the exit, each set named by its key, against the sets
  // the survey explores.
  const int unit = kCrowded;
  SetSurvey survey(1, 8);
  std::set<PackedCode> keys;
  LayoutEnumerator enumerator;
  enumerator.Run(unit, [&](const PackedBoard& board, const std::vector<PackedBoard::Position>& solved) {
    survey.Visit(board, solved);
    for (const PackedBoard::Position position : solved)
      keys.insert(ClusterKey::Of(board.Code(position)).Least());
  });
  uint64_t sets = 0;
  for (const auto& [moves, figures] : survey.GetFigures().byMoves) sets += figures.sets;
  EXPECT_EQ(sets, keys.size());
  EXPECT_GT(keys.size(), survey.GetFigures().layouts);
}

TEST(SetSurveyTest, DrawsTheTieBreakFromTheSeedAndTheCode) {
  BoardCode code{};
  code[12] = 1;
  BoardCode other = code;
  other[0] = 4;
  EXPECT_EQ(SetSurvey::TieBreak(1, PackedCode(code)), SetSurvey::TieBreak(1, PackedCode(code)));
  EXPECT_NE(SetSurvey::TieBreak(1, PackedCode(code)), SetSurvey::TieBreak(2, PackedCode(code)));
  EXPECT_NE(SetSurvey::TieBreak(1, PackedCode(code)), SetSurvey::TieBreak(1, PackedCode(other)));
}

}  // namespace

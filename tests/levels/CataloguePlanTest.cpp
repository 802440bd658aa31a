#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "levels/CataloguePlan.h"
#include "levels/PackBands.h"

namespace {

// Sets that need 36 moves and more, about as many of each as the whole board holds.
const std::map<int, std::size_t> kHardSets{{36, 90}, {37, 75}, {38, 51}, {39, 41}, {40, 26}, {41, 31},
                                           {42, 25}, {43, 17}, {44, 15}, {45, 8},  {46, 9},  {47, 4},
                                           {48, 3},  {49, 4},  {50, 1},  {51, 1}};

int Total(const std::map<int, int>& shares) {
  return std::accumulate(shares.begin(), shares.end(), 0,
                         [](int sum, const auto& entry) { return sum + entry.second; });
}

TEST(CataloguePlanTest, SharesAPackEvenlyOverItsBand) {
  std::map<int, std::size_t> available;
  for (int moves = 1; moves <= 40; ++moves) available[moves] = 500;
  std::string error;
  // 140 levels over six numbers of moves: the two lowest get one more.
  EXPECT_EQ(CataloguePlan::Share(1, available, error),
            (std::map<int, int>{{8, 24}, {9, 24}, {10, 23}, {11, 23}, {12, 23}, {13, 23}}));
  EXPECT_TRUE(error.empty());
}

TEST(CataloguePlanTest, TakesAllOfTheScarceSetsAndShareTheRest) {
  std::string error;
  const std::map<int, int> shares = CataloguePlan::Share(5, kHardSets, error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(Total(shares), CataloguePlan::kPackSizes[5].levels);
  for (int moves = 43; moves <= 51; ++moves)
    EXPECT_EQ(shares.at(moves), static_cast<int>(kHardSets.at(moves))) << moves;
  // 36 to 42 share what is left as evenly as 40 and 42, with only 26 and 25 sets, allow.
  for (int moves = 36; moves <= 42; ++moves) {
    EXPECT_GE(shares.at(moves), 25) << moves;
    EXPECT_LE(shares.at(moves), 28) << moves;
  }
}

TEST(CataloguePlanTest, LetsTheFirstPackGrowWithTheSquareOfTheMoves) {
  std::map<int, std::size_t> available{{1, 1}, {2, 10}};
  for (int moves = 3; moves <= 7; ++moves) available[moves] = 500;
  std::string error;
  const std::map<int, int> shares = CataloguePlan::Share(0, available, error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(Total(shares), CataloguePlan::kPackSizes[0].levels);
  EXPECT_EQ(shares.at(1), 1);
  // Shares in proportion to the square of the moves: the 79 levels left over the squares of 2 to 7,
  // which add up to 139, within one level.
  for (int moves = 2; moves <= 7; ++moves) {
    EXPECT_NEAR(shares.at(moves), 79.0 / 139.0 * moves * moves, 1.0) << moves;
  }
}

TEST(CataloguePlanTest, SaysWhenABandHasTooFewSets) {
  std::string error;
  EXPECT_TRUE(CataloguePlan::Share(2, {{14, 5}, {20, 900}}, error).empty());
  EXPECT_EQ(error, "pack 2 (14 to 19 moves) needs 160 levels, but only 5 sets are at hand");
}

// A climb and what is wrong with it.
struct ClimbCase {
  std::string_view name;
  std::vector<int> moves;
  std::string error;
};

void PrintTo(const ClimbCase& c, std::ostream* out) {
  *out << c.name;
}

// 1000 levels from 1 to 50 moves, rising by at most one at a time.
std::vector<int> SmoothClimb() {
  std::vector<int> moves;
  for (int i = 0; i < CataloguePlan::kLevelCount; ++i) moves.push_back(1 + i / 20);
  return moves;
}

std::vector<int> With(std::vector<int> moves, std::size_t at, int value) {
  moves.at(at) = value;
  return moves;
}

class ClimbTest : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(ClimbTest, ChecksTheRulesOfTheClimb) {
  EXPECT_EQ(CataloguePlan::CheckClimb(GetParam().moves), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ClimbTest,
    ::testing::Values(ClimbCase{"Smooth", SmoothClimb(), ""},
                      ClimbCase{"TooFew", std::vector<int>(999, 1), "999 levels instead of 1000"},
                      ClimbCase{"HardFirstLevel", With(SmoothClimb(), 0, 3),
                                "puzzle 0 takes 3 moves, more than 2"},
                      ClimbCase{"JumpInTheFirstTen", With(SmoothClimb(), 5, 3),
                                "puzzle 5 takes 3 moves, 2 more than the one before"},
                      ClimbCase{"JumpOfThreeLater", With(SmoothClimb(), 500, 28), ""},
                      ClimbCase{"JumpOfFour", With(SmoothClimb(), 500, 29),
                                "puzzle 500 takes 29 moves, 4 more than the one before"},
                      ClimbCase{"EasyEnd", With(std::vector<int>(1000, 1), 999, 2),
                                "the last puzzle takes 2 moves, fewer than 48"}),
    [](const ::testing::TestParamInfo<ClimbCase>& info) { return std::string(info.param.name); });

// A pool with as many candidates of each number of moves as the board has, block counts spread.
CandidatePool RealisticPool() {
  CandidatePool pool(128);
  std::map<int, std::size_t> counts = kHardSets;
  counts[1] = 1;
  counts[2] = 10;
  for (int moves = 3; moves <= 35; ++moves) counts[moves] = 200;
  uint64_t serial = 0;
  for (const auto& [moves, count] : counts) {
    for (std::size_t i = 0; i < count; ++i) {
      CandidatePool::Candidate candidate;
      candidate.moves = moves;
      candidate.blocks = static_cast<int>(2 + (i * 7) % 11);
      // The code shows the number of blocks.
      BoardCode code{};
      std::fill_n(code.begin(), candidate.blocks, 2);
      candidate.code = PackedCode(code);
      candidate.tieBreak = serial++;
      pool.Add(candidate);
    }
  }
  return pool;
}

int Blocks(const CataloguePlan::Level& level) {
  return static_cast<int>(std::count(level.code.begin(), level.code.end(), 2));
}

TEST(CataloguePlanTest, LaysOutTheCatalogueAsOneClimb) {
  const CandidatePool pool = RealisticPool();
  std::string error;
  const std::vector<CataloguePlan::Level> levels = CataloguePlan::Lay(pool, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(levels.size(), 1000u);
  std::vector<int> moves;
  std::map<int, int> perPack;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const CataloguePlan::Level& level = levels[i];
    EXPECT_EQ(level.puzzle, static_cast<int>(i));
    EXPECT_EQ(PackBands::PackOf(level.moves), level.pack) << i;
    ++perPack[level.pack];
    moves.push_back(level.moves);
    // Within one number of moves, fewer blocks first.
    if (i > 0 && levels[i - 1].moves == level.moves) {
      EXPECT_LE(Blocks(levels[i - 1]), Blocks(level)) << i;
    }
  }
  EXPECT_EQ(CataloguePlan::CheckClimb(moves), "");
  EXPECT_EQ(moves.front(), 1);
  EXPECT_EQ(moves.back(), 51);
  for (int pack = 0; pack < PackBands::kPackCount; ++pack) {
    EXPECT_EQ(perPack[pack], CataloguePlan::kPackSizes[pack].levels) << pack;
  }
}

}  // namespace

/*
 * Runs the level generator over a small range of units and checks its candidates in two ways. The
 * range is generated once on one thread and shared by both tests, which only read it. One test
 * repeats the run on three threads and expects the same codes in the same order and the same
 * figures; the other works each candidate out again with ClusterKey, ClusterExplorer and
 * LevelRating.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/BoardString.h"
#include "board/PackedBoard.h"
#include "board/PuzzleSolver.h"
#include "levels/ClusterExplorer.h"
#include "levels/ClusterKey.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelRating.h"

namespace {

// A stretch of units that a test can afford, with minimal sets of up to 12 moves: rows 0 and 4
// empty, a block of three in row 1, two of two in rows 3 and 5, and one before the goal block.
constexpr int kFirstUnit = 50002;
constexpr int kLastUnit = 50006;

// Joins the lists in the order of Counts and keeps the order inside each, so comparing two results
// also compares their order.
std::vector<CandidatePool::Candidate> AllCandidates(const CandidatePool& pool) {
  std::vector<CandidatePool::Candidate> all;
  for (const auto& [moves, count] : pool.Counts()) {
    const std::vector<CandidatePool::Candidate>& list = pool.WithMoves(moves);
    all.insert(all.end(), list.begin(), list.end());
  }
  return all;
}

std::vector<PackedCode> Codes(const std::vector<CandidatePool::Candidate>& candidates) {
  std::vector<PackedCode> codes;
  for (const CandidatePool::Candidate& c : candidates) codes.push_back(c.code);
  return codes;
}

class LevelGeneratorTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the costly range is not generated again for
  // each test.
  static void SetUpTestSuite() {
    oneThread_ = new LevelGenerator::Result(LevelGenerator::Run({7, 1}, nullptr, kFirstUnit, kLastUnit));
  }
  static void TearDownTestSuite() {
    delete oneThread_;
    oneThread_ = nullptr;
  }

  static LevelGenerator::Result* oneThread_;
};

LevelGenerator::Result* LevelGeneratorTest::oneThread_ = nullptr;

TEST_F(LevelGeneratorTest, GivesTheSameCandidatesOnAnyNumberOfThreads) {
  const LevelGenerator::Result threeThreads = LevelGenerator::Run({7, 3}, nullptr, kFirstUnit, kLastUnit);
  const std::vector<CandidatePool::Candidate> expected = AllCandidates(oneThread_->pool);
  // Two empty pools would be equal and prove nothing.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Codes(AllCandidates(threeThreads.pool)), Codes(expected));
  EXPECT_EQ(threeThreads.figures.layouts, oneThread_->figures.layouts);
  EXPECT_EQ(threeThreads.figures.solvedPositions, oneThread_->figures.solvedPositions);
  // With equal sizes, finding every key of one map in the other shows that the keys agree; at
  // throws for a key that is absent.
  ASSERT_EQ(threeThreads.figures.byMoves.size(), oneThread_->figures.byMoves.size());
  for (const auto& [moves, figures] : oneThread_->figures.byMoves) {
    EXPECT_EQ(threeThreads.figures.byMoves.at(moves).sets, figures.sets) << moves;
    EXPECT_EQ(threeThreads.figures.byMoves.at(moves).positions, figures.positions) << moves;
  }
}

TEST_F(LevelGeneratorTest, TakesTheHardestMinimalPositionOfEachSetOnce) {
  std::set<ClusterKey> keys;
  // One solver for every rating, as the generator rates, so that one left over from the last
  // position would show.
  PuzzleSolver solver(BoardCode{});
  for (const CandidatePool::Candidate& candidate : AllCandidates(oneThread_->pool)) {
    const BoardCode code = candidate.code.Code();
    const std::string board = BoardString::Write(code);
    ASSERT_TRUE(BoardString::Parse(board).Ok()) << board;
    // The insertion reports false when an earlier candidate came from the same set.
    EXPECT_TRUE(keys.insert(ClusterKey::Of(code)).second) << board;

    const PackedBoard packed(code);
    ClusterExplorer explorer(packed);
    // The search starts at the candidate and must choose that same position again as the hardest.
    explorer.Explore(packed.Start());
    EXPECT_EQ(explorer.Positions().size(), candidate.setSize) << board;
    EXPECT_EQ(explorer.FindHardest(), candidate.moves) << board;
    EXPECT_EQ(packed.Code(explorer.Hardest()), code) << board;

    const LevelRating rating(code, solver);
    EXPECT_EQ(rating.Moves(), candidate.moves) << board;
    EXPECT_EQ(rating.Blocks(), candidate.blocks) << board;
    EXPECT_EQ(rating.Choices(), candidate.choices) << board;
    EXPECT_EQ(rating.ForcedMoves(), candidate.forced) << board;
    EXPECT_TRUE(rating.IsMinimal(solver)) << board;
  }
}

}  // namespace

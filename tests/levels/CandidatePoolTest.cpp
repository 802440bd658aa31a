/*
 * Checks how a pool of candidate boards ranks what it is given and what it throws away. Candidates
 * are kept apart by their number of moves, and each group holds the best ones up to the pool's
 * size, ordered by Better. Make builds candidates with chosen ranking values, and the results are
 * compared by their tie-breaks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "levels/CandidatePool.h"

namespace {

CandidatePool::Candidate Make(int moves, int choices, int forced, uint64_t tieBreak) {
  CandidatePool::Candidate candidate;
  BoardCode code{};
  // The two cells are the lowest base-6 digits of the tie-break: 9 gives 3 and 1. The codes repeat
  // after 36 values, so different tie-breaks can share a code.
  code[0] = static_cast<int32_t>(tieBreak % 6);
  code[35] = static_cast<int32_t>(tieBreak / 6 % 6);
  candidate.code = PackedCode(code);
  candidate.moves = moves;
  candidate.choices = choices;
  candidate.forced = forced;
  candidate.tieBreak = tieBreak;
  return candidate;
}

// A fixed spread of candidates over two numbers of moves.
std::vector<CandidatePool::Candidate> Spread() {
  std::vector<CandidatePool::Candidate> candidates;
  uint64_t state = 12345;
  for (int i = 0; i < 300; ++i) {
    // The unsigned product wraps around by definition, so the same 300 candidates come out on each
    // run.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const int draw = static_cast<int>(state >> 40);
    // Each field uses its own part of the draw, so the values mix freely. A draw of 29 gives 6
    // moves, 3 choices and 2 forced moves.
    candidates.push_back(Make(5 + draw % 2, 1 + draw / 2 % 6, draw / 12 % 4, state >> 20));
  }
  return candidates;
}

std::vector<uint64_t> TieBreaks(const std::vector<CandidatePool::Candidate>& list) {
  std::vector<uint64_t> values;
  for (const CandidatePool::Candidate& c : list) values.push_back(c.tieBreak);
  return values;
}

TEST(CandidatePoolTest, RanksChoicesThenForcedMovesThenTheTieBreak) {
  // Choices beyond four count as four.
  EXPECT_TRUE(CandidatePool::Better(Make(5, 4, 1, 9), Make(5, 6, 2, 1)));
  // Six choices count as four and the forced moves are equal, so the tie-break decides, and 9
  // loses to 8.
  EXPECT_FALSE(CandidatePool::Better(Make(5, 6, 1, 9), Make(5, 4, 1, 8)));
  EXPECT_TRUE(CandidatePool::Better(Make(5, 3, 0, 9), Make(5, 2, 0, 1)));
  EXPECT_TRUE(CandidatePool::Better(Make(5, 3, 0, 9), Make(5, 3, 1, 1)));
  EXPECT_TRUE(CandidatePool::Better(Make(5, 3, 1, 1), Make(5, 3, 1, 9)));
}

TEST(CandidatePoolTest, KeepsTheBestWhateverTheOrderAndTheSharing) {
  std::vector<CandidatePool::Candidate> all = Spread();
  CandidatePool forward(10);
  for (const auto& c : all) forward.Add(c);
  CandidatePool backward(10);
  for (auto c = all.rbegin(); c != all.rend(); ++c) backward.Add(*c);
  CandidatePool merged(10);
  std::vector<CandidatePool> parts(3, CandidatePool(10));
  // 7 leaves 1 when divided by 3, so this deals the candidates to parts 0, 1 and 2 in turn.
  for (std::size_t i = 0; i < all.size(); ++i) parts[i * 7 % 3].Add(all[i]);
  for (const CandidatePool& part : parts) merged.Merge(part);

  std::stable_sort(all.begin(), all.end(), CandidatePool::Better);
  for (const int moves : {5, 6}) {
    std::vector<CandidatePool::Candidate> best;
    std::copy_if(all.begin(), all.end(), std::back_inserter(best),
                 [moves](const auto& c) { return c.moves == moves; });
    // Sorting all candidates and cutting each group to ten gives the expected result without using
    // a pool.
    best.resize(10);
    EXPECT_EQ(TieBreaks(forward.WithMoves(moves)), TieBreaks(best)) << moves;
    EXPECT_EQ(TieBreaks(backward.WithMoves(moves)), TieBreaks(best)) << moves;
    EXPECT_EQ(TieBreaks(merged.WithMoves(moves)), TieBreaks(best)) << moves;
  }
  EXPECT_TRUE(forward.WithMoves(7).empty());
  EXPECT_EQ(forward.Counts(), (std::map<int, std::size_t>{{5, 10}, {6, 10}}));
}

TEST(CandidatePoolTest, TellsWhetherACandidateCouldStillBeKept) {
  CandidatePool pool(2);
  EXPECT_TRUE(pool.WouldKeep(5, 1, 9, 100));
  pool.Add(Make(5, 3, 1, 10));
  // One of the two places is still free, so even a weak candidate would be kept.
  EXPECT_TRUE(pool.WouldKeep(5, 1, 9, 100));
  pool.Add(Make(5, 3, 2, 10));
  // The group is now full, and its worst member has 3 choices, 2 forced moves and tie-break 10.
  // The same values with tie-break 11 rank below it.
  EXPECT_FALSE(pool.WouldKeep(5, 3, 2, 11));
  EXPECT_FALSE(pool.WouldKeep(5, 2, 0, 0));
  // One forced move beats two, so the higher tie-break no longer matters.
  EXPECT_TRUE(pool.WouldKeep(5, 3, 1, 11));
  EXPECT_TRUE(pool.WouldKeep(5, 4, 5, 99));
  // Other numbers of moves have room of their own.
  EXPECT_TRUE(pool.WouldKeep(6, 1, 9, 100));
}

}  // namespace

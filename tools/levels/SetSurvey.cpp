/*
 * Explores each winnable set of a layout once, counts it, and offers its hardest position to the
 * candidate pool. Checks run from cheap to costly: set size, the pool's ranking, the solver's
 * rating, and last the minimality test with its repeated solving. The figures also count sets that
 * yield no candidate.
 */
#include "levels/SetSurvey.h"

#include <stdexcept>
#include <string>

#include "board/BoardString.h"
#include "board/PositionSet.h"
#include "levels/ClusterExplorer.h"
#include "levels/LevelRating.h"

namespace {

// The finaliser of SplitMix64.
uint64_t Mix(uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

void SetSurvey::Figures::Add(const Figures& other) {
  layouts += other.layouts;
  solvedPositions += other.solvedPositions;
  for (const auto& [moves, figures] : other.byMoves) {
    byMoves[moves].sets += figures.sets;
    byMoves[moves].positions += figures.positions;
  }
}

SetSurvey::SetSurvey(uint64_t seed, std::size_t perMoves) : seed_(seed), pool_(perMoves) {}

uint64_t SetSurvey::TieBreak(uint64_t seed, const PackedCode& code) {
  // The tie-break depends only on the seed and the code, so it is the same whichever thread meets
  // the position.
  return Mix(Mix(Mix(seed) ^ code.Words()[0]) ^ code.Words()[1]);
}

void SetSurvey::Visit(const PackedBoard& board, const std::vector<PackedBoard::Position>& solved) {
  ++figures_.layouts;
  figures_.solvedPositions += solved.size();
  // Solved positions are enough here, because only they serve as starts and each exploration
  // reports all those of its set.
  PositionSet reached(solved.size());
  ClusterExplorer explorer(board);
  for (const PackedBoard::Position start : solved) {
    if (reached.Contains(start)) continue;
    explorer.Explore(start);
    for (const PackedBoard::Position position : explorer.Solved()) reached.Insert(position);
    // A set of one position, solved, has nothing farther to find.
    const int moves = explorer.Depth() == 0 ? 0 : explorer.FindHardest();
    MoveFigures& figures = figures_.byMoves[moves];
    ++figures.sets;
    figures.positions += explorer.Positions().size();
    if (moves == 0 || explorer.Positions().size() > kMostSetPositions) continue;

    const PackedBoard::Position hardest = explorer.Hardest();
    const BoardCode code = board.Code(hardest);
    CandidatePool::Candidate candidate;
    candidate.code = PackedCode(code);
    candidate.moves = moves;
    candidate.choices = explorer.MovableBlocks(hardest);
    candidate.tieBreak = TieBreak(seed_, candidate.code);
    // The forced count needs a solver run, so the pool is asked with zero first and again with the
    // real count. This early exit holds only while the pool never ranks a candidate above an equal
    // one with zero forced moves.
    if (!pool_.WouldKeep(moves, candidate.choices, 0, candidate.tieBreak)) continue;

    const LevelRating rating(code, solver_);
    // Two separate searches must give the same fewest moves; a mismatch ends the whole run through
    // the exception that LevelGenerator rethrows.
    if (!rating.Solvable() || rating.Moves() != moves) {
      throw std::logic_error("the search and the exploration disagree on " + BoardString::Write(code) + ": " +
                             std::to_string(rating.Moves()) + " moves against " + std::to_string(moves));
    }
    candidate.forced = rating.ForcedMoves();
    if (!pool_.WouldKeep(moves, candidate.choices, candidate.forced, candidate.tieBreak)) continue;
    // This restarts solver_, which leaves the rating intact because it keeps its results in its
    // own members.
    if (!rating.IsMinimal(solver_)) continue;
    candidate.blocks = rating.Blocks();
    candidate.setSize = static_cast<uint32_t>(explorer.Positions().size());
    pool_.Add(candidate);
  }
}

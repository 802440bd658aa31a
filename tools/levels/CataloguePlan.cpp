/*
 * Splits each pack's levels over the numbers of moves in its band, then draws that many of the
 * pool's best candidates and numbers them through from 0. Lay calls Share pack by pack and puts
 * the finished sequence through CheckClimb; a failure in either gives an empty result with the
 * reason in error.
 */
#include "levels/CataloguePlan.h"

#include <algorithm>

std::map<int, int> CataloguePlan::Share(int pack, const std::map<int, std::size_t>& available,
                                        std::string& error) {
  const PackBands::Band band = PackBands::Of(pack);
  const PackSize size = kPackSizes.at(static_cast<std::size_t>(pack));
  std::map<int, int> shares;
  for (const auto& [moves, count] : available) {
    if (moves >= band.lowest && moves <= band.highest && count > 0) shares[moves] = 0;
  }
  // The weight of a number of moves is what its share grows with.
  const auto weight = [&size](int moves) { return size.rising ? moves * moves : 1; };
  for (int given = 0; given < size.levels; ++given) {
    int best = -1;
    for (const auto& [moves, share] : shares) {
      // A number whose candidates are used up drops out, and the rest of the levels go to the
      // others.
      if (static_cast<std::size_t>(share) >= available.at(moves)) continue;
      // share / weight below best's share / best's weight, without a division.
      if (best < 0 ||
          static_cast<long>(share) * weight(best) < static_cast<long>(shares[best]) * weight(moves)) {
        best = moves;
      }
    }
    if (best < 0) {
      error = "pack " + std::to_string(pack) + " (" + PackBands::Describe(pack) + ") needs " +
              std::to_string(size.levels) + " levels, but only " + std::to_string(given) +
              " sets are at hand";
      return {};
    }
    ++shares[best];
  }
  std::erase_if(shares, [](const auto& entry) { return entry.second == 0; });
  return shares;
}

std::vector<CataloguePlan::Level> CataloguePlan::Lay(const CandidatePool& pool, std::string& error) {
  std::vector<Level> levels;
  const std::map<int, std::size_t> available = pool.Counts();
  for (int pack = 0; pack < PackBands::kPackCount; ++pack) {
    const std::map<int, int> shares = Share(pack, available, error);
    // Every pack size is above zero, so an empty map can only mean failure.
    if (shares.empty()) return {};
    for (const auto& [moves, share] : shares) {
      const std::vector<CandidatePool::Candidate>& best = pool.WithMoves(moves);
      std::vector<CandidatePool::Candidate> taken(best.begin(), best.begin() + share);
      // Stable, so that levels with equally many blocks stay best first.
      std::stable_sort(taken.begin(), taken.end(),
                       [](const auto& a, const auto& b) { return a.blocks < b.blocks; });
      for (const CandidatePool::Candidate& candidate : taken) {
        levels.push_back(Level{static_cast<int>(levels.size()), candidate.code.Code(), moves, pack});
      }
    }
  }
  std::vector<int> moves;
  for (const Level& level : levels) moves.push_back(level.moves);
  error = CheckClimb(moves);
  if (!error.empty()) return {};
  return levels;
}

std::string CataloguePlan::CheckClimb(const std::vector<int>& moves) {
  // Must come first: it also ensures that front and back have an element to read.
  if (moves.size() != static_cast<std::size_t>(kLevelCount)) {
    return std::to_string(moves.size()) + " levels instead of " + std::to_string(kLevelCount);
  }
  if (moves.front() > kFirstMost) {
    return "puzzle 0 takes " + std::to_string(moves.front()) + " moves, more than " +
           std::to_string(kFirstMost);
  }
  for (std::size_t i = 1; i < moves.size(); ++i) {
    const int step = moves[i] - moves[i - 1];
    // Puzzles 1 to 9 may rise by 1, later ones by 3; a fall gives a negative step and passes.
    const int largest = i < static_cast<std::size_t>(kGentleLevels) ? 1 : kLargestStep;
    if (step > largest) {
      return "puzzle " + std::to_string(i) + " takes " + std::to_string(moves[i]) + " moves, " +
             std::to_string(step) + " more than the one before";
    }
  }
  if (moves.back() < kLastLeast) {
    return "the last puzzle takes " + std::to_string(moves.back()) + " moves, fewer than " +
           std::to_string(kLastLeast);
  }
  return {};
}

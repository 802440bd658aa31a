#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "board/GameState.h"
#include "levels/CandidatePool.h"
#include "levels/PackBands.h"

// How many levels each pack holds and how they spread over its band (see PackBands), and the
// catalogue laid out from the generator's candidates as one smooth climb.
//
// Levels follow each other pack by pack and, within a pack, by their fewest moves, so that no
// level is harder than the one before by more than the gap between two numbers of moves that
// have levels, which is one wherever the band has sets of every length. Each number of moves of a
// band gets its share of the pack's levels, as even as the sets that exist allow; in the first
// pack the shares grow with the square of the moves, so that the first levels rise quickly past
// the simplest ideas: one level of one move (the goal block alone), two of two, then a handful
// of each number up to seven.
//
// The pack sizes follow from what exists. The last pack, 36 moves and more, can hold about four
// hundred sets; 250 of them leave every set of 43 moves and more in the catalogue and about 27
// of each number from 36 to 42. The packs below have many thousands to choose from and grow
// with their band, so that there are 20 to 30 levels of each number of moves.
class CataloguePlan {
 public:
  // One pack's number of levels, and whether its shares grow with the square of the moves.
  struct PackSize {
    int levels;
    bool rising;
  };

  static constexpr std::array<PackSize, PackBands::kPackCount> kPackSizes{{
      {80, true},
      {140, false},
      {160, false},
      {180, false},
      {190, false},
      {250, false},
  }};
  static constexpr int kLevelCount = 1000;

  // What the climb must reach: the first level takes at most kFirstMost moves, the first
  // kGentleLevels levels rise by at most one move at a time, no level is harder than the one
  // before by more than kLargestStep moves, and the last level takes at least kLastLeast.
  static constexpr int kFirstMost = 2;
  static constexpr int kGentleLevels = 10;
  static constexpr int kLargestStep = 3;
  static constexpr int kLastLeast = 48;

  // One level of the catalogue.
  struct Level {
    int puzzle;
    BoardCode code;
    int moves;
    int pack;
  };

  // How many of a pack's levels each number of moves gets, from how many candidates each has:
  // one level at a time to the number furthest below its share. Empty, with the reason in error,
  // when the candidates of the band do not suffice.
  static std::map<int, int> Share(int pack, const std::map<int, std::size_t>& available, std::string& error);

  // The catalogue from the pool's candidates: each number of moves takes its best candidates and
  // lays them out by their number of blocks, fewest first. Empty, with the reason in error, when
  // the candidates do not suffice or the result breaks a rule of the climb.
  static std::vector<Level> Lay(const CandidatePool& pool, std::string& error);

  // What breaks a rule of the climb in a sequence of moves, level by level; empty when nothing does.
  static std::string CheckClimb(const std::vector<int>& moves);
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "board/PackedBoard.h"
#include "board/PuzzleSolver.h"
#include "levels/CandidatePool.h"

// Goes through the sets of mutually reachable positions of the layouts it is shown, keeps the
// best levels in its pool and counts what it sees.
//
// Each set is explored once, from the first of its solved positions in the layout's order, and
// yields one candidate: its hardest position (see ClusterExplorer::Hardest), if that is minimal
// (see LevelRating) and the set is small enough.
class SetSurvey {
 public:
  // Sets with more positions yield no level: the catalogue's check explores every level's whole
  // set, and this keeps it to seconds. Such sets are sparse boards, whose levels are easy and
  // plentiful in smaller sets.
  static constexpr std::size_t kMostSetPositions = std::size_t{1} << 16;

  // What was seen of the sets with one number of fewest moves from their hardest positions.
  struct MoveFigures {
    uint64_t sets = 0;
    // The positions of those sets together.
    uint64_t positions = 0;
  };

  // What was seen of all layouts.
  struct Figures {
    uint64_t layouts = 0;
    // The positions with the goal block on the exit.
    uint64_t solvedPositions = 0;
    // The winnable sets by the fewest moves from their hardest positions; 0 for sets that have
    // only solved positions.
    std::map<int, MoveFigures> byMoves;

    // Adds the figures of another survey.
    void Add(const Figures& other);
  };

  // The seed draws the order among candidates that rate the same.
  SetSurvey(uint64_t seed, std::size_t perMoves);

  // Surveys one layout: a board and all its positions with the goal block on the exit, each once
  // (see LayoutEnumerator).
  void Visit(const PackedBoard& board, const std::vector<PackedBoard::Position>& solved);

  // The best candidates so far, and what was seen.
  const CandidatePool& Pool() const { return pool_; }
  const Figures& GetFigures() const { return figures_; }

  // The tie-break of a code under a seed: a fixed, well-mixed function of both.
  static uint64_t TieBreak(uint64_t seed, const PackedCode& code);

 private:
  uint64_t seed_;
  CandidatePool pool_;
  Figures figures_;
  // Rates the candidates, one after another, on the same tables.
  PuzzleSolver solver_{BoardCode{}};
};

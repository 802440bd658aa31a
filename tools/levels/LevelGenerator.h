#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "levels/CataloguePlan.h"
#include "levels/LayoutEnumerator.h"
#include "levels/SetSurvey.h"

// Builds the level catalogue from every winnable set of mutually reachable positions on the board.
//
// The work is the layouts of LayoutEnumerator, unit by unit, shared out among threads that each
// survey their units with a SetSurvey of their own; the pools are merged and CataloguePlan lays out
// the catalogue. The pools' total order makes the result the same for one seed whatever the
// number of threads.
class LevelGenerator {
 public:
  // What a run is asked for: the seed of the tie-breaks and the number of threads.
  struct Options {
    uint64_t seed = 1;
    int threads = 1;
  };

  // Candidates kept per number of moves: well above the largest share of a pack.
  static constexpr std::size_t kCandidatesPerMoves = 128;

  // What a run found.
  struct Result {
    // Empty, with the reason in error, when the catalogue could not be laid out.
    std::vector<CataloguePlan::Level> levels;
    std::string error;
    // What was seen of all units together.
    SetSurvey::Figures figures;
    // The candidates of all threads together.
    CandidatePool pool{kCandidatesPerMoves};
  };

  // Called now and then with the number of units done.
  using Progress = std::function<void(int done, int total)>;

  // Surveys the units from first up to but excluding last (the whole board by default).
  static Result Run(const Options& options, const Progress& progress, int first = 0,
                    int last = LayoutEnumerator::kUnitCount);
};

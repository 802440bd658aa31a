#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "levels/CataloguePlan.h"

// Checks a level catalogue for everything the game and its players rely on, and sums it up.
//
// The text must be a JSON array of records, each with "puzzle", "minmove" and "pack" as plain
// JSON integers and "board" as a string; the puzzle numbers must run from 0 to the level count
// less one, each once. Each board must be well formed (see BoardString::Parse) with the goal block
// off the exit anchor; "minmove" must be the fewest moves the game's search finds, and "pack" the
// pack whose band (see PackBands) holds them. No two levels may lie in the same set of mutually
// reachable positions. A fault names its level as "puzzle N", or "record N" (the place in the
// array, from 0) when the record has no usable number.
class CatalogueChecker {
 public:
  struct Options {
    int levelCount = CataloguePlan::kLevelCount;
    // The levels are searched on this many threads; 0 for one per core.
    int threads = 0;
  };

  struct Report {
    // One line per fault, by level.
    std::vector<std::string> faults;
    // Lines that sum the catalogue up: levels and moves per pack, the largest step between
    // neighbouring levels, the hardest level.
    std::vector<std::string> summary;

    bool Ok() const { return faults.empty(); }
  };

  static Report Check(std::string_view text, const Options& options);
  // The same for a catalogue read from a stream, record by record: a catalogue of any size is
  // read in bounded memory, and records past four per level are reported and not read.
  static Report Check(std::istream& in, const Options& options);
};

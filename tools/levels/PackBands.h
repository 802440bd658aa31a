#pragma once

#include <optional>
#include <string>

// The move band of each of the six packs: a level's pack follows from its fewest moves.
//
// The bands are sized to what exists. Sets of mutually reachable positions that need 36 moves or
// more are rare (about four hundred on the whole board, fewer once decoration blocks are ruled
// out), so the last pack takes everything from 36 up; the lower bands are six or seven moves wide,
// each with many thousands of sets to choose from. The first band starts at one move, so that the
// first level can show nothing but the goal block sliding out.
//
//   pack 0: 1 to 7 moves     pack 1: 8 to 13    pack 2: 14 to 19
//   pack 3: 20 to 26         pack 4: 27 to 35   pack 5: 36 and more
class PackBands {
 public:
  // The fewest and the most moves of one band; the last band has no upper end.
  struct Band {
    int lowest;
    int highest;
  };

  static constexpr int kPackCount = 6;

  // The band of a pack from 0 to kPackCount - 1.
  static Band Of(int pack);
  // The pack whose band holds the number of moves; none below the first band.
  static std::optional<int> PackOf(int moves);
  // The band as text, for example "14 to 19 moves" or "36 or more moves".
  static std::string Describe(int pack);
};

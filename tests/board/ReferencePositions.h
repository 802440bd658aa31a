#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// A hard position with its known figures: the fewest moves to the win and how many positions can
// be reached from it, itself included.
struct ReferencePosition {
  std::string_view name;
  int minMoves;
  std::string_view board;
  std::size_t reachable;
};

// Hard positions of the solver, used by the tests and the benchmark.
inline constexpr std::array<ReferencePosition, 6> kReferencePositions{{
    {"Moves51a", 51,
     "0,0,0,0,3 1,0,1,0,2 4,0,0,0,2 1,1,0,0,2 2,1,0,0,2 5,1,0,0,3 3,2,1,1,2 0,3,1,0,3 3,3,0,0,2 2,4,0,0,2 "
     "4,4,1,0,2 0,5,1,0,2 3,5,1,0,2",
     4780},
    {"Moves51b", 51,
     "0,0,0,0,3 1,0,0,0,2 2,0,1,0,2 4,0,0,0,2 2,1,0,0,2 5,1,0,0,3 3,2,1,1,2 0,3,1,0,3 3,3,0,0,2 2,4,0,0,2 "
     "4,4,1,0,2 0,5,1,0,2 3,5,1,0,2",
     4780},
    {"Moves49", 49,
     "0,0,1,0,3 3,0,0,0,2 4,0,0,0,3 5,0,0,0,3 0,1,0,0,2 1,1,1,0,2 2,2,1,1,2 0,3,1,0,2 2,3,0,0,2 1,4,0,0,2 "
     "3,4,1,0,2 2,5,1,0,2 4,5,1,0,2",
     24132},
    // The largest search from the start of a level of the catalogue (level 621): it outgrows the
    // tables a solver is made with.
    {"Moves29", 29,
     "0,0,1,0,3 3,0,1,0,2 5,0,0,0,2 2,1,0,0,2 3,1,1,0,2 0,2,1,1,2 3,2,0,0,2 0,3,0,0,2 4,3,1,0,2 2,4,1,0,2 "
     "4,4,0,0,2 5,4,0,0,2 2,5,1,0,2",
     50812},
    {"Moves24", 24,
     "0,0,0,0,2 3,0,0,0,2 4,0,1,0,2 1,1,1,0,2 5,1,0,0,2 1,2,0,0,2 3,2,1,1,2 2,3,1,0,2 4,3,0,0,2 5,3,0,0,2 "
     "0,4,1,0,2 2,4,0,0,2 4,5,1,0,2",
     278666},
    {"Moves15", 15,
     "0,0,1,0,2 3,0,0,0,2 1,1,0,0,2 4,1,1,0,2 2,2,1,1,2 4,2,0,0,2 5,2,0,0,2 0,3,0,0,2 2,3,1,0,2 2,4,0,0,2 "
     "3,4,1,0,2 0,5,1,0,2",
     541934},
}};

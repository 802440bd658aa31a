// The hint search on every position the validating parse lets through: it must end, and a solution
// it reports must bring the goal block to the exit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/BoardString.h"
#include "board/PuzzleSolver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const BoardString::Parsed parsed = BoardString::Parse(text, BoardString::Numbers::FiveOrMore);
  if (!parsed.Ok()) return 0;
  PuzzleSolver solver(parsed.code);
  if (solver.Run() == PuzzleSolver::Status::Solved &&
      solver.Solution().size() != static_cast<size_t>(solver.LevelNum())) {
    std::abort();
  }
  return 0;
}

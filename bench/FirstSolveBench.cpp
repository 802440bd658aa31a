// first_solve_bench [--repeat N] [BOARD]: the first search of a fresh process against the later ones.
//
// It does what a game process does for a hint: makes the solver as the level opens, then solves the
// position of the moment, and then solves it again N times as later hints of the same board do.
// It prints the making's time and page faults, the first search's, and the median of the later
// ones. Each run of the command is one fresh process, so a few runs give the range of the first
// search. BOARD defaults to the 49-move reference position.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardString.h"
#include "board/PuzzleSolver.h"
#include "board/ReferencePositions.h"

namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// A time and the page faults taken in it.
struct Measured {
  double milliseconds = 0;
  long faults = 0;
};

template <typename Work>
Measured Measure(Work work) {
  const long faults = MinorFaults();
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(end - start).count(), MinorFaults() - faults};
}

std::string_view DefaultBoard() {
  for (const ReferencePosition& reference : kReferencePositions) {
    if (reference.minMoves == 49) return reference.board;
  }
  return kReferencePositions.front().board;
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 21;
  std::string board(DefaultBoard());
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--repeat" && i + 1 < argc) {
      repeat = std::clamp(std::atoi(argv[++i]), 1, 1000);
    } else {
      board = argument;
    }
  }
  const BoardString::Parsed parsed = BoardString::Parse(board);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "first_solve_bench: %s\n", parsed.error.c_str());
    return 1;
  }

  // The level opens: the game makes its board's solver on an empty position.
  std::unique_ptr<PuzzleSolver> solver;
  const Measured making = Measure([&] { solver = std::make_unique<PuzzleSolver>(BoardCode{}); });
  const Measured first = Measure([&] {
    solver->Restart(parsed.code);
    solver->Run();
  });
  if (solver->GetStatus() != PuzzleSolver::Status::Solved) {
    std::fprintf(stderr, "first_solve_bench: the position has no solution\n");
    return 1;
  }
  std::vector<double> later;
  long laterFaults = 0;
  for (int run = 0; run < repeat; ++run) {
    const Measured again = Measure([&] {
      solver->Restart(parsed.code);
      solver->Run();
    });
    later.push_back(again.milliseconds);
    laterFaults += again.faults;
  }
  std::sort(later.begin(), later.end());
  const double warm = later[later.size() / 2];
  std::printf(
      "moves=%zu states=%zu make_ms=%.3f make_faults=%ld first_ms=%.3f first_faults=%ld "
      "warm_ms=%.3f warm_faults=%ld first/warm=%.2f\n",
      solver->Solution().size(), solver->VisitedCount(), making.milliseconds, making.faults,
      first.milliseconds, first.faults, warm, laterFaults / repeat, first.milliseconds / warm);
  return 0;
}

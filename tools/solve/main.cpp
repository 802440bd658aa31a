// zentavo-solve: solves one position given as a catalogue board string and prints what the game's
// hint search finds and how much work it takes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardString.h"
#include "board/PuzzleSolver.h"
#include "platform/WholeInteger.h"

namespace {

constexpr int kUsageExit = 2;

// What the command line asks for.
struct Options {
  std::string board;
  int repeat = 1;
};

// Enough runs for a steady median; each one is a whole search.
constexpr int kMaxRepeat = 1000;

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  bool haveBoard = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--repeat") {
      if (i + 1 == argc) return std::nullopt;
      const std::optional<int> repeat = Platform::WholeInteger::ParseInt(argv[++i], 1, kMaxRepeat);
      if (!repeat) return std::nullopt;
      options.repeat = *repeat;
    } else if (argument.starts_with("--") || haveBoard) {
      return std::nullopt;
    } else {
      options.board = argument;
      haveBoard = true;
    }
  }
  if (!haveBoard) return std::nullopt;
  return options;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fputs("usage: zentavo-solve BOARD [--repeat N]\n", stderr);
    return kUsageExit;
  }
  const BoardString::Parsed parsed = BoardString::Parse(options->board);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return kUsageExit;
  }

  // Each run searches afresh; the figures are the same every time, only the time varies.
  std::vector<double> milliseconds;
  std::optional<PuzzleSolver> solver;
  for (int run = 0; run < options->repeat; ++run) {
    const auto start = std::chrono::steady_clock::now();
    solver.emplace(parsed.code);
    solver->Run();
    milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }

  if (solver->GetStatus() != PuzzleSolver::Status::Solved) {
    std::puts("unsolvable");
    return 1;
  }
  std::printf("%s\n", solver->WinnerLine().c_str());
  for (const SolveMove& move : solver->Solution()) {
    std::printf("%d,%d>%d,%d\n", move.StartIndex.X, move.StartIndex.Y, move.EndIndex.X, move.EndIndex.Y);
  }
  std::printf("moves=%zu states=%zu candidates=%lld frames=%d ms=%.3f\n", solver->Solution().size(),
              solver->VisitedCount(), static_cast<long long>(solver->CandidateCount()),
              solver->PauseCount() + 1, Median(milliseconds));
  return 0;
}

#include <benchmark/benchmark.h>

#include <string>

#include "board/BoardString.h"
#include "board/PackedBoard.h"
#include "board/PuzzleSolver.h"
#include "board/ReachableSet.h"
#include "board/ReferencePositions.h"

namespace {

// The whole search of one position, through every pause point, as a hint runs it: the game keeps
// one solver, so its tables are already as large as the search needs.
void BM_Solve(benchmark::State& state, BoardCode start) {
  std::size_t visited = 0;
  int64_t candidates = 0;
  PuzzleSolver solver(start);
  solver.Run();
  for (auto _ : state) {
    solver.Restart(start);
    benchmark::DoNotOptimize(solver.Run());
    visited = solver.VisitedCount();
    candidates = solver.CandidateCount();
  }
  state.counters["states"] = static_cast<double>(visited);
  state.counters["candidates"] = static_cast<double>(candidates);
  state.counters["states/s"] =
      benchmark::Counter(static_cast<double>(visited), benchmark::Counter::kIsIterationInvariantRate);
}

// Every position reachable from the start.
void BM_Reachable(benchmark::State& state, BoardCode start) {
  const PackedBoard board(start);
  std::size_t size = 0;
  for (auto _ : state) {
    const ReachableSet reachable(board);
    size = reachable.Size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["positions"] = static_cast<double>(size);
  state.counters["positions/s"] =
      benchmark::Counter(static_cast<double>(size), benchmark::Counter::kIsIterationInvariantRate);
}

const bool registered = [] {
  for (const ReferencePosition& reference : kReferencePositions) {
    const BoardCode start = BoardString::Parse(reference.board).code;
    const std::string name(reference.name);
    benchmark::RegisterBenchmark(("BM_Solve/" + name).c_str(), BM_Solve, start)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Reachable/" + name).c_str(), BM_Reachable, start)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

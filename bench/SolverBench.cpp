#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "board/BoardString.h"
#include "board/PackedBoard.h"
#include "board/PuzzleSolver.h"
#include "board/ReachableSet.h"
#include "board/ReferencePositions.h"

namespace {

// Page faults of the process so far: a search that touches fresh memory pays one per page.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The figures every solve reports: the size of the search and the page faults it took.
void ReportSearch(benchmark::State& state, const PuzzleSolver& solver, long faults) {
  state.counters["states"] = static_cast<double>(solver.VisitedCount());
  state.counters["candidates"] = static_cast<double>(solver.CandidateCount());
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(solver.VisitedCount()),
                                                  benchmark::Counter::kIsIterationInvariantRate);
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}

// The whole search of one position, through every pause point, as a later hint of a board runs it:
// the game keeps one solver per board, so its tables already hold the largest search so far.
void BM_Solve(benchmark::State& state, BoardCode start) {
  PuzzleSolver solver(start);
  solver.Run();
  long faults = 0;
  for (auto _ : state) {
    const long before = MinorFaults();
    solver.Restart(start);
    benchmark::DoNotOptimize(solver.Run());
    faults += MinorFaults() - before;
  }
  ReportSearch(state, solver, faults);
}

// The first search of a fresh solver, as the first hint of a board runs it: the game makes the
// solver when the level opens, so only the search is timed (BM_MakeSolver times the making).
void BM_SolveCold(benchmark::State& state, BoardCode start) {
  std::unique_ptr<PuzzleSolver> solver;
  long faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    solver.reset();
    solver = std::make_unique<PuzzleSolver>(start);
    state.ResumeTiming();
    const long before = MinorFaults();
    benchmark::DoNotOptimize(solver->Run());
    faults += MinorFaults() - before;
  }
  ReportSearch(state, *solver, faults);
}

// What opening a level pays for the hint's solver.
void BM_MakeSolver(benchmark::State& state, BoardCode start) {
  for (auto _ : state) {
    PuzzleSolver solver(start);
    benchmark::DoNotOptimize(solver.GetStatus());
  }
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
    benchmark::RegisterBenchmark(("BM_SolveCold/" + name).c_str(), BM_SolveCold, start)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Reachable/" + name).c_str(), BM_Reachable, start)
        ->Unit(benchmark::kMillisecond);
  }
  // The making does not depend on the position.
  benchmark::RegisterBenchmark("BM_MakeSolver", BM_MakeSolver,
                               BoardString::Parse(kReferencePositions.front().board).code)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

/*
 * Spreads the units over threads through a shared counter, merges what each thread's survey
 * gathered, and lays out the catalogue from the merged pool. Each worker has its own enumerator
 * and survey; the counters, the progress callback and the first exception are shared. The calling
 * thread works as well.
 */
#include "levels/LevelGenerator.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// About how many times a run tells its progress.
constexpr int kProgressSteps = 50;

}  // namespace

LevelGenerator::Result LevelGenerator::Run(const Options& options, const Progress& progress, int first,
                                           int last) {
  const int threadCount = std::max(1, options.threads);
  std::vector<std::unique_ptr<SetSurvey>> surveys;
  for (int t = 0; t < threadCount; ++t)
    surveys.push_back(std::make_unique<SetSurvey>(options.seed, kCandidatesPerMoves));

  // Units are handed out one at a time: their costs differ by orders of magnitude.
  std::atomic<int> next{first};
  std::atomic<int> done{0};
  std::mutex reporting;
  std::exception_ptr failure;
  const int total = last - first;
  const auto work = [&](SetSurvey& survey) {
    try {
      LayoutEnumerator enumerator;
      const LayoutEnumerator::Visit visit = [&survey](const PackedBoard& board,
                                                      const std::vector<PackedBoard::Position>& solved) {
        survey.Visit(board, solved);
      };
      for (int unit = next++; unit < last; unit = next++) {
        enumerator.Run(unit, visit);
        const int finished = ++done;
        // With fewer than 50 units the quotient is zero, so max keeps the divisor at one. The
        // count is taken before the lock, so calls can arrive out of order.
        if (progress && finished % std::max(1, total / kProgressSteps) == 0) {
          const std::lock_guard lock(reporting);
          progress(finished, total);
        }
      }
    } catch (...) {
      const std::lock_guard lock(reporting);
      if (!failure) failure = std::current_exception();
      // Moves the counter to the end so that other workers stop after their current unit.
      next = last;
    }
  };
  {
    // The jthreads join at the end of this scope, which lets the code below read failure and the
    // surveys without a lock.
    std::vector<std::jthread> threads;
    for (int t = 1; t < threadCount; ++t) threads.emplace_back(work, std::ref(*surveys[t]));
    work(*surveys[0]);
  }
  if (failure) std::rethrow_exception(failure);

  Result result;
  for (const std::unique_ptr<SetSurvey>& survey : surveys) {
    result.pool.Merge(survey->Pool());
    result.figures.Add(survey->GetFigures());
  }
  result.levels = CataloguePlan::Lay(result.pool, result.error);
  return result;
}

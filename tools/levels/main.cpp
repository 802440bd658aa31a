// zentavo-levels: generates the level catalogue from every winnable set of positions on the board,
// and checks a catalogue for everything the game and its players rely on.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "levels/CatalogueChecker.h"
#include "levels/CatalogueFile.h"
#include "levels/LevelGenerator.h"
#include "platform/PrintableText.h"
#include "platform/WholeInteger.h"

namespace {

// Also returned for a catalogue that was read but has faults, so the code alone does not tell that
// from a file error.
constexpr int kFaultExit = 1;
constexpr int kUsageExit = 2;
// kUsage spells this limit out as text, so the two have to change together.
constexpr int kMaxThreads = 256;

constexpr const char* kUsage =
    "usage: zentavo-levels generate --out FILE [--seed S] [--threads N]   (S from 0 to 2^63-1, N from 1 to "
    "256)\n"
    "       zentavo-levels check FILE\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return kUsageExit;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Generate(int argc, char** argv) {
  std::string out;
  LevelGenerator::Options options;
  // The standard lets hardware_concurrency return 0 when the count is unknown, so at least one
  // thread is asked for.
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 2; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Every option takes a value, so a name in last place is refused here, before the increment
    // below would step to argv[argc].
    if (i + 1 == argc) return Usage();
    const std::string_view value = argv[++i];
    if (argument == "--out") {
      out = value;
    } else if (argument == "--seed") {
      const std::optional<int64_t> seed = Platform::WholeInteger::Parse(value, 0);
      if (!seed) return Usage();
      options.seed = static_cast<uint64_t>(*seed);
    } else if (argument == "--threads") {
      const std::optional<int> threads = Platform::WholeInteger::ParseInt(value, 1, kMaxThreads);
      if (!threads) return Usage();
      options.threads = *threads;
    } else {
      return Usage();
    }
  }
  // Catches a missing --out and an empty value alike, before the survey starts rather than after
  // it.
  if (out.empty()) return Usage();

  const auto start = std::chrono::steady_clock::now();
  // Progress goes to stderr, so redirecting stdout captures the figures alone. The percentage
  // truncates: 2 of 3 gives 66.
  const LevelGenerator::Result result = LevelGenerator::Run(options, [&start](int done, int total) {
    std::fprintf(stderr, "%3d%% of the layouts surveyed after %.0f s\n", 100 * done / total,
                 SecondsSince(start));
  });

  const SetSurvey::Figures& figures = result.figures;
  uint64_t sets = 0;
  uint64_t positions = 0;
  // The entry for 0 moves counts too, so the totals include sets that hold only solved positions.
  for (const auto& [moves, byMoves] : figures.byMoves) {
    sets += byMoves.sets;
    positions += byMoves.positions;
  }
  std::printf(
      "%llu layouts, %llu positions with the goal block on the exit, %llu winnable sets of %llu positions\n",
      static_cast<unsigned long long>(figures.layouts),
      static_cast<unsigned long long>(figures.solvedPositions), static_cast<unsigned long long>(sets),
      static_cast<unsigned long long>(positions));
  std::printf("moves        sets  candidates\n");
  for (const auto& [moves, byMoves] : figures.byMoves) {
    std::printf("%5d %11llu %11zu\n", moves, static_cast<unsigned long long>(byMoves.sets),
                result.pool.WithMoves(moves).size());
  }
  // Tested after the table is printed, so the survey's figures are shown even when no catalogue
  // comes of it; the output file is then left untouched.
  if (!result.error.empty()) {
    std::fprintf(stderr, "cannot lay out the catalogue: %s\n", result.error.c_str());
    return kFaultExit;
  }
  if (const std::string error = CatalogueFile::Save(out, CatalogueFile::Text(result.levels));
      !error.empty()) {
    std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), error.c_str());
    return kFaultExit;
  }
  std::printf("wrote %zu levels to %s (seed %llu, %d threads) in %.1f s\n", result.levels.size(), out.c_str(),
              static_cast<unsigned long long>(options.seed), options.threads, SecondsSince(start));
  return 0;
}

int Check(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string shown = Platform::PrintableText::Quote(argv[2], 200);
  std::error_code error;
  // On some platforms a folder opens as a stream and fails only when read, so it is refused first.
  // With an error code the query does not throw: a failed one returns false and leaves the verdict
  // to the open below.
  if (std::filesystem::is_directory(argv[2], error)) {
    std::fprintf(stderr, "%s is a folder, not a catalogue file\n", shown.c_str());
    return kFaultExit;
  }
  std::ifstream file(argv[2], std::ios::binary);
  if (!file) {
    // errno still has to hold the reason from the failed open, so no other call belongs between
    // the two.
    std::fprintf(stderr, "cannot read %s: %s\n", shown.c_str(), std::strerror(errno));
    return kFaultExit;
  }

  const auto start = std::chrono::steady_clock::now();
  const CatalogueChecker::Report report = CatalogueChecker::Check(file, CatalogueChecker::Options{});
  for (const std::string& fault : report.faults) std::printf("%s\n", fault.c_str());
  for (const std::string& line : report.summary) std::printf("%s\n", line.c_str());
  if (!report.Ok()) {
    std::printf("%zu faults\n", report.faults.size());
    return kFaultExit;
  }
  std::printf("catalogue ok, checked in %.1f s\n", SecondsSince(start));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a command argv[1] is a null pointer, from which no string_view may be built.
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "generate") return Generate(argc, argv);
  if (command == "check") return Check(argc, argv);
  return Usage();
}

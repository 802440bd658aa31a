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
#include "platform/CommandArguments.h"
#include "platform/PrintableText.h"
#include "platform/WholeInteger.h"

namespace {

// Exit statuses: 1 when the work itself fails or a checked catalogue has faults, 2 when the
// command line is wrong and nothing was started, so a script can tell the two apart.
constexpr int kFaultExit = 1;
constexpr int kUsageExit = 2;
// The upper end that --threads accepts. The help text spells the number out, so the two must
// change together.
constexpr int kMaxThreads = 256;

constexpr const char* kHelp =
    "Usage: zentavo-levels generate --out FILE [--seed S] [--threads N]\n"
    "       zentavo-levels check FILE\n"
    "Generates the level catalogue of the game from every winnable set of positions on the board, or\n"
    "checks a catalogue for everything the game relies on (exit status 1 when it has faults).\n"
    "\n"
    "  --out FILE     where generate writes the catalogue (JSON)\n"
    "  --seed S       the generator's seed, 0 to 2^63-1 (default 0); the same seed makes the same file\n"
    "  --threads N    worker threads, 1 to 256 (default: one per processor)\n"
    "  --help         show this text and exit\n"
    "  --version      show the version and exit\n";

// A wrong command line: what is wrong, and where the help is.
int UsageError(const std::string& error) {
  // Goes to stderr, so that redirected standard output holds no error text. Returning the status
  // lets callers leave with a single return statement.
  std::fprintf(stderr, "zentavo-levels: %s\n%s", error.c_str(),
               Platform::TryHelpLine("zentavo-levels").c_str());
  return kUsageExit;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  // The steady clock never jumps when the system time is adjusted, and a duration of double
  // without a ratio counts in seconds, fractions kept.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Generate(int argc, char** argv) {
  std::string out;
  LevelGenerator::Options options;
  // hardware_concurrency may return 0 when the number of processors is unknown; at least one
  // thread must remain to do the work.
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 2; i < argc; ++i) {
    const Platform::CommandArgument argument = Platform::CommandArgument::Split(argv[i]);
    const std::string& name = argument.name;
    // The name is tested before the value, so an unknown option at the end of the line is reported
    // as unknown rather than as lacking a value.
    if (name != "--out" && name != "--seed" && name != "--threads")
      return UsageError("generate takes --out, --seed and --threads, not " +
                        Platform::PrintableText::Quote(name));
    if (!argument.attached && i + 1 == argc)
      return UsageError(Platform::PrintableText::Quote(name) + " needs a value");
    // A separate value is consumed here by advancing i, so the loop does not take it for an option
    // name. In "generate --out a.json --seed 7" i stands at 2 and then 4, and the values come from
    // 3 and 5. When an option is repeated, the last value wins.
    const std::string value = argument.attached ? *argument.attached : argv[++i];
    if (name == "--out") {
      out = value;
    } else if (name == "--seed") {
      const std::optional<int64_t> seed = Platform::WholeInteger::Parse(value, 0);
      if (!seed) return UsageError("--seed takes a whole number from 0 to 2^63-1");
      // Parsing has ruled out negative numbers, so the conversion keeps the value.
      options.seed = static_cast<uint64_t>(*seed);
    } else {
      const std::optional<int> threads = Platform::WholeInteger::ParseInt(value, 1, kMaxThreads);
      if (!threads) return UsageError("--threads takes a number from 1 to " + std::to_string(kMaxThreads));
      options.threads = *threads;
    }
  }
  // Also catches an empty value given to --out. Tested before the survey starts, so that a long
  // run does not end with nowhere to write.
  if (out.empty()) return UsageError("generate needs --out FILE");

  const auto start = std::chrono::steady_clock::now();
  const LevelGenerator::Result result = LevelGenerator::Run(options, [&start](int done, int total) {
    // Integer division rounds down, so 100% appears only when done equals total: 131071 of 131072
    // units still shows 99%.
    std::fprintf(stderr, "%3d%% of the layouts surveyed after %.0f s\n", 100 * done / total,
                 SecondsSince(start));
  });

  const SetSurvey::Figures& figures = result.figures;
  uint64_t sets = 0;
  uint64_t positions = 0;
  // The totals include the entry for 0 moves, the sets that have only solved positions.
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
    // The candidates can be far fewer than the sets: the pool keeps a limited number per number of
    // moves, and sets that are too large or whose hardest position is not minimal yield none.
    std::printf("%5d %11llu %11zu\n", moves, static_cast<unsigned long long>(byMoves.sets),
                result.pool.WithMoves(moves).size());
  }
  // Tested only after the table is printed, so the figures of the survey are still shown when no
  // catalogue can be laid out.
  if (!result.error.empty()) {
    std::fprintf(stderr, "cannot lay out the catalogue: %s\n", result.error.c_str());
    return kFaultExit;
  }
  // An empty string from Save means success.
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
  // Exactly three: the program, the command and the file.
  if (argc != 3) return UsageError("check takes one FILE");
  const std::string shown = Platform::PrintableText::Quote(argv[2], 200);
  std::error_code error;
  // The overload with an error code does not throw. A path that does not exist gives false here
  // and is reported by the failed opening below. Folders need their own test because on Linux
  // opening one for reading can succeed, with only the reads failing.
  if (std::filesystem::is_directory(argv[2], error)) {
    std::fprintf(stderr, "%s is a folder, not a catalogue file\n", shown.c_str());
    return kFaultExit;
  }
  std::ifstream file(argv[2], std::ios::binary);
  if (!file) {
    // errno still tells why the opening failed because nothing is called in between; the quoted
    // name was prepared earlier for that reason too.
    std::fprintf(stderr, "cannot read %s: %s\n", shown.c_str(), std::strerror(errno));
    return kFaultExit;
  }

  const auto start = std::chrono::steady_clock::now();
  const CatalogueChecker::Report report = CatalogueChecker::Check(file, CatalogueChecker::Options{});
  // Faults and summary are printed whatever the outcome; only the last line and the exit status
  // differ.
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
  // The help and the version come first wherever they stand, as "generate --help" asks.
  for (int i = 1; i < argc; ++i) {
    // A string_view makes the comparisons below compare text, not pointers.
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (argument == "--version") {
      // The version macro must be a string literal, as it is joined to the name at compile time.
      std::puts("zentavo-levels " ZENTAVO_VERSION);
      return 0;
    }
  }
  // Must come before argv[1] is read: without arguments it is a null pointer.
  if (argc < 2) return UsageError("a command is missing: generate or check");
  const std::string_view command = argv[1];
  // The commands get the whole argument list, which is why their own arguments start at index 2.
  if (command == "generate") return Generate(argc, argv);
  if (command == "check") return Check(argc, argv);
  return UsageError("unknown command " + Platform::PrintableText::Quote(argv[1]) + ": generate or check");
}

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
#include "platform/CommandArguments.h"
#include "platform/PrintableText.h"
#include "platform/WholeInteger.h"

namespace {

// Shared by bad arguments and a board string that does not parse, so scripts can tell both from 1,
// an unsolvable position.
constexpr int kUsageExit = 2;

// Enough runs for a steady median; each one is a whole search.
constexpr int kMaxRepeat = 1000;

// The limit 1000 is written out in this text, so it has to change together with kMaxRepeat.
constexpr const char* kHelp =
    "Usage: zentavo-solve [--repeat N] BOARD\n"
    "Solves the position BOARD, a catalogue board string of blocks \"row,column,axis,goal,length\"\n"
    "separated by spaces, with the game's hint search, and prints the moves and the search's figures.\n"
    "Exits with 0 when solved, 1 when the position has no solution, 2 when the arguments are wrong.\n"
    "\n"
    "  --repeat N   search N times (1 to 1000) and print the median time\n"
    "  --help       show this text and exit\n"
    "  --version    show the version and exit\n";

// What the command line asks for; `error` says what is wrong with it.
struct Options {
  std::string board;
  int repeat = 1;
  bool help = false;
  bool version = false;
  std::string error;
};

// Walks the arguments once and stops at the first error, so that is the one reported.
Options ParseOptions(int argc, char** argv) {
  Options options;
  // Tracked apart from the string, so an empty BOARD argument still counts as given.
  bool haveBoard = false;
  bool operandsOnly = false;
  for (int i = 1; i < argc && options.error.empty(); ++i) {
    const Platform::CommandArgument argument = Platform::CommandArgument::Split(argv[i]);
    const std::string& name = argument.name;
    // A lone "-" is an operand, and after "--" everything is, even text that starts with a dash.
    const bool isOption = !operandsOnly && name.starts_with("-") && name != "-";
    if (isOption && name == "--") {
      operandsOnly = true;
    } else if (isOption && (name == "--help" || name == "-h" || name == "--version")) {
      if (argument.attached) options.error = "'" + name + "' takes no value";
      (name == "--version" ? options.version : options.help) = true;
    } else if (isOption && name == "--repeat") {
      std::optional<std::string> value = argument.attached;
      // Taking the next argument also advances i, so in "--repeat 5 BOARD" the 5 is not read again
      // as the board.
      if (!value && i + 1 < argc) value = argv[++i];
      const std::optional<int> repeat =
          value ? Platform::WholeInteger::ParseInt(*value, 1, kMaxRepeat) : std::nullopt;
      if (!repeat) options.error = "--repeat takes a number of runs from 1 to " + std::to_string(kMaxRepeat);
      if (repeat) options.repeat = *repeat;
    } else if (isOption) {
      options.error = "unknown option " + Platform::PrintableText::Quote(name);
    } else if (haveBoard) {
      options.error = "one BOARD only: " + Platform::PrintableText::Quote(argv[i]) + " is a second one";
    } else {
      // Stores the whole raw argument, not the name Split made of it.
      options.board = argv[i];
      haveBoard = true;
    }
  }
  // Asking for help or the version needs no board.
  if (options.error.empty() && !haveBoard && !options.help && !options.version)
    options.error = "BOARD is missing";
  return options;
}

// Takes a copy because sorting reorders it, and needs at least one value. For 4, 1, 3, 2 the
// middle index is 2, giving (2 + 3) / 2 = 2.5; for 3, 1, 2 it is 1, giving 2.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  // Errors come before help and version, so "--help" beside an unknown option still exits with 2.
  if (!options.error.empty()) {
    std::fprintf(stderr, "zentavo-solve: %s\n%s", options.error.c_str(),
                 Platform::TryHelpLine("zentavo-solve").c_str());
    return kUsageExit;
  }
  if (options.help) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (options.version) {
    std::puts("zentavo-solve " ZENTAVO_VERSION);
    return 0;
  }
  const BoardString::Parsed parsed = BoardString::Parse(options.board);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return kUsageExit;
  }

  // Each run searches afresh; the figures are the same every time, only the time varies.
  std::vector<double> milliseconds;
  // Empty until the first run; since repeat is at least 1, it holds the last run's solver after
  // the loop.
  std::optional<PuzzleSolver> solver;
  for (int run = 0; run < options.repeat; ++run) {
    const auto start = std::chrono::steady_clock::now();
    // Replaces the previous solver inside the timed stretch, so the time covers construction as
    // well as the search.
    solver.emplace(parsed.code);
    solver->Run();
    milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }

  // Every status other than Solved ends here with exit code 1.
  if (solver->GetStatus() != PuzzleSolver::Status::Solved) {
    std::puts("unsolvable");
    return 1;
  }
  std::printf("%s\n", solver->WinnerLine().c_str());
  for (const SolveMove& move : solver->Solution()) {
    std::printf("%d,%d>%d,%d\n", move.StartIndex.X, move.StartIndex.Y, move.EndIndex.X, move.EndIndex.Y);
  }
  // The frame count is one more than the pauses: a search that never pauses takes 1 frame, one
  // with 3 pauses takes 4.
  std::printf("moves=%zu states=%zu candidates=%lld frames=%d ms=%.3f\n", solver->Solution().size(),
              solver->VisitedCount(), static_cast<long long>(solver->CandidateCount()),
              solver->PauseCount() + 1, Median(milliseconds));
  return 0;
}

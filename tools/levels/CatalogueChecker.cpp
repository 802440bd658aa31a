#include "levels/CatalogueChecker.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "board/BoardString.h"
#include "board/PackedBoard.h"
#include "board/PuzzleSolver.h"
#include "levels/ClusterKey.h"
#include "levels/PackBands.h"
#include "platform/JsonInput.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kExitCell = 16;
// Records read at most per level of the catalogue: enough to report every duplicate of a real
// catalogue, and a bound on the memory a damaged one can take.
constexpr std::size_t kRecordsPerLevel = 4;

// What one record holds and what the search found of its board.
struct Record {
  std::optional<int> puzzle;
  std::string name;
  // Whether the record is a JSON object at all.
  bool object = false;
  std::optional<std::string> board;
  std::optional<int> minmove;
  std::optional<int> pack;
  // Set when the board is well formed with the goal block off the exit, so that it is searched.
  std::optional<BoardCode> code;
  std::optional<int> fewest;
  ClusterKey key;
  int blocks = 0;

  // The moves the level takes: the fewest found, else the record's own figure.
  std::optional<int> Moves() const { return fewest ? fewest : minmove; }
};

// The member as an int32 when it is a plain JSON integer, by the game's own rule.
std::optional<int> PlainInteger(const Json& record, const char* member) {
  const auto found = record.find(member);
  if (found == record.end()) return std::nullopt;
  return Platform::JsonInput::PlainInteger(*found);
}

std::string Quoted(const char* member) {
  return std::string("\"") + member + "\"";
}

std::string Moves(int moves) {
  return std::to_string(moves) + (moves == 1 ? " move" : " moves");
}

// Records in the order of their numbers, those without one first.
long SortKey(const Record& record) {
  return record.puzzle ? *record.puzzle : -1;
}

// Runs the game's search and explores the whole set of every record that has a searchable board.
void Search(std::vector<Record>& records, int threads) {
  std::atomic<std::size_t> next{0};
  const auto work = [&]() {
    // One solver per worker, restarted at each level: making one maps and writes a megabyte of tables.
    PuzzleSolver solver(BoardCode{});
    for (std::size_t i = next++; i < records.size(); i = next++) {
      Record& record = records[i];
      if (!record.code) continue;
      solver.Restart(*record.code);
      if (solver.Run() == PuzzleSolver::Status::Solved) record.fewest = solver.LevelNum();
      record.key = ClusterKey::Of(*record.code);
      record.blocks = PackedBoard(*record.code).BlockCount();
    }
  };
  const int count =
      threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::jthread> workers;
  for (int t = 1; t < count; ++t) workers.emplace_back(work);
  work();
}

// The summary lines of the records that have a number of their own.
std::vector<std::string> Summarise(const std::vector<const Record*>& byNumber, int levelCount) {
  std::vector<std::string> summary;
  std::size_t present = 0;
  for (const Record* record : byNumber) present += record != nullptr;
  summary.push_back(std::to_string(present) + " levels of puzzles 0 to " + std::to_string(levelCount - 1));

  std::map<int, std::vector<const Record*>> packs;
  for (const Record* record : byNumber) {
    if (record != nullptr && record->pack && record->Moves()) packs[*record->pack].push_back(record);
  }
  for (const auto& [pack, members] : packs) {
    const auto [fewest, most] =
        std::minmax_element(members.begin(), members.end(),
                            [](const Record* a, const Record* b) { return *a->Moves() < *b->Moves(); });
    std::string line = "pack " + std::to_string(pack);
    if (pack >= 0 && pack < PackBands::kPackCount) line += " (" + PackBands::Describe(pack) + ")";
    line += ": " + std::to_string(members.size()) + " levels, puzzles " +
            std::to_string(*members.front()->puzzle) + " to " + std::to_string(*members.back()->puzzle) +
            ", " + std::to_string(*(*fewest)->Moves()) + " to " + Moves(*(*most)->Moves());
    summary.push_back(line);
  }

  const Record* stepFrom = nullptr;
  const Record* stepTo = nullptr;
  for (std::size_t n = 1; n < byNumber.size(); ++n) {
    const Record* from = byNumber[n - 1];
    const Record* to = byNumber[n];
    if (from == nullptr || to == nullptr || !from->Moves() || !to->Moves()) continue;
    if (stepTo == nullptr || *to->Moves() - *from->Moves() > *stepTo->Moves() - *stepFrom->Moves()) {
      stepFrom = from;
      stepTo = to;
    }
  }
  if (stepTo != nullptr) {
    summary.push_back(
        "largest step between neighbouring levels: " + std::to_string(*stepTo->Moves() - *stepFrom->Moves()) +
        ", from puzzle " + std::to_string(*stepFrom->puzzle) + " (" + Moves(*stepFrom->Moves()) +
        ") to puzzle " + std::to_string(*stepTo->puzzle) + " (" + Moves(*stepTo->Moves()) + ")");
  }

  const Record* hardest = nullptr;
  for (const Record* record : byNumber) {
    if (record != nullptr && record->fewest && (hardest == nullptr || *record->fewest > *hardest->fewest)) {
      hardest = record;
    }
  }
  if (hardest != nullptr) {
    summary.push_back("hardest level: puzzle " + std::to_string(*hardest->puzzle) + ", " +
                      Moves(*hardest->fewest) + ", " + std::to_string(hardest->blocks) + " blocks, " +
                      std::to_string(hardest->key.SetSize()) + " positions in its set, board \"" +
                      *hardest->board + "\"");
  }
  return summary;
}

}  // namespace

CatalogueChecker::Report CatalogueChecker::Check(std::string_view text, const Options& options) {
  std::istringstream in{std::string(text)};
  return Check(in, options);
}

CatalogueChecker::Report CatalogueChecker::Check(std::istream& in, const Options& options) {
  Report report;
  // Faults with the sort key of their level, in the order found.
  std::vector<std::pair<long, std::string>> faults;
  const auto fault = [&faults](const Record& record, const std::string& what) {
    faults.emplace_back(SortKey(record), record.name + ": " + what);
  };

  // Each record is read as soon as the parser has it and then dropped, so that a catalogue of any
  // length is read in memory bounded by the records kept.
  const std::size_t maxRecords = static_cast<std::size_t>(std::max(1, options.levelCount)) * kRecordsPerLevel;
  std::vector<Record> records;
  std::map<int, std::vector<std::size_t>> numbered;
  bool array = false;
  bool tooMany = false;
  const auto read = [&](const Json& element) {
    if (records.size() == maxRecords) {
      tooMany = true;
      return;
    }
    const std::size_t i = records.size();
    Record& record = records.emplace_back();
    record.name = "record " + std::to_string(i);
    if (!element.is_object()) {
      fault(record, "not a JSON object");
      return;
    }
    record.object = true;
    record.puzzle = PlainInteger(element, "puzzle");
    if (!record.puzzle) {
      fault(record, Quoted("puzzle") + " is missing or not a plain JSON integer");
    } else if (*record.puzzle < 0 || *record.puzzle >= options.levelCount) {
      const std::string number = std::to_string(*record.puzzle);
      // The record is no level of the catalogue and stands with those without a number.
      record.puzzle.reset();
      fault(record, "puzzle " + number + " is outside 0 to " + std::to_string(options.levelCount - 1));
    } else {
      numbered[*record.puzzle].push_back(i);
    }
    if (const auto board = element.find("board"); board != element.end() && board->is_string()) {
      record.board = board->get<std::string>();
    }
    record.minmove = PlainInteger(element, "minmove");
    record.pack = PlainInteger(element, "pack");
  };
  const Json::parser_callback_t keep = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth == 0 && event == Json::parse_event_t::array_start) array = true;
    // Nothing that deep belongs to a record; it is dropped as it is read, like the game's reader refuses it.
    if (depth > Platform::JsonInput::kMaxDepth) return false;
    if (!array || depth != 1) return true;
    if (event != Json::parse_event_t::object_end && event != Json::parse_event_t::array_end &&
        event != Json::parse_event_t::value) {
      return true;
    }
    read(parsed);
    return false;
  };
  try {
    // What is left is the empty array: every record was dropped once read.
    const Json rest = Json::parse(in, keep);
  } catch (const Json::parse_error& error) {
    report.faults.push_back(std::string("the catalogue is not valid JSON: ") + error.what());
    return report;
  }
  if (!array) {
    report.faults.push_back("the catalogue is not a JSON array");
    return report;
  }
  if (tooMany) {
    faults.emplace_back(-1, "the catalogue holds more than " + std::to_string(maxRecords) +
                                " records; those after record " + std::to_string(maxRecords - 1) +
                                " are not read");
  }

  std::vector<const Record*> byNumber(static_cast<std::size_t>(std::max(0, options.levelCount)), nullptr);
  for (int number = 0; number < options.levelCount; ++number) {
    const auto found = numbered.find(number);
    const std::string name = "puzzle " + std::to_string(number);
    if (found == numbered.end()) {
      faults.emplace_back(number, name + ": missing");
      continue;
    }
    const std::vector<std::size_t>& indices = found->second;
    if (indices.size() == 1) {
      records[indices.front()].name = name;
      byNumber[static_cast<std::size_t>(number)] = &records[indices.front()];
      continue;
    }
    std::string where;
    for (std::size_t k = 0; k < indices.size(); ++k) {
      where += (k == 0 ? "" : k + 1 == indices.size() ? " and " : ", ") + std::to_string(indices[k]);
      records[indices[k]].name = name + " (record " + std::to_string(indices[k]) + ")";
    }
    faults.emplace_back(number, name + ": appears in records " + where);
  }

  for (std::size_t i = 0; i < records.size(); ++i) {
    Record& record = records[i];
    if (!record.object) continue;
    if (!record.board) fault(record, Quoted("board") + " is missing or not a string");
    if (!record.minmove) fault(record, Quoted("minmove") + " is missing or not a plain JSON integer");
    if (!record.pack) fault(record, Quoted("pack") + " is missing or not a plain JSON integer");
    if (!record.board) continue;
    const BoardString::Parsed parsed = BoardString::Parse(*record.board);
    if (!parsed.Ok()) {
      fault(record, "board: " + parsed.error);
    } else if (parsed.code[kExitCell] == 1) {
      fault(record, "the goal block already stands on the exit anchor (2, 4)");
    } else {
      record.code = parsed.code;
    }
  }

  Search(records, options.threads);

  std::vector<Record*> inOrder;
  for (Record& record : records) inOrder.push_back(&record);
  std::stable_sort(inOrder.begin(), inOrder.end(),
                   [](const Record* a, const Record* b) { return SortKey(*a) < SortKey(*b); });
  std::map<ClusterKey, const Record*> sets;
  for (const Record* record : inOrder) {
    if (record->code) {
      if (!record->fewest) {
        fault(*record, "the level cannot be won");
      } else if (record->minmove && *record->minmove != *record->fewest) {
        fault(*record, Quoted("minmove") + " is " + std::to_string(*record->minmove) +
                           ", but the fewest moves are " + std::to_string(*record->fewest));
      }
      const auto [found, added] = sets.emplace(record->key, record);
      if (!added)
        fault(*record, "lies in the same set of mutually reachable positions as " + found->second->name);
    }
    if (record->pack) {
      const int pack = *record->pack;
      if (pack < 0 || pack >= PackBands::kPackCount) {
        fault(*record, "pack " + std::to_string(pack) + " is outside 0 to " +
                           std::to_string(PackBands::kPackCount - 1));
      } else if (const std::optional<int> moves = record->Moves();
                 moves && PackBands::PackOf(*moves) != pack) {
        fault(*record, "pack " + std::to_string(pack) + " is for " + PackBands::Describe(pack) +
                           ", but the level takes " + Moves(*moves));
      }
    }
  }

  std::stable_sort(faults.begin(), faults.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, line] : faults) report.faults.push_back(std::move(line));
  report.summary = Summarise(byNumber, options.levelCount);
  return report;
}

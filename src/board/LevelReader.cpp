/*
 * Loads the level catalogue and answers lookups by puzzle number. The Catalogue constructor parses
 * the text, indexes the numbered records in dic and puts those that pass Check into levels, so a
 * number found in dic but not in levels marks a damaged level. The lookups reach the Catalogue
 * through RunStorage and hand out references or pointers into it, not copies.
 */
#include "board/LevelReader.h"

#include <optional>
#include <string>

#include "platform/JsonInput.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/RunStorage.h"

using Platform::Json;

namespace {

constexpr const char* kPath = "Texts/Map";
// How the log names the catalogue.
constexpr const char* kSource = "Level catalogue Texts/Map";

// Returns a view into the given text, which must outlive it; text of whitespace alone gives an
// empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

void Report(const std::string& line) {
  Platform::Log::Write(kSource + (": " + line));
}

// The level of a numbered record, or what is wrong with the record.
std::optional<LevelReader::Level> Check(const Json& record, std::string& fault) {
  const auto board = record.find("board");
  if (board == record.end() || !board->is_string()) {
    fault = "\"board\" is missing or not a string";
    return std::nullopt;
  }
  const std::string& text = board->get_ref<const std::string&>();
  // The game ignores numbers after the fifth of an entry; everything else must be well formed.
  const BoardString::Parsed parsed = BoardString::Parse(text, BoardString::Numbers::FiveOrMore);
  if (!parsed.Ok()) {
    fault = "board: " + parsed.error;
    return std::nullopt;
  }
  LevelReader::Level level;
  // The parse above yields codes by cell, so the text is read again for a table in the order of
  // its entries.
  level.map = BoardString::ParseTable(text).value_or(BoardString::BlockTable{});
  const std::optional<int32_t> minmove =
      record.contains("minmove") ? Platform::JsonInput::PlainInteger(record["minmove"]) : std::nullopt;
  // Zero is accepted here, while pack below may also be negative.
  if (!minmove || *minmove < 0) {
    fault = "\"minmove\" is missing or not a plain JSON integer from 0";
    return std::nullopt;
  }
  level.minmove = *minmove;
  const std::optional<int32_t> pack =
      record.contains("pack") ? Platform::JsonInput::PlainInteger(record["pack"]) : std::nullopt;
  if (!pack) {
    fault = "\"pack\" is missing or not a plain JSON integer";
    return std::nullopt;
  }
  level.pack = *pack;
  return level;
}

}  // namespace

LevelReader::Catalogue::Catalogue() {
  // Without the text both maps stay empty, so later lookups find no level.
  const auto text = Platform::Resources::LoadTextResource(kPath);
  if (!text) {
    Platform::Log::Write("Level catalogue Texts/Map cannot be read");
    return;
  }
  std::optional<Json> parsed = Platform::JsonInput(kSource).Parse(Trim(*text));
  // Text that does not parse becomes an empty array, which passes the next test and leaves the
  // catalogue empty without the message about a non-array.
  jd = parsed ? std::move(*parsed) : Json::array();
  if (!jd.is_array()) {
    Platform::Log::Write("Level catalogue Texts/Map is not a JSON array");
    jd = Json::array();
    return;
  }
  // Where each puzzle number was last seen, kept only to notice repeats.
  std::map<int, std::size_t> places;
  for (std::size_t i = 0; i < jd.size(); ++i) {
    const Json& record = jd[i];
    const std::string place = "record " + std::to_string(i);
    const std::optional<int32_t> puzzle = record.is_object() && record.contains("puzzle")
                                              ? Platform::JsonInput::PlainInteger(record["puzzle"])
                                              : std::nullopt;
    if (!puzzle) {
      Report(place + " is not used: " +
             std::string(record.is_object() ? "\"puzzle\" is missing or not a plain JSON integer"
                                            : "it is not a JSON object"));
      continue;
    }
    // The second member is false when the number was already there; the later record wins.
    if (!places.insert_or_assign(*puzzle, i).second) {
      Report("puzzle " + std::to_string(*puzzle) + " appears again in " + place + ", which is used instead");
    }
    // Points into jd, so the array must not change after this loop. A copied Catalogue would still
    // point into the one it was copied from.
    dic[*puzzle] = &record;
    std::string fault;
    if (std::optional<Level> level = Check(record, fault)) {
      levels.insert_or_assign(*puzzle, std::move(*level));
    } else {
      // An earlier record with this number may have passed. Its level has to go, or GetLevel would
      // serve that one while dic points to the damaged record.
      levels.erase(*puzzle);
      // Added in 64 bits, because a puzzle number of 2147483647 plus one would overflow int32.
      std::string line = "level " + std::to_string(static_cast<int64_t>(*puzzle) + 1);
      line += " (puzzle " + std::to_string(*puzzle) + ", " + place + ") cannot be opened: ";
      line += fault;
      Report(line);
    }
  }
}

// A caller cannot tell a stored 0 from a missing or unreadable member.
int LevelReader::ReadInt(const Json& record, const char* member) {
  if (!record.is_object() || !record.contains(member)) return 0;
  return Platform::JsonInput::PlainInteger(record[member]).value_or(0);
}

// A damaged record is still returned here, unlike in GetLevel. The null value is static so that
// the reference to it stays valid after the call.
const Json& LevelReader::GetLevelJD(int num) {
  static const Json none;
  const auto& catalogue = Platform::RunStorage::Get<Catalogue>();
  const auto it = catalogue.dic.find(num);
  if (it != catalogue.dic.end()) return *it->second;
  Platform::Log::Write("No level " + std::to_string(num) + " in the level catalogue");
  return none;
}

const LevelReader::Level* LevelReader::GetLevel(int num) {
  const auto& catalogue = Platform::RunStorage::Get<Catalogue>();
  const auto it = catalogue.levels.find(num);
  if (it != catalogue.levels.end()) return &it->second;
  // A damaged level was reported while the catalogue loaded, so only an unknown number is logged
  // here.
  if (!catalogue.dic.contains(num))
    Platform::Log::Write("No level " + std::to_string(num) + " in the level catalogue");
  return nullptr;
}

int LevelReader::LevelCount() {
  // Damaged levels count and a repeated number counts once: records with puzzles 0, 1 and 1 give
  // 2.
  return static_cast<int>(Platform::RunStorage::Get<Catalogue>().dic.size());
}

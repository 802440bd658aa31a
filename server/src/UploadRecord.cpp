/*
 * Turns an uploaded JSON document into a typed record, all or nothing: the first member that is
 * missing, of the wrong type or out of range makes Parse return none. The counters are read first,
 * then the solve count, the name and flag, and last the stage records, which StageRecords::Parse
 * checks itself. Members not looked up here are ignored.
 */
#include "UploadRecord.h"

#include <limits>

namespace Kestrune::Zentavo::Server {
namespace {

using Json = nlohmann::ordered_json;

// A non-negative count that the game reads back as a 32-bit integer.
bool ReadCounter(const Json& value, std::int64_t& target) {
  // The target is written only once every check has passed, so a refused value leaves it as it
  // was.
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  if (number < 0 || number > std::numeric_limits<std::int32_t>::max()) return false;
  target = number;
  return true;
}

bool ReadCounter(const Json& doc, const char* member, std::int64_t& target) {
  const auto it = doc.find(member);
  return it != doc.end() && ReadCounter(*it, target);
}

}  // namespace

std::optional<UploadRecord> UploadRecord::Parse(const Json& doc, int levelCount) {
  if (!doc.is_object()) return std::nullopt;
  UploadRecord record;
  const bool counters = ReadCounter(doc, "coin", record.coin) && ReadCounter(doc, "stage", record.stage) &&
                        ReadCounter(doc, "signDay", record.signDay) &&
                        ReadCounter(doc, "signTime", record.signTime) &&
                        ReadCounter(doc, "levelReward", record.levelReward) &&
                        ReadCounter(doc, "starReward", record.starReward);
  // Levels count from 1 here, while positions in the stage records count from 0.
  if (!counters || record.stage < 1 || record.stage > levelCount) return std::nullopt;

  const auto items = doc.find("items");
  // The solve count is the first element of "items"; later elements are not looked at, but an
  // empty array is refused.
  if (items == doc.end() || !items->is_array() || items->empty() ||
      !ReadCounter(items->front(), record.solves)) {
    return std::nullopt;
  }
  const auto name = doc.find("name");
  const auto onlyGold = doc.find("onlyGold");
  if (name == doc.end() || !name->is_string() || onlyGold == doc.end() || !onlyGold->is_boolean()) {
    return std::nullopt;
  }
  record.name = name->get<std::string>();
  record.onlyGold = onlyGold->get<bool>();

  const auto stages = doc.find("stagesInfo");
  if (stages == doc.end()) return std::nullopt;
  auto parsed = StageRecords::Parse(*stages, levelCount);
  if (!parsed) return std::nullopt;
  record.stages = std::move(*parsed);
  return record;
}

}  // namespace Kestrune::Zentavo::Server

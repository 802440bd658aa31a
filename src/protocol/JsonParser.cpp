/*
 * Turns answer text into a JSON document and reads typed values out of it. Find walks a path to a
 * value or to null, the Read functions accept that null and check form and range, and the Get
 * functions combine the two, so a missing member and a malformed one both end as an empty
 * optional. The list readers are all or nothing: one bad entry empties the whole result. No state
 * is kept between calls.
 */
#include "protocol/JsonParser.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "protocol/WireNames.h"

namespace Kestrune::Zentavo {

using Platform::Json;

namespace {

// The server's documents nest a handful of levels; anything far deeper is not one of its answers, and
// refusing it keeps every later copy, comparison and write of a document shallow.
constexpr int kMaxDepth = 64;

// The common path of the six plain integer settings, which differ only in their list and member
// name.
std::optional<int> ConfigInt(const Json& doc, const char* list, const char* member) {
  return JsonParser::ReadInt(JsonParser::Find(doc, {JsonParser::data, list, member}));
}

}  // namespace

Json JsonParser::Parse(std::string_view text) {
  bool tooDeep = false;
  // The callback can drop values but not stop the parser, so once the flag is set every later
  // event is dropped too.
  const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  Json doc = Json::parse(text, limitDepth, false);
  // The library returns null, not a discarded value, for a root that the callback dropped, so the
  // flag has to decide here.
  if (tooDeep) return Json(Json::value_t::discarded);
  return doc;
}

// The result points into `document` and is valid only while that lives unchanged. An empty path
// gives the document itself.
const Json* JsonParser::Find(const Json& document, std::initializer_list<Step> path) {
  const Json* value = &document;
  for (const Step& step : path) {
    if (const auto* member = std::get_if<std::string_view>(&step)) {
      if (!value->is_object()) return nullptr;
      const auto it = value->find(*member);
      if (it == value->end()) return nullptr;
      value = &*it;
    } else {
      const int index = std::get<int>(step);
      // Indexing a const array does no bounds check of its own, so the index is tested first.
      if (!value->is_array() || index < 0 || static_cast<size_t>(index) >= value->size()) return nullptr;
      value = &(*value)[static_cast<size_t>(index)];
    }
  }
  return value;
}

std::optional<int> JsonParser::ReadInt(const Json* value) {
  if (value == nullptr) return std::nullopt;
  // This test comes first because is_number_integer is also true for unsigned values:
  // 18446744073709551615 read as int64_t would pass as -1. The limit lets 2147483647 through and
  // refuses 2147483648.
  if (value->is_number_unsigned()) {
    const auto number = value->get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value->is_number_integer()) {
    const auto number = value->get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(number);
  }
  return std::nullopt;
}

std::optional<bool> JsonParser::ReadBool(const Json* value) {
  if (value == nullptr || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

std::optional<std::string> JsonParser::ReadText(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  // The number 12 and the string "12" therefore read as the same text.
  if (value->is_number()) return value->dump();
  return std::nullopt;
}

std::optional<int> JsonParser::Get_code(const Json& doc) {
  return ReadInt(Find(doc, {Wire::code}));
}

std::optional<int> JsonParser::Get_time(const Json& doc) {
  return ConfigInt(doc, rankList, Wire::time);
}
std::optional<int> JsonParser::Get_rank_start_time(const Json& doc) {
  return ConfigInt(doc, rankList, Wire::rankStartTime);
}
std::optional<int> JsonParser::Get_rank_period(const Json& doc) {
  return ConfigInt(doc, rankList, Wire::rankPeriod);
}
std::optional<int> JsonParser::Get_rank_user_level(const Json& doc) {
  return ConfigInt(doc, rankList, Wire::rankUserLevel);
}
std::optional<int> JsonParser::Get_task_period(const Json& doc) {
  return ConfigInt(doc, taskList, Wire::taskPeriod);
}
std::optional<int> JsonParser::Get_task_user_level(const Json& doc) {
  return ConfigInt(doc, taskList, Wire::taskUserLevel);
}

std::optional<std::array<int, 10>> JsonParser::Get_rank_reward_list(const Json& doc) {
  const Json* rewards = Find(doc, {data, rankList, Wire::rankRewardList});
  if (rewards == nullptr) return std::nullopt;
  std::array<int, 10> list{};
  for (int place = 0; place < 10; ++place) {
    // Entries look like [kind, [[1, amount]]], hence the steps 1, 0, 1. With the amounts 50, 30,
    // 20 and 10 the list becomes 50, 30, 20 and then seven times 10.
    const auto reward = ReadInt(Find(*rewards, {std::min(place, 3), 1, 0, 1}));
    if (!reward) return std::nullopt;
    list[static_cast<size_t>(place)] = *reward;
  }
  return list;
}

std::optional<std::array<DoubleIndex, 5>> JsonParser::Get_task_info(const Json& doc) {
  const Json* tasks = Find(doc, {data, taskList, Wire::taskInfo});
  if (tasks == nullptr) return std::nullopt;
  std::array<DoubleIndex, 5> info{};
  for (int day = 0; day < 5; ++day) {
    // The entry [3, [[1, 50]]] gives the target 3 and the reward 50.
    const auto target = ReadInt(Find(*tasks, {day, 0}));
    const auto reward = ReadInt(Find(*tasks, {day, 1, 0, 1}));
    if (!target || !reward) return std::nullopt;
    info[static_cast<size_t>(day)] = {*target, *reward};
  }
  return info;
}

bool JsonParser::IsConfigReadable(const Json& doc) {
  // Each optional counts as true when it holds a value, so a setting of 0 is still readable.
  // ConfigDocument::Read dereferences these same readers after this check, so a setting added
  // there must be tested here too.
  return Get_time(doc) && Get_rank_start_time(doc) && Get_rank_period(doc) && Get_rank_user_level(doc) &&
         Get_rank_reward_list(doc) && Get_task_period(doc) && Get_task_user_level(doc) && Get_task_info(doc);
}

std::optional<std::vector<std::array<Json, 4>>> JsonParser::Get_rank_list(const Json& doc) {
  const Json* list = Find(doc, {data, Wire::rankEntries});
  if (list == nullptr || !list->is_array()) return std::nullopt;
  std::vector<std::array<Json, 4>> entries;
  entries.reserve(list->size());
  for (const Json& entry : *list) {
    const Json* userId = Find(entry, {Wire::userId});
    const Json* name = Find(entry, {Wire::name});
    const Json* starNum = Find(entry, {Wire::starNum});
    const Json* rankNum = Find(entry, {Wire::rankNum});
    // ReadText also refuses null, which covers the dereferences of `name` and `starNum` below. The
    // user id and the place only have to exist, in whatever form.
    if (userId == nullptr || rankNum == nullptr || !ReadText(name) || !ReadText(starNum)) return std::nullopt;
    entries.push_back({*userId, *name, *starNum, *rankNum});
  }
  return entries;
}

std::optional<std::vector<Json>> JsonParser::Get_self_rank(const Json& doc) {
  const Json* own = Find(doc, {data, Wire::selfRank});
  if (own == nullptr || !own->is_array()) return std::nullopt;
  // An empty vector is a valid answer, distinct from the nullopt of a malformed one.
  if (own->empty()) return std::vector<Json>{};
  // Entries after the first are ignored.
  const Json& entry = own->front();
  const Json* userId = Find(entry, {Wire::userId});
  const Json* name = Find(entry, {Wire::name});
  const Json* starNum = Find(entry, {Wire::starNum});
  const Json* rankVal = Find(entry, {Wire::rankVal});
  if (userId == nullptr || !ReadText(name) || !ReadText(starNum) || !ReadInt(rankVal)) return std::nullopt;
  return std::vector<Json>{*userId, *name, *starNum, *rankVal};
}

std::optional<bool> JsonParser::Get_status(const Json& doc) {
  return ReadBool(Find(doc, {data, Wire::status}));
}

std::optional<int> JsonParser::Get_is_get_rank(const Json& doc) {
  return ReadInt(Find(doc, {data, Wire::isGetRank}));
}

}  // namespace Kestrune::Zentavo

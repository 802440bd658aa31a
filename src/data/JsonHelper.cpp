/*
 * Keeps the progress document in memory and mirrors it to its file. InitData must run first, since
 * it fills the document the other methods work on; it accepts the file, starts a fresh document or
 * hands over to Mend. The changing methods then edit the document and end in Write, which does
 * nothing while inMemoryOnly is set. IsProgressDocument guards both ways in, the file and
 * SetStagesInfo, so later reads can index the records without checks.
 */
#include "data/JsonHelper.h"

#include <algorithm>

#include "data/ConfigText.h"
#include "data/DateTimeHelper.h"
#include "data/PlayerDataKey.h"
#include "data/PlayerProfile.h"
#include "platform/DataFolder.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/RunStorage.h"

namespace Kestrune::Zentavo {

using Platform::Json;

namespace {

// Must match the number of values that Record builds; otherwise the next start would take its own
// file for a damaged one.
constexpr size_t kRecordSize = 5;

struct State {
  std::string path = Platform::DataFolder::Get().Path() + "PlayerLocalData.json";
  Json jsonData;
  // The file may still hold progress this run could not read: it is never written over.
  bool inMemoryOnly = false;
};

State& Current() {
  return Platform::RunStorage::Get<State>();
}

// A root object whose "stagesInfo" holds at least one record of five integers.
bool IsProgressDocument(const Json& document) {
  if (!document.is_object() || !document.contains(JsonHelper::stagesInfo)) return false;
  const Json& records = document[JsonHelper::stagesInfo];
  if (!records.is_array() || records.empty()) return false;
  // One bad record rejects the whole document, because readers index a record's slots directly.
  return std::all_of(records.begin(), records.end(), [](const Json& record) {
    return record.is_array() && record.size() == kRecordSize &&
           std::all_of(record.begin(), record.end(),
                       [](const Json& value) { return value.is_number_integer(); });
  });
}

int TimeStamp(const Platform::DateTime& time) {
  return static_cast<int>(DateTimeHelper::DateTimeToTimeStamp(time));
}

}  // namespace

const std::string& JsonHelper::path() {
  return Current().path;
}

Json JsonHelper::Record(int position, int stars, int timeStamp) {
  return Json::array({position, stars, 0, 0, timeStamp});
}

void JsonHelper::InitData() {
  State& state = Current();
  state.inMemoryOnly = false;
  const std::optional<std::string> text = Platform::DataFolder::Get().Read(state.path);
  if (!text || text->empty()) {
    // A missing, an empty and an unreadable file all start from this single record. Only the
    // unreadable one, which exists but gave no text, also turns writing off.
    state.jsonData = Json{{stagesInfo, Json::array({Record(0, 0, FreshTimeStamp)})}};
    // An unreadable file may still hold the progress: this run plays on a fresh copy in memory only.
    state.inMemoryOnly = !text && Platform::DataFolder::Get().Exists(state.path);
    if (state.inMemoryOnly) {
      Platform::Log::Write("The progress file " + state.path +
                           " cannot be read; it is kept as it is and this run plays in memory only");
    }
    Write();
    return;
  }
  // With exceptions off, malformed text gives a discarded value. That is not an object, so the
  // check below sends it to Mend.
  Json document = Json::parse(*text, nullptr, false);
  if (!IsProgressDocument(document)) {
    Mend(*text);
    return;
  }
  state.jsonData = std::move(document);
}

void JsonHelper::Mend(const std::string& damagedText) {
  State& state = Current();
  // A missing key reads as 0 and is raised to 1, so at least one record is built. A stored 37
  // gives positions 0 to 36.
  const int levels =
      std::clamp(PlayerProfile::GetIntByKey(PlayerDataKey::totalLevelNum), 1, ConfigText::AllLevelNum());
  Json records = Json::array();
  for (int k = 0; k < levels; ++k) records.push_back(Record(k, 0, FreshTimeStamp));
  state.jsonData = Json{{stagesInfo, std::move(records)}};
  const std::string aside =
      state.path + ".damaged-" + std::to_string(Platform::DeviceClock::Get().NowUnixSeconds());
  // The copy has to succeed before Write replaces the original; if it fails, the damaged file
  // stays the only copy and must not be overwritten.
  if (!Platform::DataFolder::Get().Write(aside, damagedText)) {
    Platform::Log::Write(
        "The progress file cannot be read and cannot be copied aside; it is kept as it is and " +
        std::to_string(levels) + " levels are open without stars for this run");
    state.inMemoryOnly = true;
    return;
  }
  Write();
  Platform::Log::Write("The progress file cannot be read; " + std::to_string(levels) +
                       " levels are open again without stars and the damaged file is kept as " + aside);
}

std::vector<int> JsonHelper::GetStarArray() {
  std::vector<int> stars;
  for (const Json& record : GetStagesInfo()) stars.push_back(record[1].get<int>());
  return stars;
}

void JsonHelper::UpdateStarArray(bool isChange, bool isAdd, int index, int num, int deltaNum,
                                 Platform::DateTime nowTime) {
  Json& records = Current().jsonData[stagesInfo];
  // Level n sits at index n - 1, so an index equal to the size is already a level that is not
  // open.
  if (index < 0 || static_cast<size_t>(index) >= records.size()) {
    Platform::Log::Write("UpdateStarArray: level " + std::to_string(index + 1) + " has no record");
    return;
  }
  const int time = TimeStamp(nowTime);
  // The stored stars are not compared with `num`; whether the new value is better is the caller's
  // decision.
  if (isChange) records[index][1] = num;
  // With 1000 levels, index 998 still opens position 999 and index 999 opens nothing. The record
  // is appended, so its position matches its slot only when `index` is the last record.
  if (isAdd && index + 1 < ConfigText::AllLevelNum()) records.push_back(Record(index + 1, 0, time));
  records[index][3] = deltaNum;
  records[index][4] = time;
  Write();
}

const Json& JsonHelper::GetStagesInfo() {
  return Current().jsonData[stagesInfo];
}

void JsonHelper::SetStagesInfo(Json array) {
  // Wrapped in a root object so that the same check as for the file applies before the live
  // document is touched.
  Json document{{stagesInfo, std::move(array)}};
  // Records from outside that are not whole would break every later read; the device keeps its own.
  if (!IsProgressDocument(document)) {
    Platform::Log::Write(
        "SetStagesInfo: the records are not stage records; the progress on this device is kept");
    return;
  }
  Current().jsonData = std::move(document);
  Write();
}

void JsonHelper::Write() {
  // In this mode changes, a restore included, last only until the process ends.
  if (Current().inMemoryOnly) return;
  // Compact output; invalid UTF-8 is replaced rather than raising an exception.
  const std::string text = Current().jsonData.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (!Platform::DataFolder::Get().Write(Current().path, text)) {
    Platform::Log::Write("The progress file " + Current().path + " could not be written");
  }
}

}  // namespace Kestrune::Zentavo

#include "game/GameDataManager.h"

#include "data/ConfigText.h"
#include "platform/JsonInput.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// Mends a stored list of best results in place: entries past the last level are cut off and
// entries that are no move count read as 0, each kind of damage in one log line. True when the
// list changed.
bool Mend(Json& list, const JsonInput& input) {
  bool mended = false;
  // Levels beyond the last that can be played hold no result; a list padded past them is cut back.
  const auto levels = static_cast<size_t>(ConfigText::AllLevelNum());
  if (list.size() > levels) {
    std::string line = input.Source();
    line += ": holds " + std::to_string(list.size()) + " entries; those after the ";
    line += std::to_string(levels) + " levels are dropped";
    Log::Write(line);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(levels), list.end());
    mended = true;
  }
  size_t damaged = 0;
  std::optional<size_t> first;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::optional<int32_t> moves = JsonInput::PlainInteger(list[i]);
    if (moves && *moves >= 0) continue;
    list[i] = 0;
    ++damaged;
    if (!first) first = i;
  }
  if (damaged > 0) {
    std::string what = std::to_string(damaged);
    what += damaged == 1 ? " entry" : " entries";
    what += " (the first is entry " + std::to_string(*first) + ")";
    input.Reject(what, "a move count from 0");
    mended = true;
  }
  if (list.empty()) {
    list.push_back(0);
    mended = true;
  }
  return mended;
}

}  // namespace

void GameDataManager::InitMoveData() {
  Preferences& prefs = Preferences::Get();
  if (!prefs.HasKey(moveDataKey)) {
    moveJD = Json::array({0});
    UpdateMoveData();
  }
  const std::string text = prefs.GetString(moveDataKey);
  const JsonInput input("Preference moveDataKey");
  std::string error;
  std::optional<Json> stored = JsonInput::Parse(text, error);
  if (stored && !stored->is_array()) error = "is not a list";
  if (!error.empty()) {
    // The damaged value is kept beside the store, so that the next start is clean and nothing is lost.
    prefs.SetString(moveDataSetAsideKey, text);
    std::string line = input.Source();
    line += ": " + error + "; the best results start over and the old value is kept under ";
    line += moveDataSetAsideKey;
    Log::Write(line);
    moveJD = Json::array({0});
    UpdateMoveData();
    return;
  }
  moveJD = std::move(*stored);
  if (Mend(moveJD, input)) UpdateMoveData();
}

void GameDataManager::IsOutList(int key) {
  while (static_cast<int>(moveJD.size()) - 1 < key) moveJD.push_back(0);
  UpdateMoveData();
}

int GameDataManager::GetMoveData(int key) {
  if (key < 0) return 0;
  IsOutList(key);
  const Json& entry = moveJD[static_cast<size_t>(key)];
  return entry.is_number_integer() ? entry.get<int>() : 0;
}

void GameDataManager::SetMoveData(int key, int value) {
  if (key < 0) return;
  const int best = GetMoveData(key);
  if (best == 0 || best > value) {
    moveJD[static_cast<size_t>(key)] = value;
    UpdateMoveData();
  }
}

void GameDataManager::UpdateMoveData() {
  Preferences::Get().SetString(moveDataKey, moveJD.dump());
}

}  // namespace Kestrune::Zentavo

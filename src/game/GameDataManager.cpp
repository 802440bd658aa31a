#include "game/GameDataManager.h"

#include "platform/Log.h"
#include "platform/Preferences.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void GameDataManager::InitMoveData() {
  Preferences& prefs = Preferences::Get();
  if (!prefs.HasKey(moveDataKey)) {
    moveJD = Json::array({0});
    UpdateMoveData();
  }
  const Json stored = Json::parse(prefs.GetString(moveDataKey), nullptr, false);
  if (stored.is_array()) {
    moveJD = stored;
  } else {
    Log::Write(std::string(moveDataKey) + " does not hold a list of best results; they start over");
    moveJD = Json::array({0});
  }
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

void GameDataManager::UpdateMoveData() { Preferences::Get().SetString(moveDataKey, moveJD.dump()); }

}  // namespace Kestrune::Zentavo

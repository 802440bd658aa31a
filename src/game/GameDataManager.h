#pragma once

#include "platform/Json.h"
#include "shell/SceneSingleton.h"

namespace Kestrune::Zentavo {

// The best move count of every level, kept in the preferences under "moveDataKey" as a compact
// JSON array (entry i for catalogue level i, 0 while unsolved). The array only grows.
class GameDataManager : public SceneSingleton<GameDataManager> {
 public:
  static constexpr const char* moveDataKey = "moveDataKey";
  // Where a stored value that is no list of best results is set aside.
  static constexpr const char* moveDataSetAsideKey = "moveDataKeyDamaged";

  // The best of level `key` (0 when none), growing the array to hold it.
  int GetMoveData(int key);
  // Records `value` as the best of level `key` when there is none yet or it is better.
  void SetMoveData(int key, int value);
  // Grows the array with zeros so that index `key` exists, then saves it.
  void IsOutList(int key);
  void UpdateMoveData();

 protected:
  void SingletonAwake() override { InitMoveData(); }

 private:
  void InitMoveData();

  Platform::Json moveJD = Platform::Json::array();
};

}  // namespace Kestrune::Zentavo

#pragma once

namespace Kestrune::Zentavo {

// The preference keys of the player profile; each key is the name of the MainUI field it stores.
struct PlayerDataKey {
  static constexpr const char* playerName = "playerName";
  static constexpr const char* isChangedName = "isChangedName";
  static constexpr const char* totalCoinNum = "totalCoinNum";
  static constexpr const char* totalStarNum = "totalStarNum";
  static constexpr const char* totalLevelNum = "totalLevelNum";
  static constexpr const char* totalSolveNum = "totalSolveNum";
  static constexpr const char* isDailyReward = "isDailyReward";
  static constexpr const char* todayNum = "todayNum";
  static constexpr const char* dailyDateTime = "dailyDateTime";
  static constexpr const char* rouletteNum = "rouletteNum";
  static constexpr const char* rouletteDateTime = "rouletteDateTime";
  static constexpr const char* boxStarNum = "boxStarNum";
  static constexpr const char* boxLevelNum = "boxLevelNum";
  static constexpr const char* isRankReward = "isRankReward";
  static constexpr const char* coinFreeNum = "coinFreeNum";
  static constexpr const char* coinDateTime = "coinDateTime";
  static constexpr const char* isMusicOn = "isMusicOn";
  static constexpr const char* isSoundOn = "isSoundOn";
  static constexpr const char* loginDateTime = "loginDateTime";
  static constexpr const char* lastRankStartTime = "lastRankStartTime";
  static constexpr const char* isRankJoin = "isRankJoin";
  static constexpr const char* taskValue = "taskValue";
  static constexpr const char* isTaskReward = "isTaskReward";
  static constexpr const char* signTime = "signTime";
  static constexpr const char* uuid = "uuid";
  static constexpr const char* isFirstStarBox = "isFirstStarBox";
  static constexpr const char* task01Key = "task01Key";
  static constexpr const char* task01Value = "task01Value";
  static constexpr const char* isComment = "isComment";
  static constexpr const char* isFirstLogin = "isFirstLogin";
  static constexpr const char* listFirstChildIndex = "listFirstChildIndex";
  static constexpr const char* newPlayerDate = "newPlayerDate";
  static constexpr const char* wonLevelPending = "wonLevelPending";
  // Not a profile field: the chests whose opening began and whose prize is not paid yet (bit 1 the
  // level chest, bit 2 the star chest), so that a prize is not lost to a quit in the open-chest scene.
  static constexpr const char* pendingChests = "pendingChests";
  // Not a profile field: the installation identifier that the start-up keeps.
  static constexpr const char* guid = "guid";
};

}  // namespace Kestrune::Zentavo

#pragma once

#include <functional>
#include <span>
#include <string>
#include <variant>

namespace Kestrune::Zentavo {

// The stored counters and flags of one player. Every field is kept in the preferences under its own
// name (PlayerDataKey), and the table below is the only place that pairs a field with its key.
struct PlayerProfile {
  // Which load reads a field back: the game server keeps a copy of the mirrored ones, the local ones
  // only this device has, and the first-start ones are written once and read elsewhere.
  enum class Group { Mirrored, Local, FirstStart };

  // One stored field: its key, where it lives in the profile and which load reads it.
  struct Field {
    const char* key;
    std::variant<int PlayerProfile::*, bool PlayerProfile::*, std::string PlayerProfile::*> member;
    Group group;
  };
  // Every stored field, in the order a new player is written.
  static std::span<const Field> Fields();

  // Reading the store: 0, "" or false for a missing key; a flag is true only when it holds 1.
  static int GetIntByKey(const char* key);
  static std::string GetStringByKey(const char* key);
  static bool GetBoolByKey(const char* key);

  // Reads the fields of `group` from the preferences by the rules above.
  void Load(Group group);
  // Writes every field in one transaction, so that a start killed part-way leaves all or nothing.
  void SaveAll() const;
  // The one way to change stored fields: `edit` sets them on this profile, and every field it changed
  // is written under its key in one transaction. A pay-out and its "used" mark go in one call, so
  // that a kill at any moment leaves both or neither.
  void Change(const std::function<void(PlayerProfile&)>& edit);

  std::string playerName;
  bool isChangedName = false;
  int totalCoinNum = 0;
  int totalStarNum = 0;
  int totalLevelNum = 0;
  int totalSolveNum = 0;
  bool isDailyReward = false;
  int todayNum = 0;
  std::string dailyDateTime;
  int rouletteNum = 0;
  std::string rouletteDateTime;
  int boxStarNum = 0;
  int boxLevelNum = 0;
  bool isRankReward = false;
  int coinFreeNum = 0;
  std::string coinDateTime;
  bool isMusicOn = false;
  bool isSoundOn = false;
  std::string loginDateTime;
  bool isRankJoin = false;
  int taskValue = 0;
  bool isTaskReward = false;
  int signTime = 0;
  int uuid = 0;
  bool isFirstStarBox = false;
  int task01Key = 0;
  int task01Value = 0;
  bool isComment = false;
  bool isFirstLogin = false;
  int listFirstChildIndex = 0;
  int newPlayerDate = 0;
  // A won level whose coins are paid but whose record may not be in the progress file yet:
  // level * 4 + stars, 0 when there is none.
  int wonLevelPending = 0;
};

}  // namespace Kestrune::Zentavo

#include <algorithm>
#include <limits>

#include "board/LevelReader.h"
#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;
using Key = PlayerDataKey;

namespace {

void Store(const char* key, int value) { Preferences::Get().SetInt(key, value); }
void Store(const char* key, bool value) { Preferences::Get().SetInt(key, value ? 1 : 0); }
void Store(const char* key, const std::string& value) { Preferences::Get().SetString(key, value); }

int LocalMidnightToday() {
  return static_cast<int>(DateTime::NowLocal().DatePart().unixSeconds);
}

// A stored counter within its valid range: a value outside it is clamped, logged and stored back, so
// that a damaged store neither opens a level that does not exist nor grows other stores to match.
int ClampedByKey(const char* key, int low, int high) {
  const int stored = Preferences::Get().GetInt(key, 0);
  const int value = std::clamp(stored, low, high);
  if (value != stored) {
    Log::Write(std::string("Preference ") + key + " holds " + std::to_string(stored) + ", outside " +
               std::to_string(low) + " to " + std::to_string(high) + "; it is read as " +
               std::to_string(value));
    Store(key, value);
  }
  return value;
}

}  // namespace

int MainUI::GetIntByKey(const char* key) { return Preferences::Get().GetInt(key, 0); }

std::string MainUI::GetStringByKey(const char* key) { return Preferences::Get().GetString(key, ""); }

bool MainUI::GetBoolByKey(const char* key) {
  return Preferences::Get().HasKey(key) && Preferences::Get().GetInt(key, 0) == 1;
}

std::string MainUI::GenerateName() {
  static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name;
  for (int i = 0; i < 6; ++i) name += kCharacters[Random::Range(0, 62)];
  return name;
}

void MainUI::InitNewPlayer() {
  uuid = 0;
  Store(Key::uuid, uuid);
  isUpdate = false;
  playerName = GenerateName();
  Store(Key::playerName, playerName);
  isChangedName = false;
  Store(Key::isChangedName, isChangedName);

  totalCoinNum = 0;
  Store(Key::totalCoinNum, totalCoinNum);
  totalLevelNum = 1;
  Store(Key::totalLevelNum, totalLevelNum);
  totalSolveNum = 3;
  Store(Key::totalSolveNum, totalSolveNum);
  todayNum = 1;
  Store(Key::todayNum, todayNum);
  signTime = 0;
  Store(Key::signTime, signTime);
  boxLevelNum = ConfigText::BoxIntervalLevelNum();
  Store(Key::boxLevelNum, boxLevelNum);
  totalStarNum = 0;
  Store(Key::totalStarNum, totalStarNum);
  isRankReward = true;
  Store(Key::isRankReward, isRankReward);

  isOnlyGold = false;
  rankMyRank = 0;

  rouletteNum = ConfigText::RouletteNum();
  Store(Key::rouletteNum, rouletteNum);
  rouletteDateTime.clear();
  Store(Key::rouletteDateTime, rouletteDateTime);
  coinFreeNum = ConfigText::CoinFreeNum();
  Store(Key::coinFreeNum, coinFreeNum);
  coinDateTime.clear();
  Store(Key::coinDateTime, coinDateTime);

  isMusicOn = true;
  Store(Key::isMusicOn, isMusicOn);
  isSoundOn = true;
  Store(Key::isSoundOn, isSoundOn);
  isRankJoin = false;
  Store(Key::isRankJoin, isRankJoin);
  taskValue = 0;
  Store(Key::taskValue, taskValue);
  isTaskReward = false;
  Store(Key::isTaskReward, isTaskReward);
  isDailyReward = false;
  Store(Key::isDailyReward, isDailyReward);
  dailyDateTime.clear();
  Store(Key::dailyDateTime, dailyDateTime);

  loginDateTime = GetServerDateTime().DatePart().ToText();
  Store(Key::loginDateTime, loginDateTime);

  boxStarNum = 0;
  Store(Key::boxStarNum, boxStarNum);
  isFirstStarBox = true;
  Store(Key::isFirstStarBox, isFirstStarBox);
  isComment = false;
  Store(Key::isComment, isComment);
  isFirstLogin = true;
  Store(Key::isFirstLogin, isFirstLogin);
  listFirstChildIndex = 0;
  Store(Key::listFirstChildIndex, listFirstChildIndex);

  newPlayerDate = LocalMidnightToday();
  Store(Key::newPlayerDate, newPlayerDate);
  task01Key = 1;
  Store(Key::task01Key, task01Key);
  task01Value = 0;
  Store(Key::task01Value, task01Value);
  Log::Write("我是新用户！");
}

void MainUI::InitOldPlayerLocal() {
  uuid = GetIntByKey(Key::uuid);
  isUpdate = false;
  playerName = GetStringByKey(Key::playerName);
  isChangedName = GetBoolByKey(Key::isChangedName);
  totalCoinNum = ClampedByKey(Key::totalCoinNum, 0, std::numeric_limits<int>::max());
  totalLevelNum = ClampedByKey(Key::totalLevelNum, 1,
                               std::max(1, std::min(ConfigText::AllLevelNum(), LevelReader::LevelCount())));
  totalSolveNum = ClampedByKey(Key::totalSolveNum, 0, std::numeric_limits<int>::max());
  todayNum = GetIntByKey(Key::todayNum);
  signTime = GetIntByKey(Key::signTime);
  boxLevelNum = GetIntByKey(Key::boxLevelNum);
  totalStarNum = GetIntByKey(Key::totalStarNum);
  isRankReward = GetBoolByKey(Key::isRankReward);
  isOnlyGold = false;
  rankMyRank = 0;
}

void MainUI::InitOldPlayer() {
  rouletteNum = GetIntByKey(Key::rouletteNum);
  rouletteDateTime = GetStringByKey(Key::rouletteDateTime);
  coinFreeNum = GetIntByKey(Key::coinFreeNum);
  coinDateTime = GetStringByKey(Key::coinDateTime);
  isMusicOn = GetBoolByKey(Key::isMusicOn);
  isSoundOn = GetBoolByKey(Key::isSoundOn);
  isRankJoin = GetBoolByKey(Key::isRankJoin);
  taskValue = GetIntByKey(Key::taskValue);
  isTaskReward = GetBoolByKey(Key::isTaskReward);
  isDailyReward = GetBoolByKey(Key::isDailyReward);
  dailyDateTime = GetStringByKey(Key::dailyDateTime);
  loginDateTime = GetStringByKey(Key::loginDateTime);
  boxStarNum = GetIntByKey(Key::boxStarNum);
  isFirstStarBox = GetBoolByKey(Key::isFirstStarBox);
  isComment = GetBoolByKey(Key::isComment);
  isFirstLogin = false;
  Store(Key::isFirstLogin, isFirstLogin);
  listFirstChildIndex = GetIntByKey(Key::listFirstChildIndex);
  task01Key = GetIntByKey(Key::task01Key);
  task01Value = GetIntByKey(Key::task01Value);
}

bool MainUI::IsRegisteredUser() {
  const int today = LocalMidnightToday();
  if (!Preferences::Get().HasKey(Key::newPlayerDate)) return false;
  newPlayerDate = GetIntByKey(Key::newPlayerDate);
  Log::Write(std::to_string(today) + " --- " + std::to_string(newPlayerDate));
  if (today != newPlayerDate) return false;
  Log::Write("--- 哈哈哈，我是被统计的新用户 ----");
  return true;
}

}  // namespace Kestrune::Zentavo

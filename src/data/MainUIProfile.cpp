#include <algorithm>
#include <limits>

#include "board/LevelReader.h"
#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

int LocalMidnightToday() {
  return static_cast<int>(DateTime::NowLocal().DatePart().unixSeconds);
}

// A stored counter within its valid range: a value outside it is clamped, logged and stored back, so
// that a damaged store neither opens a level that does not exist nor grows other stores to match.
int Clamped(const char* key, int stored, int low, int high) {
  // std::clamp requires low <= high, which callers must ensure. With a range of 1 to 300, a stored
  // 500 becomes 300 and a stored -4 becomes 1.
  const int value = std::clamp(stored, low, high);
  if (value != stored) {
    Log::Write(std::string("Preference ") + key + " holds " + std::to_string(stored) + ", outside " +
               std::to_string(low) + " to " + std::to_string(high) + "; it is read as " +
               std::to_string(value));
    Preferences::Get().SetInt(key, value);
  }
  return value;
}

// Six letters and digits, each drawn at random.
std::string GenerateName() {
  static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name;
  for (int i = 0; i < 6; ++i) name += kCharacters[Random::Range(0, 62)];
  return name;
}

}  // namespace

void MainUI::InitNewPlayer() {
  uuid = 0;
  isUpdate = false;
  playerName = GenerateName();
  isChangedName = false;
  totalCoinNum = 0;
  totalLevelNum = 1;
  totalSolveNum = 3;
  todayNum = 1;
  signTime = 0;
  boxLevelNum = ConfigText::BoxIntervalLevelNum();
  totalStarNum = 0;
  isRankReward = true;
  isOnlyGold = false;
  rankMyRank = 0;
  rouletteNum = ConfigText::RouletteNum();
  rouletteDateTime.clear();
  coinFreeNum = ConfigText::CoinFreeNum();
  coinDateTime.clear();
  isMusicOn = true;
  isSoundOn = true;
  isRankJoin = false;
  taskValue = 0;
  isTaskReward = false;
  isDailyReward = false;
  dailyDateTime.clear();
  loginDateTime = clock->GetServerDateTime().DatePart().ToText();
  boxStarNum = 0;
  isFirstStarBox = true;
  isComment = false;
  isFirstLogin = true;
  listFirstChildIndex = 0;
  newPlayerDate = LocalMidnightToday();
  task01Key = 1;
  task01Value = 0;
  // One transaction: a start killed part-way must not leave a stored level without the rest.
  SaveAll();
  Log::Write("我是新用户！");
}

void MainUI::InitOldPlayerLocal() {
  Load(Group::Mirrored);
  isUpdate = false;
  totalCoinNum = Clamped(PlayerDataKey::totalCoinNum, totalCoinNum, 0, std::numeric_limits<int>::max());
  // The outer max keeps the upper bound at 1 or more even when the configuration or the level data
  // reports no levels.
  totalLevelNum = Clamped(PlayerDataKey::totalLevelNum, totalLevelNum, 1,
                          std::max(1, std::min(ConfigText::AllLevelNum(), LevelReader::LevelCount())));
  totalSolveNum = Clamped(PlayerDataKey::totalSolveNum, totalSolveNum, 0, std::numeric_limits<int>::max());
  isOnlyGold = false;
  rankMyRank = 0;
}

// Load(Group::Local) skips the first-start fields, so isFirstLogin is set and stored here by hand.
void MainUI::InitOldPlayer() {
  Load(Group::Local);
  isFirstLogin = false;
  Preferences::Get().SetInt(PlayerDataKey::isFirstLogin, 0);
}

// True only on the local calendar day on which the profile was created, since both sides are local
// midnights.
bool MainUI::IsRegisteredUser() {
  const int today = LocalMidnightToday();
  if (!Preferences::Get().HasKey(PlayerDataKey::newPlayerDate)) return false;
  newPlayerDate = GetIntByKey(PlayerDataKey::newPlayerDate);
  Log::Write(std::to_string(today) + " --- " + std::to_string(newPlayerDate));
  if (today != newPlayerDate) return false;
  Log::Write("--- 哈哈哈，我是被统计的新用户 ----");
  return true;
}

}  // namespace Kestrune::Zentavo

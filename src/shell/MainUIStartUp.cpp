#include <algorithm>
#include <string>

#include "data/ConfigText.h"
#include "data/JsonHelper.h"
#include "data/LocalFiles.h"
#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "net/StartUpRequests.h"
#include "platform/DataFolder.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/UiPackage.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
#include "shell/LanguageReader.h"
#include "shell/Loading.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// 32 hexadecimal digits in groups of 8-4-4-4-12.
std::string NewGuid() {
  std::string guid;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) guid += '-';
    guid += "0123456789abcdef"[Random::Range(0, 16)];
  }
  return guid;
}

}  // namespace

void MainUI::BeginStartUp(int level) {
  UiPackage::AddPackage(packageName);
  loadingPage = Loading::ShowLoadingPage();
  CreateLocalFiles();
  if (Preferences::Get().HasKey(PlayerDataKey::guid)) {
    guid = GetStringByKey(PlayerDataKey::guid);
  } else {
    guid = NewGuid();
    Preferences::Get().SetString(PlayerDataKey::guid, guid);
  }
  startLevel = level;
  StartSequence(RunStartUp());
}

Sequence MainUI::RunStartUp() {
  co_await InitAppData();

  std::string answer;
  co_await StartUpRequests::GetConfig(answer);
  ChooseConfig(answer, localFiles->initAppPath);
  InitConfig();
  JsonHelper::InitData();
  isUpdate = false;
  isOnlyGold = false;

  if (GetIntByKey(PlayerDataKey::totalLevelNum) != 0) {
    co_await StartUpRequests::UploadData(ReadySendData(), answer);
    if (!SyncData(JsonParser::Parse(answer))) {
      InitOldPlayerLocal();
      Log::Write("Returning player " + playerName + ", loaded from the preferences");
    }
    InitOldPlayer();
  } else {
    co_await StartUpRequests::UploadData(" ", answer);
    const Json uploadDataJson = JsonParser::Parse(answer);
    // The server answers a blank body with the player it holds for this device, or with no data.
    const Json* data = Protocol::SuccessData(uploadDataJson);
    if (data == nullptr || data->empty()) {
      InitNewPlayer();
    } else {
      RestorePlayer(uploadDataJson);
    }
  }

  isUpdate = true;
  isOnlyGold = true;
  InitOther();
  // After the day-start update, which knows the ranking period the stars count for.
  const bool rebuilt = Preferences::Get().FoundDamaged() && RebuildFromProgress();
  ShowFirstScreen();
  if (rebuilt) ShowTipsWin(LanguageReader::GetText("Home", "home10"), true);
  co_await NextFrame{};
  if (!isDailyReward && !isFirstLogin) ShowDailyWin();
}

bool MainUI::RestorePlayer(const Json& answer) {
  // The server keeps no copy of what only a device has (the sound switches, the day's spins and
  // offers, the guides seen): a restored installation starts those as a new player does, then takes
  // the server's copy of the rest, all in one transaction, so that a kill leaves no new player
  // behind to be uploaded over the copy. An unreadable copy leaves the new player as it is.
  bool restored = false;
  Preferences::Get().WriteTogether([&] {
    InitNewPlayer();
    restored = SyncData(answer);
    if (!restored) return;
    // A player who comes back is in no first run and no new user of today, and the daily calendar
    // goes on from the last claim the server knows.
    Change([](PlayerProfile& p) {
      p.isFirstLogin = false;
      p.newPlayerDate = 0;
      if (p.signTime > 0) p.dailyDateTime = DateTime::FromUnixLocal(p.signTime).DatePart().ToText();
    });
  });
  return restored;
}

bool MainUI::RebuildFromProgress() {
  const Json& records = JsonHelper::GetStagesInfo();
  const int levels = std::min(static_cast<int>(records.size()), ConfigText::AllLevelNum());
  // The ranking counts the stars won in its period: each record keeps the stars its last win added
  // and when, which gives back at least those of this period.
  int starSum = 0;
  for (const Json& record : records) {
    if (record[4].get<int>() >= clock->rankStartTime) starSum += record[3].get<int>();
  }
  if (levels <= totalLevelNum && starSum <= totalStarNum) return false;
  Change([&](PlayerProfile& p) {
    p.totalLevelNum = std::max(p.totalLevelNum, levels);
    p.totalStarNum = std::max(p.totalStarNum, starSum);
  });
  Log::Write("The preferences store was damaged; the progress file gave back " + std::to_string(levels) +
             " open levels and " + std::to_string(starSum) + " stars of this ranking period");
  return true;
}

// The main page takes the loading page's place; a level asked for on the command line opens over it.
void MainUI::ShowFirstScreen() {
  BuildMainPage();
  FinishPendingWin();
  if (startLevel > 0) StartGame(startLevel);
}

}  // namespace Kestrune::Zentavo

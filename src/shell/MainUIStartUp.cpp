#include "data/JsonHelper.h"
#include "data/LocalFiles.h"
#include "data/PlayerDataKey.h"
#include "net/WebRequestHelper.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/UiPackage.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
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
  runsStartUp = true;
}

void MainUI::Start() {
  if (runsStartUp) StartSequence(RunStartUp());
}

Sequence MainUI::RunStartUp() {
  co_await InitAppData();

  std::string answer;
  co_await WebRequestHelper::GetConfig(answer);
  ChooseConfig(answer, localFiles->initAppPath);
  InitConfig();
  JsonHelper::InitData();
  isUpdate = false;
  isOnlyGold = false;

  if (GetIntByKey(PlayerDataKey::totalLevelNum) != 0) {
    co_await WebRequestHelper::UploadData(ReadySendData(), answer);
    if (!SyncData(JsonParser::Parse(answer))) {
      InitOldPlayerLocal();
      Log::Write("Returning player " + playerName + ", loaded from the preferences");
    }
    InitOldPlayer();
  } else {
    co_await WebRequestHelper::UploadData(" ", answer);
    const Json uploadDataJson = JsonParser::Parse(answer);
    // The server answers a blank body with the player it holds for this device, or with no data.
    const Json* data = Protocol::SuccessData(uploadDataJson);
    if (data == nullptr || data->empty()) {
      InitNewPlayer();
    } else {
      // The server keeps no copy of what only a device has (the sound switches, the day's spins and
      // offers, the guides seen): a restored installation starts those as a new player does, then
      // takes the server's copy of the rest. An unreadable copy leaves the new player as it is.
      InitNewPlayer();
      SyncData(uploadDataJson);
    }
  }

  isUpdate = true;
  isOnlyGold = true;
  InitOther();
  ShowFirstScreen();
  co_await NextFrame{};
  if (!isDailyReward && !isFirstLogin) ShowDailyWin();
}

// The main page takes the loading page's place; a level asked for on the command line opens over it.
void MainUI::ShowFirstScreen() {
  BuildMainPage();
  if (startLevel > 0) StartGame(startLevel);
}

}  // namespace Kestrune::Zentavo

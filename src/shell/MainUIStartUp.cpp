#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "net/WebRequestHelper.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/UiPackage.h"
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

// An answer text as a document; anything that is not a JSON object counts as no answer.
Json ParseAnswer(std::string_view text) {
  Json document = Json::parse(text, nullptr, false);
  return document.is_object() ? document : Json();
}

// The "code" member as text: 500 and "500" read alike.
std::string CodeText(const Json& answer) {
  if (!answer.contains("code")) return "";
  const Json& code = answer["code"];
  return code.is_string() ? code.get<std::string>() : code.dump();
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

  co_await WebRequestHelper::GetConfig();
  getConfigJson = ParseAnswer(WebRequestHelper::GetConfigText);
  if (getConfigJson.is_null() || CodeText(getConfigJson) == "500") {
    isNetWork = false;
    getConfigJson = ParseAnswer(DataFolder::Get().Read(initAppPath).value_or(""));
    if (getConfigJson.is_null()) Log::Write("No configuration could be read from " + initAppPath);
  } else {
    isNetWork = true;
    DataFolder::Get().Write(initAppPath, getConfigJson.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  InitConfig();
  JsonHelper::InitData();
  isUpdate = false;
  isOnlyGold = false;

  if (GetIntByKey(PlayerDataKey::totalLevelNum) != 0) {
    co_await WebRequestHelper::UploadData(ReadySendData());
    uploadDataJson = ParseAnswer(WebRequestHelper::UploadDataText);
    if (CodeText(uploadDataJson) == "200") {
      SyncData(uploadDataJson);
    } else {
      InitOldPlayerLocal();
      Log::Write("Returning player " + playerName + ", loaded from the preferences");
    }
    InitOldPlayer();
  } else {
    co_await WebRequestHelper::UploadData(" ");
    uploadDataJson = ParseAnswer(WebRequestHelper::UploadDataText);
    // The server answers a blank body with the player it holds for this device, or with no data.
    if (uploadDataJson.is_null() || CodeText(uploadDataJson) == "500" || !uploadDataJson.contains("data") ||
        uploadDataJson["data"].size() < 1) {
      InitNewPlayer();
    } else {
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

// Until the main page exists, the start-up opens a level in its place: the one asked for, or the
// newest unlocked one.
void MainUI::ShowFirstScreen() {
  if (loadingPage != nullptr) loadingPage->Dispose();
  loadingPage = nullptr;
  if (startLevel > 0) {
    StartGame(startLevel);
  } else {
    StartNewestLevelWithoutMainPage();
  }
}

}  // namespace Kestrune::Zentavo

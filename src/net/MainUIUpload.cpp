#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using Key = PlayerDataKey;

// The values come from the store rather than the fields, so that a name chosen and stored elsewhere
// is the one sent.
std::string MainUI::ReadySendData() {
  Platform::Json record;
  record["uuid"] = GetIntByKey(Key::uuid);
  record["stagesInfoStatus"] = isUpdate ? "update" : "insert";
  record["name"] = GetStringByKey(Key::playerName);
  record["rename"] = GetIntByKey(Key::isChangedName);
  record["coin"] = GetIntByKey(Key::totalCoinNum);
  record["stage"] = GetIntByKey(Key::totalLevelNum);
  record["items"] = Platform::Json::array({GetIntByKey(Key::totalSolveNum), 0, 0});
  record["signDay"] = GetIntByKey(Key::todayNum);
  record["signTime"] = GetIntByKey(Key::signTime);
  record["levelReward"] = GetIntByKey(Key::boxLevelNum);
  record["starReward"] = GetIntByKey(Key::totalStarNum);
  record["starSchedule"] = 0;
  record["is_get_rank"] = GetIntByKey(Key::isRankReward) == 0 ? 1 : 0;
  record["background"] = 0;
  record["backgourndList"] = Platform::Json::array({0});
  record["onlyGold"] = isOnlyGold;
  record["stagesInfo"] = JsonHelper::GetStagesInfo();
  return record.dump(-1, ' ', false, Platform::Json::error_handler_t::replace);
}

// Restoring a player from the server's copy comes with the upload and restore work; until then a
// start that the server answered keeps the local player.
void MainUI::SyncData(const Platform::Json&) {
  Platform::Log::Write("SyncData: restoring a player from the server is not supported yet; nothing was restored");
}

}  // namespace Kestrune::Zentavo

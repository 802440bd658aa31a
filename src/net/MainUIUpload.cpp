/*
 * Exchanges the player's record with the server in both directions. ReadySendData builds the
 * upload text, and UploadAfterLevel sends it and takes the rank, the ranking data and the server
 * time from the answer. SyncData goes the other way: it reads a server copy completely, then puts
 * it into the fields and the preferences. Both directions use the same member names and encodings,
 * so a change to one side needs the matching change in the other.
 */
#include <optional>

#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "net/JsonParser.h"
#include "net/WebRequestHelper.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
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
  // Only the first item carries a value, and ReadServerCopy reads only that one back.
  record["items"] = Platform::Json::array({GetIntByKey(Key::totalSolveNum), 0, 0});
  record["signDay"] = GetIntByKey(Key::todayNum);
  record["signTime"] = GetIntByKey(Key::signTime);
  record["levelReward"] = GetIntByKey(Key::boxLevelNum);
  record["starReward"] = GetIntByKey(Key::totalStarNum);
  record["starSchedule"] = 0;
  // The meaning is inverted on the way out: a stored 0 is sent as 1 and anything else as 0.
  // ReadServerCopy turns it back.
  record["is_get_rank"] = GetIntByKey(Key::isRankReward) == 0 ? 1 : 0;
  record["background"] = 0;
  record["backgourndList"] = Platform::Json::array({0});
  record["onlyGold"] = isOnlyGold;
  record["stagesInfo"] = JsonHelper::GetStagesInfo();
  // Invalid UTF-8, for example in a name, is replaced in the output; the default handler would
  // throw here.
  return record.dump(-1, ' ', false, Platform::Json::error_handler_t::replace);
}

namespace {

// The server's copy of the player, read whole before anything is applied.
struct ServerCopy {
  int uuid = 0;
  bool isUpdate = false;
  bool isChangedName = false;
  int coin = 0;
  int stage = 0;
  int solves = 0;
  int signDay = 0;
  int signTime = 0;
  int levelReward = 0;
  int starReward = 0;
  bool onlyGold = false;
  int selfRank = 0;
  std::string name;
  bool isRankReward = false;
  Platform::Json rankData;
  Platform::Json stagesInfo;
};

// Gives nothing unless every member is present in its expected form, so one missing number rejects
// the whole copy.
std::optional<ServerCopy> ReadServerCopy(const Platform::Json& answer) {
  const Platform::Json* d = JsonParser::Find(answer, {std::string_view(JsonParser::data)});
  if (d == nullptr || !d->is_object()) return std::nullopt;
  auto integer = [d](std::string_view member) { return JsonParser::ReadInt(JsonParser::Find(*d, {member})); };
  const auto uuid = integer("uuid");
  const auto status = JsonParser::ReadText(JsonParser::Find(*d, {"stagesInfoStatus"}));
  const auto rename = integer("rename");
  const auto coin = integer("coin");
  const auto stage = integer("stage");
  const auto solves = JsonParser::ReadInt(JsonParser::Find(*d, {"items", 0}));
  const auto signDay = integer("signDay");
  const auto signTime = integer("signTime");
  const auto levelReward = integer("levelReward");
  const auto starReward = integer("starReward");
  const auto onlyGold = JsonParser::ReadBool(JsonParser::Find(*d, {"onlyGold"}));
  const auto selfRank = integer("self_rank");
  const auto name = JsonParser::ReadText(JsonParser::Find(*d, {"name"}));
  const auto isGetRank = integer("is_get_rank");
  const Platform::Json* rankData = JsonParser::Find(*d, {"rank_data"});
  const Platform::Json* stagesInfo = JsonParser::Find(*d, {"stagesInfo"});
  if (!uuid || !status || !rename || !coin || !stage || !solves || !signDay || !signTime || !levelReward ||
      !starReward || !onlyGold || !selfRank || !name || !isGetRank || rankData == nullptr ||
      !rankData->is_object() || stagesInfo == nullptr || !stagesInfo->is_array()) {
    return std::nullopt;
  }
  // Any status text other than "update" counts as not yet inserted, and only a rename value of
  // exactly 1 counts as a changed name.
  return ServerCopy{*uuid,    *status == "update", *rename == 1, *coin,       *stage,    *solves,
                    *signDay, *signTime,           *levelReward, *starReward, *onlyGold, *selfRank,
                    *name,    *isGetRank == 0,     *rankData,    *stagesInfo};
}

}  // namespace

// Returns false before touching any field or stored value, so an unreadable copy leaves the
// current player as it was.
bool MainUI::SyncData(const Platform::Json& jsonData) {
  const std::optional<ServerCopy> copy = ReadServerCopy(jsonData);
  if (!copy) {
    Platform::Log::Write("SyncData: the server's copy of the player cannot be read; nothing was restored");
    return false;
  }
  uuid = copy->uuid;
  isUpdate = copy->isUpdate;
  isChangedName = copy->isChangedName;
  totalCoinNum = copy->coin;
  totalLevelNum = copy->stage;
  totalSolveNum = copy->solves;
  todayNum = copy->signDay;
  signTime = copy->signTime;
  boxLevelNum = copy->levelReward;
  totalStarNum = copy->starReward;
  isOnlyGold = copy->onlyGold;
  rankMyRank = copy->selfRank;
  playerName = copy->name;
  isRankReward = copy->isRankReward;
  star_rank_list = copy->rankData;
  JsonHelper::SetStagesInfo(copy->stagesInfo);

  // The store has to follow the fields because ReadySendData reads most of its values from there;
  // without these writes the next upload would send the old player back.
  Platform::Preferences& store = Platform::Preferences::Get();
  store.SetInt(Key::uuid, uuid);
  store.SetInt(Key::isChangedName, isChangedName ? 1 : 0);
  store.SetInt(Key::totalCoinNum, totalCoinNum);
  store.SetInt(Key::totalLevelNum, totalLevelNum);
  store.SetInt(Key::totalSolveNum, totalSolveNum);
  store.SetInt(Key::todayNum, todayNum);
  store.SetInt(Key::signTime, signTime);
  store.SetInt(Key::boxLevelNum, boxLevelNum);
  store.SetInt(Key::totalStarNum, totalStarNum);
  store.SetInt(Key::isRankReward, isRankReward ? 1 : 0);
  store.SetString(Key::playerName, playerName);
  Platform::Log::Write("SyncData: player " + std::to_string(uuid) + " restored from the server");
  return true;
}

// Starts the upload and returns at once, so the caller does not wait for the answer.
void MainUI::SendUploadData() {
  StartSequence(UploadAfterLevel());
}

Platform::Sequence MainUI::UploadAfterLevel() {
  co_await WebRequestHelper::UploadData(ReadySendData());
  uploadDataJson = JsonParser::Parse(WebRequestHelper::UploadDataText);
  const Platform::Json* d = JsonParser::Find(uploadDataJson, {std::string_view(JsonParser::data)});
  // A failed request leaves an empty answer text, whose code is an empty optional; that compares
  // unequal to 200 and ends the sequence here.
  if (JsonParser::Get_code(uploadDataJson) != 200 || d == nullptr || !d->is_object() || d->empty()) co_return;
  const auto my = JsonParser::ReadInt(JsonParser::Find(*d, {"self_rank"}));
  const Platform::Json* rankData = JsonParser::Find(*d, {"rank_data"});
  const auto time = JsonParser::ReadInt(JsonParser::Find(*d, {"time"}));
  // All three values are checked before the first change, so an answer is applied completely or
  // not at all.
  if (!my || rankData == nullptr || !rankData->is_object() || !time) {
    Platform::Log::Write("UploadData: the answer cannot be read; nothing changes");
    co_return;
  }
  // This must compare before rankMyRank is overwritten below. A rank of 0 or less plays no effect,
  // while moving from 8 to 5 does.
  if (*my > 0 && *my != rankMyRank) PlayParticle(rankChangeWrapper);
  ShowRankOnButton(*my);
  rankMyRank = *my;
  star_rank_list = *rankData;
  nowServerTime = *time;
  // Only a countdown still running is corrected to the new time. For one that has ended,
  // GetRemainSecond could roll over into the next period and bring it back to life.
  if (rankRemain > 0) {
    rankRemain = GetRemainSecond(rankStartTime, rankPeriod, nowServerTime);
    Platform::Log::Write("rankRemain" + std::to_string(rankRemain));
  }
}

}  // namespace Kestrune::Zentavo

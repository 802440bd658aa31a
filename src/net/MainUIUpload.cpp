#include <optional>
#include <vector>

#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "net/WebRequestHelper.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using Key = PlayerDataKey;

// The values come from the store rather than the fields, so that a name chosen and stored elsewhere
// is the one sent.
std::string MainUI::ReadySendData() {
  Protocol::UploadRecord record;
  record.uuid = GetIntByKey(Key::uuid);
  record.update = isUpdate;
  record.name = GetStringByKey(Key::playerName);
  record.renamed = GetIntByKey(Key::isChangedName) == 1;
  record.coin = GetIntByKey(Key::totalCoinNum);
  record.stage = GetIntByKey(Key::totalLevelNum);
  record.solves = GetIntByKey(Key::totalSolveNum);
  record.signDay = GetIntByKey(Key::todayNum);
  record.signTime = GetIntByKey(Key::signTime);
  record.levelReward = GetIntByKey(Key::boxLevelNum);
  record.starReward = GetIntByKey(Key::totalStarNum);
  record.rewardWaits = GetIntByKey(Key::isRankReward) == 0;
  record.onlyGold = isOnlyGold;
  // Records that the progress file cannot hold in their form go as none, which the server refuses
  // like any malformed upload.
  record.stages =
      Protocol::ReadStageRecords(JsonHelper::GetStagesInfo()).value_or(std::vector<Protocol::StageRecord>{});
  return record.ToText();
}

bool MainUI::SyncData(const Platform::Json& jsonData) {
  const Platform::Json* data = Protocol::SuccessData(jsonData);
  const std::optional<Protocol::PlayerCopy> copy = data ? Protocol::PlayerCopy::Read(*data) : std::nullopt;
  if (!copy) {
    Platform::Log::Write("SyncData: the server's copy of the player cannot be read; nothing was restored");
    return false;
  }
  const Protocol::UploadRecord& player = copy->player;
  isUpdate = player.update;
  isOnlyGold = player.onlyGold;
  rankMyRank = copy->ranking.selfRank;
  star_rank_list = copy->ranking.RankData();
  JsonHelper::SetStagesInfo(Protocol::WriteStageRecords(player.stages));
  // Every restored field in one transaction: a kill part-way leaves the old player or the new one.
  Change([&player](PlayerProfile& p) {
    p.uuid = player.uuid;
    p.isChangedName = player.renamed;
    p.totalCoinNum = player.coin;
    p.totalLevelNum = player.stage;
    p.totalSolveNum = player.solves;
    p.todayNum = player.signDay;
    p.signTime = player.signTime;
    p.boxLevelNum = player.levelReward;
    p.totalStarNum = player.starReward;
    p.isRankReward = !player.rewardWaits;
    p.playerName = player.name;
  });
  Platform::Log::Write("SyncData: player " + std::to_string(uuid) + " restored from the server");
  return true;
}

void MainUI::SendUploadData() {
  StartSequence(UploadAfterLevel());
}

Platform::Sequence MainUI::UploadAfterLevel() {
  std::string answer;
  co_await WebRequestHelper::UploadData(ReadySendData(), answer);
  uploadDataJson = JsonParser::Parse(answer);
  const Platform::Json* data = Protocol::SuccessData(uploadDataJson);
  if (data == nullptr || data->empty()) co_return;
  const std::optional<Protocol::RankingState> ranking = Protocol::RankingState::Read(*data);
  if (!ranking) {
    Platform::Log::Write("UploadData: the answer cannot be read; nothing changes");
    co_return;
  }
  const int my = ranking->selfRank;
  if (my > 0 && my != rankMyRank) PlayParticle(rankChangeWrapper);
  ShowRankOnButton(my);
  rankMyRank = my;
  star_rank_list = ranking->RankData();
  nowServerTime = ranking->time;
  if (rankRemain > 0) {
    rankRemain = GetRemainSecond(rankStartTime, rankPeriod, nowServerTime);
    Platform::Log::Write("rankRemain" + std::to_string(rankRemain));
  }
}

}  // namespace Kestrune::Zentavo

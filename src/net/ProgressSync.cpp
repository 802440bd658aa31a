/*
 * Converts between the stored player and the server's record of it. Record reads the store and the
 * progress file into an upload; Restore goes the other way, checking the answer before it writes
 * the stage records and then the profile. The two mirror each other, so a stored field added to
 * one needs its counterpart in the other.
 */
#include "net/ProgressSync.h"

#include <optional>
#include <vector>

#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "platform/Log.h"

namespace Kestrune::Zentavo {

using Key = PlayerDataKey;

ProgressSync::ProgressSync(PlayerProfile& profile) : profile(profile) {}

// A player who has not joined and has no result shown gets none. A joined player sends even
// kNoResultShown, and a shown result is sent whether or not the player has joined.
std::optional<int> ProgressSync::ResultShownToSend(int resultShown) {
  // The stored mark, since the start-up's upload goes before the profile is read.
  const bool joined = PlayerProfile::GetIntByKey(Key::isRankJoin) == 1;
  if (!joined && resultShown == Protocol::kNoResultShown) return std::nullopt;
  return resultShown;
}

Protocol::UploadRecord ProgressSync::Record(bool update, bool onlyGold, int resultShown) {
  Protocol::UploadRecord record;
  record.uuid = PlayerProfile::GetIntByKey(Key::uuid);
  record.update = update;
  record.name = PlayerProfile::GetStringByKey(Key::playerName);
  record.renamed = PlayerProfile::GetIntByKey(Key::isChangedName) == 1;
  record.coin = PlayerProfile::GetIntByKey(Key::totalCoinNum);
  record.stage = PlayerProfile::GetIntByKey(Key::totalLevelNum);
  record.solves = PlayerProfile::GetIntByKey(Key::totalSolveNum);
  record.signDay = PlayerProfile::GetIntByKey(Key::todayNum);
  record.signTime = PlayerProfile::GetIntByKey(Key::signTime);
  record.levelReward = PlayerProfile::GetIntByKey(Key::boxLevelNum);
  record.starReward = PlayerProfile::GetIntByKey(Key::totalStarNum);
  // The sense is inverted: a stored 0 means that the reward still waits, so rewardWaits becomes
  // true. Restore inverts it back.
  record.rewardWaits = PlayerProfile::GetIntByKey(Key::isRankReward) == 0;
  record.onlyGold = onlyGold;
  record.resultShown = ResultShownToSend(resultShown);
  // Records that the progress file cannot hold in their form go as none, which the server refuses
  // like any malformed upload.
  record.stages =
      Protocol::ReadStageRecords(JsonHelper::GetStagesInfo()).value_or(std::vector<Protocol::StageRecord>{});
  return record;
}

std::optional<Protocol::PlayerCopy> ProgressSync::Restore(const Platform::Json& answer) {
  const Platform::Json* data = Protocol::SuccessData(answer);
  const std::optional<Protocol::PlayerCopy> copy = data ? Protocol::PlayerCopy::Read(*data) : std::nullopt;
  // An answer without success data and a copy that cannot be read both end here, ahead of the
  // first write.
  if (!copy) {
    Platform::Log::Write("SyncData: the server's copy of the player cannot be read; nothing was restored");
    return std::nullopt;
  }
  const Protocol::UploadRecord& player = copy->player;
  JsonHelper::SetStagesInfo(Protocol::WriteStageRecords(player.stages));
  // Every restored field in one transaction: a kill part-way leaves the old player or the new one.
  profile.Change([&player](PlayerProfile& p) {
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
  // The id is read from the profile after the change, so the log shows the restored player and not
  // the previous one.
  Platform::Log::Write("SyncData: player " + std::to_string(profile.uuid) + " restored from the server");
  return copy;
}

}  // namespace Kestrune::Zentavo

#include <optional>
#include <string>

#include "net/ProgressSync.h"
#include "net/WebRequestHelper.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

std::string MainUI::ReadySendData() {
  return progressSync->Record(isUpdate, isOnlyGold).ToText();
}

bool MainUI::SyncData(const Platform::Json& jsonData) {
  const std::optional<Protocol::PlayerCopy> copy = progressSync->Restore(jsonData);
  if (!copy) return false;
  isUpdate = copy->player.update;
  isOnlyGold = copy->player.onlyGold;
  rankMyRank = copy->ranking.selfRank;
  star_rank_list = copy->ranking.RankData();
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

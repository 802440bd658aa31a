/*
 * Carries the player's state between MainUI's fields and ProgressSync: one method makes the upload
 * text, the other takes over a restored copy.
 */
#include <optional>
#include <string>

#include "net/ProgressSync.h"
#include "platform/Json.h"
#include "protocol/Messages.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

std::string MainUI::ReadySendData() {
  return progressSync->Record(isUpdate, isOnlyGold, rankResultShown).ToText();
}

bool MainUI::SyncData(const Platform::Json& jsonData) {
  const std::optional<Protocol::PlayerCopy> copy = progressSync->Restore(jsonData);
  // A failed restore leaves the fields below as they were.
  if (!copy) return false;
  isUpdate = copy->player.update;
  isOnlyGold = copy->player.onlyGold;
  rankMyRank = copy->ranking.selfRank;
  star_rank_list = copy->ranking.RankData();
  return true;
}

}  // namespace Kestrune::Zentavo

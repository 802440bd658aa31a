#pragma once

#include <cstdint>
#include <string>

#include "StageRecords.h"

namespace Kestrune::Zentavo::Server {

// The server's copy of one player, found by the device token.
struct PlayerRow {
  std::int64_t id = 0;
  std::string device;
  std::string name;
  bool renamed = false;
  std::int64_t coin = 0;
  std::int64_t stage = 1;
  std::int64_t solves = 0;
  std::int64_t signDay = 0;
  std::int64_t signTime = 0;
  std::int64_t levelReward = 0;
  bool onlyGold = false;
  StageRecords stages;
  std::int64_t updatedAt = 0;
};

// A player's score in one ranking period. `evidence` is what the stage records showed won in the
// period; `stars` is the score credited, never more than the evidence. `reachedSeq` grows with every
// rise of any score, so equal scores are placed by who reached them first.
struct ScoreRow {
  std::int64_t period = 0;
  std::int64_t playerId = 0;
  std::int64_t stars = 0;
  std::int64_t evidence = 0;
  std::int64_t reachedAt = 0;
  std::int64_t reachedSeq = 0;
  bool resultSeen = false;
  bool rewardClaimed = false;
};

// One line of a ranking table.
struct RankEntry {
  std::int64_t playerId = 0;
  std::string name;
  std::int64_t stars = 0;
};

}  // namespace Kestrune::Zentavo::Server

#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "GameStore.h"
#include "RankCalendar.h"
#include "ServerClock.h"
#include "ServerConfig.h"
#include "protocol/Messages.h"

namespace Kestrune::Zentavo::Server {

// An upload as the service takes it: the protocol's record, and its stage records within the catalogue.
struct AcceptedUpload {
  Protocol::UploadRecord record;
  StageRecords stages;
};
// The upload record of the request body when the protocol reads it and its stage lies within
// `levelCount` levels.
std::optional<AcceptedUpload> AcceptUpload(std::string_view body, int levelCount);

// An answer to send: the HTTP status and the envelope {"code", "data"}.
struct ServiceAnswer {
  int status = 200;
  nlohmann::ordered_json body;
};

// The game's requests, for a device whose request has already been authenticated. Every answer that
// reports a change is built after that change has committed.
class GameService {
 public:
  GameService(const ServerConfig& config, GameStore& store, const ServerClock& clock);

  // The configuration document: server time, ranking period, rewards and task settings.
  ServiceAnswer GetConfig() const;
  // Body " " asks for the stored copy; any other body is an upload record to store.
  ServiceAnswer UploadData(std::string_view device, std::string_view body);
  // The finished table while its result is news or its reward waits (body {"is_get_rank": 1 or null},
  // and "result_shown" from a game that acknowledges results), else the running one.
  ServiceAnswer GetRankData(std::string_view device, std::string_view body);
  // Grants the reward of the player's last finished period once.
  ServiceAnswer GetRankReward(std::string_view device);
  // Takes the name of body {"name": …} once per player.
  ServiceAnswer EditName(std::string_view device, std::string_view body);
  // The player's place in the running period, 0 when none.
  ServiceAnswer GetSelfRankVal(std::string_view device);
  // Stores the analytics event lines of the body, one per line, within the limits of "events": 413 for
  // too many lines, 400 for a line too long or not text, 429 past the device's lines of the day.
  ServiceAnswer PostEvents(std::string_view device, std::string_view body);

  // Deletes the event rows older than the retention, in batches that keep each transaction short; gives
  // how many went.
  std::int64_t DeleteOldEvents();
  // Deletes the ranking rows of the periods before the last "ranking.keepPeriods" finished ones, the same
  // way; the running period and the finished one whose result and reward a player may still claim stay.
  // Gives how many score rows went.
  std::int64_t DeleteOldRankings();

  // Code 200 with `data`.
  static ServiceAnswer Success(nlohmann::ordered_json data);
  // A well-formed request that the rules refuse: HTTP 200 with code 500, as the game expects.
  static ServiceAnswer Refusal();
  // A request that is not accepted at all: an HTTP error status with code 500.
  static ServiceAnswer Rejection(int status);

 private:
  // One transaction of an upload (`upload` null: the restore's blank body); none when a parallel
  // upload inserted the same new device first.
  std::optional<ServiceAnswer> StoreUpload(std::string_view device, AcceptedUpload* upload);
  // The player's latest finished period in which they scored, as of the period `current`.
  struct FinishedResult {
    ScoreRow score;
    int place = 0;
    bool rewarded = false;  // a place that wins a reward
    bool rewardPending = false;
  };
  // A ranking table as read in a transaction; made into JSON after the commit, outside the store's lock.
  struct RankingView {
    std::int64_t period = 0;
    bool running = true;
    bool rewardPending = false;
    std::vector<RankEntry> list;
    PlayerRow player;
    std::int64_t ownStars = 0;
    int ownPlace = 0;
  };
  // The "uploadData" answer as read in a transaction.
  struct PlayerView {
    PlayerRow player;
    std::int64_t stars = 0;
    int place = 0;
    bool rewarded = false;  // a place that wins a reward
    bool rewardPending = false;
    std::optional<RankingView> result;
    std::int64_t now = 0;
  };

  // `gameWaits`: the game's upload says it has not paid the reward yet, so a reward granted already
  // (whose answer may never have arrived, or was not paid before the game stopped) waits still.
  std::optional<FinishedResult> LastResult(StoreTransaction& tx, std::int64_t playerId,
                                           std::optional<std::int64_t> current, bool gameWaits = false) const;
  RankingView ReadRanking(StoreTransaction& tx, std::int64_t period, bool running, const PlayerRow& player,
                          bool rewardPending) const;
  // The stored copy with the ranking state, with the finished table while its result is news (see
  // IsNews, with the upload's "result_shown" as `shown`); `score` is the player's row of the running
  // period as the transaction holds it.
  PlayerView ReadPlayer(StoreTransaction& tx, const PlayerRow& player, std::int64_t now,
                        const std::optional<ScoreRow>& score, bool gameWaits = false,
                        std::optional<int> shown = std::nullopt) const;
  // Whether the finished result is news to the game, which then gets its table. A game that names the
  // result's period as `shown` has shown it: the result counts as seen from now, and is news no more.
  // One that names another period (or none) gets it again, still not seen, since the answer that
  // brought it may have been lost. A request without `shown` comes from a game that acknowledges
  // nothing: the result is news once and counts as seen as soon as it goes into this answer.
  static bool IsNews(StoreTransaction& tx, FinishedResult& result, std::optional<int> shown);
  // The ranking document of the game's answers.
  static Protocol::RankingDocument ToDocument(const RankingView& view);
  // The "uploadData" answer's data.
  static Protocol::PlayerCopy ToCopy(const PlayerView& view);
  // Adds the upload's `gains` to the period's evidence and credits the `claimed` stars up to it. Gives
  // the period's row as it now stands, so that the answer need not read it again.
  std::optional<ScoreRow> CreditStars(StoreTransaction& tx, const PlayerRow& player, std::int64_t period,
                                      std::int64_t gains, std::int64_t claimed, std::int64_t now);
  // The coins for a place from 1 to 10.
  int RewardFor(int place) const;

  const ServerConfig& config;
  GameStore& store;
  const ServerClock& clock;
  RankCalendar calendar;
};

}  // namespace Kestrune::Zentavo::Server

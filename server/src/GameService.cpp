#include "GameService.h"

#include <algorithm>

#include "PlayerName.h"
#include "UploadRecord.h"

namespace Kestrune::Zentavo::Server {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kTableSize = 50;
constexpr int kRewardedPlaces = 10;
constexpr std::string_view kRestoreBody = " ";

std::optional<Json> ParseObject(std::string_view body) {
  Json doc = Json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

// The game's rewards and tasks are read as entry[1][0][1]: an item list of one [kind, amount] pair.
Json CoinItem(int kind, int amount) {
  return Json::array({kind, Json::array({Json::array({1, amount})})});
}

}  // namespace

GameService::GameService(const ServerConfig& config, GameStore& store, const ServerClock& clock)
    : config(config), store(store), clock(clock), calendar(config.rank) {}

ServiceAnswer GameService::Success(Json data) {
  return {200, Json{{"code", 200}, {"data", std::move(data)}}};
}

ServiceAnswer GameService::Refusal() {
  return Rejection(200);
}

ServiceAnswer GameService::Rejection(int status) {
  return {status, Json{{"code", 500}, {"data", Json::object()}}};
}

int GameService::RewardFor(int place) const {
  return config.rank.rewards[static_cast<std::size_t>(std::min(place, 4) - 1)];
}

ServiceAnswer GameService::GetConfig() const {
  const std::int64_t now = clock.Now();
  Json rewards = Json::array();
  for (std::size_t k = 0; k < config.rank.rewards.size(); ++k) {
    rewards.push_back(CoinItem(static_cast<int>(k) + 1, config.rank.rewards[k]));
  }
  Json tasks = Json::array();
  for (const TaskSetting& task : config.tasks.info) tasks.push_back(CoinItem(task.target, task.reward));
  return Success({
      {"rank_list_config",
       {{"time", now},
        {"rank_start_time", calendar.CurrentStart(now)},
        {"rank_period", config.rank.period},
        {"rank_user_level", config.rank.userLevel},
        {"rank_reward_list", rewards}}},
      {"task_list_config",
       {{"task_period", config.tasks.period}, {"user_level", config.tasks.userLevel}, {"task_info", tasks}}},
  });
}

std::optional<GameService::FinishedResult> GameService::LastResult(
    StoreTransaction& tx, std::int64_t playerId, std::optional<std::int64_t> current) const {
  if (!current) return std::nullopt;
  auto score = tx.LatestScoreBefore(playerId, *current);
  if (!score) return std::nullopt;
  FinishedResult result{*score, tx.PlaceOf(*score), false};
  result.rewardPending = result.place >= 1 && result.place <= kRewardedPlaces && !score->rewardClaimed;
  return result;
}

Json GameService::RankingDocument(StoreTransaction& tx, std::int64_t period, bool running,
                                  const PlayerRow& player, bool rewardPending) const {
  Json list = Json::array();
  int place = 0;
  for (const RankEntry& entry : tx.Table(period, kTableSize)) {
    list.push_back({{"user_id", entry.playerId},
                    {"name", entry.name},
                    {"star_num", std::to_string(entry.stars)},
                    {"rank_num", ++place}});
  }
  Json self = Json::array();
  if (auto score = tx.FindScore(period, player.id)) {
    if (const int own = tx.PlaceOf(*score); own > 0) {
      self.push_back({{"user_id", player.id},
                      {"name", player.name},
                      {"star_num", std::to_string(score->stars)},
                      {"rank_val", own}});
    }
  }
  return {
      {"status", running}, {"is_get_rank", rewardPending ? 1 : 0}, {"rank_list", list}, {"self_rank", self}};
}

Json GameService::PlayerDocument(StoreTransaction& tx, const PlayerRow& player, std::int64_t now) {
  const auto period = calendar.PeriodAt(now);
  std::optional<ScoreRow> score;
  if (period) score = tx.FindScore(*period, player.id);
  auto result = LastResult(tx, player.id, period);

  Json rankData = Json::object();
  if (result && !result->score.resultSeen) {
    rankData = RankingDocument(tx, result->score.period, false, player, result->rewardPending);
    result->score.resultSeen = true;
    tx.SaveScore(result->score);
  }
  return {
      {"uuid", player.id},
      {"stagesInfoStatus", "update"},
      {"rename", player.renamed ? 1 : 0},
      {"coin", player.coin},
      {"stage", player.stage},
      {"items", Json::array({player.solves, 0, 0})},
      {"signDay", player.signDay},
      {"signTime", player.signTime},
      {"levelReward", player.levelReward},
      {"starReward", score ? score->stars : 0},
      {"onlyGold", player.onlyGold},
      {"self_rank", score ? tx.PlaceOf(*score) : 0},
      {"name", player.name},
      {"is_get_rank", result && result->rewardPending ? 1 : 0},
      {"rank_data", {{"data", rankData}}},
      {"stagesInfo", Json::parse(player.stagesInfo)},
      {"time", now},
  };
}

void GameService::CreditStars(StoreTransaction& tx, const PlayerRow& player, std::int64_t period,
                              std::int64_t gains, std::int64_t claimed, std::int64_t now) {
  ScoreRow score = tx.FindScore(period, player.id).value_or(ScoreRow{period, player.id});
  const std::int64_t credited = std::min(claimed, score.evidence + gains);
  if (gains == 0 && credited <= score.stars) return;
  score.evidence += gains;
  if (credited > score.stars) {
    score.stars = credited;
    score.reachedAt = now;
    score.reachedSeq = tx.NextSequence();
  }
  tx.SaveScore(score);
}

ServiceAnswer GameService::UploadData(std::string_view device, std::string_view body) {
  std::optional<UploadRecord> record;
  if (body != kRestoreBody) {
    auto doc = ParseObject(body);
    if (doc) record = UploadRecord::Parse(*doc, config.levelCount);
    if (!record) return Rejection(400);
  }

  auto tx = store.Begin();
  const std::int64_t now = clock.Now();
  std::optional<PlayerRow> stored = tx->FindPlayer(device);
  if (!record) {
    if (!stored) return Success(Json::object());
    Json data = PlayerDocument(*tx, *stored, now);
    tx->Commit();
    return Success(std::move(data));
  }

  PlayerRow player = stored.value_or(PlayerRow{});
  player.device = device;
  // The first copy is the baseline: only what later uploads add can count as won in a period.
  std::int64_t gains = 0;
  if (stored) {
    const auto before = StageRecords::Parse(Json::parse(stored->stagesInfo), config.levelCount);
    gains = record->stages.GainsOver(*before);
    record->stages = before->MergedWith(record->stages);
  }
  // Once chosen through "editName" the name is the server's; until then the game's generated one.
  if (!player.renamed && PlayerName::IsAcceptable(record->name)) player.name = record->name;
  player.coin = record->coin;
  player.stage = std::max(player.stage, record->stage);
  player.solves = record->solves;
  player.signDay = record->signDay;
  player.signTime = record->signTime;
  player.levelReward = record->levelReward;
  player.onlyGold = record->onlyGold;
  player.stagesInfo = record->stages.ToJson().dump();
  player.updatedAt = now;
  if (stored) {
    tx->UpdatePlayer(player);
  } else {
    player.id = tx->InsertPlayer(player);
  }

  const auto period = calendar.PeriodAt(now);
  if (period && player.stage > config.rank.userLevel) {
    CreditStars(*tx, player, *period, gains, record->starReward, now);
  }
  Json data = PlayerDocument(*tx, player, now);
  tx->Commit();
  return Success(std::move(data));
}

ServiceAnswer GameService::GetRankData(std::string_view device, std::string_view body) {
  auto doc = ParseObject(body);
  if (!doc || !doc->contains("is_get_rank")) return Rejection(400);
  const Json& wanted = doc->at("is_get_rank");
  if (!wanted.is_null() && !wanted.is_number_integer()) return Rejection(400);
  // 0 asks for the running table; 1 and null for the finished one while its result is still news.
  const bool finishedWanted = wanted.is_null() || wanted.get<int>() != 0;

  auto tx = store.Begin();
  const std::int64_t now = clock.Now();
  const auto player = tx->FindPlayer(device);
  if (!player) return Refusal();
  const auto period = calendar.PeriodAt(now);
  auto result = LastResult(*tx, player->id, period);
  const bool pending = result && result->rewardPending;

  Json data;
  if (finishedWanted && result && (pending || !result->score.resultSeen)) {
    data = RankingDocument(*tx, result->score.period, false, *player, pending);
    result->score.resultSeen = true;
    tx->SaveScore(result->score);
  } else if (period) {
    data = RankingDocument(*tx, *period, true, *player, pending);
  } else {
    data = {{"status", true}, {"is_get_rank", 0}, {"rank_list", Json::array()}, {"self_rank", Json::array()}};
  }
  tx->Commit();
  return Success(std::move(data));
}

ServiceAnswer GameService::GetRankReward(std::string_view device) {
  auto tx = store.Begin();
  const auto player = tx->FindPlayer(device);
  if (!player) return Refusal();
  auto result = LastResult(*tx, player->id, calendar.PeriodAt(clock.Now()));
  if (!result || !result->rewardPending) return Refusal();
  result->score.rewardClaimed = true;
  result->score.resultSeen = true;
  tx->SaveScore(result->score);
  tx->Commit();
  return Success({{"coin", RewardFor(result->place)}});
}

ServiceAnswer GameService::EditName(std::string_view device, std::string_view body) {
  auto doc = ParseObject(body);
  if (!doc || !doc->contains("name") || !doc->at("name").is_string()) return Rejection(400);
  const std::string name = doc->at("name").get<std::string>();
  if (!PlayerName::IsAcceptable(name)) return Refusal();

  auto tx = store.Begin();
  auto player = tx->FindPlayer(device);
  if (!player || player->renamed) return Refusal();
  player->name = name;
  player->renamed = true;
  player->updatedAt = clock.Now();
  tx->UpdatePlayer(*player);
  tx->Commit();
  return Success({{"name", name}});
}

ServiceAnswer GameService::GetSelfRankVal(std::string_view device) {
  auto tx = store.Begin();
  const auto player = tx->FindPlayer(device);
  if (!player) return Refusal();
  int place = 0;
  if (const auto period = calendar.PeriodAt(clock.Now())) {
    if (const auto score = tx->FindScore(*period, player->id)) place = tx->PlaceOf(*score);
  }
  return Success({{"self_rank", place}});
}

ServiceAnswer GameService::PostEvents(std::string_view device, std::string_view body) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < body.size();) {
    std::size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view line = body.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  if (lines.empty()) return Rejection(400);
  auto tx = store.Begin();
  tx->AddEvents(device, lines, clock.Now());
  tx->Commit();
  return Success({{"stored", lines.size()}});
}

}  // namespace Kestrune::Zentavo::Server

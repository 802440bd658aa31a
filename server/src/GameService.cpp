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

constexpr std::int64_t kDaySeconds = 24 * 3600;

// An event line is text on one line: UTF-8 without control characters other than tab.
bool IsEventLine(std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && byte != '\t') || byte == 0x7f) return false;
      ++i;
      continue;
    }
    const std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc2 ? 2 : 0;
    if (length == 0 || byte > 0xf4 || i + length > line.size()) return false;
    std::uint32_t code = byte & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(line[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
    i += length;
  }
  return true;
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

GameService::RankingView GameService::ReadRanking(StoreTransaction& tx, std::int64_t period, bool running,
                                                  const PlayerRow& player, bool rewardPending) const {
  RankingView view;
  view.running = running;
  view.rewardPending = rewardPending;
  view.list = tx.Table(period, kTableSize);
  view.player = player;
  if (auto score = tx.FindScore(period, player.id)) {
    view.ownStars = score->stars;
    view.ownPlace = tx.PlaceOf(*score);
  }
  return view;
}

Json GameService::ToJson(const RankingView& view) {
  Json list = Json::array();
  int place = 0;
  for (const RankEntry& entry : view.list) {
    list.push_back({{"user_id", entry.playerId},
                    {"name", entry.name},
                    {"star_num", std::to_string(entry.stars)},
                    {"rank_num", ++place}});
  }
  Json self = Json::array();
  if (view.ownPlace > 0) {
    self.push_back({{"user_id", view.player.id},
                    {"name", view.player.name},
                    {"star_num", std::to_string(view.ownStars)},
                    {"rank_val", view.ownPlace}});
  }
  return {{"status", view.running},
          {"is_get_rank", view.rewardPending ? 1 : 0},
          {"rank_list", list},
          {"self_rank", self}};
}

GameService::PlayerView GameService::ReadPlayer(StoreTransaction& tx, const PlayerRow& player,
                                                std::int64_t now) const {
  PlayerView view;
  view.player = player;
  view.now = now;
  const auto period = calendar.PeriodAt(now);
  if (period) {
    if (const auto score = tx.FindScore(*period, player.id)) {
      view.stars = score->stars;
      view.place = tx.PlaceOf(*score);
    }
  }
  auto result = LastResult(tx, player.id, period);
  view.rewardPending = result && result->rewardPending;
  if (result && !result->score.resultSeen) {
    view.result = ReadRanking(tx, result->score.period, false, player, result->rewardPending);
    result->score.resultSeen = true;
    tx.SaveScore(result->score);
  }
  return view;
}

Json GameService::ToJson(const PlayerView& view) {
  const PlayerRow& player = view.player;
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
      {"starReward", view.stars},
      {"onlyGold", player.onlyGold},
      {"self_rank", view.place},
      {"name", player.name},
      {"is_get_rank", view.rewardPending ? 1 : 0},
      {"rank_data", {{"data", view.result ? ToJson(*view.result) : Json::object()}}},
      {"stagesInfo", player.stages.ToJson()},
      {"time", view.now},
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
    const PlayerView view = ReadPlayer(*tx, *stored, now);
    tx->Commit();
    return Success(ToJson(view));
  }

  PlayerRow player = stored.value_or(PlayerRow{});
  player.device = device;
  // The first copy is the baseline: only what later uploads add can count as won in a period.
  std::int64_t gains = 0;
  if (stored) {
    gains = record->stages.GainsOver(stored->stages);
    record->stages = stored->stages.MergedWith(record->stages);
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
  player.stages = std::move(record->stages);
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
  const PlayerView view = ReadPlayer(*tx, player, now);
  tx->Commit();
  return Success(ToJson(view));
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

  RankingView view;
  view.rewardPending = pending;
  view.player = *player;
  if (finishedWanted && result && (pending || !result->score.resultSeen)) {
    view = ReadRanking(*tx, result->score.period, false, *player, pending);
    result->score.resultSeen = true;
    tx->SaveScore(result->score);
  } else if (period) {
    view = ReadRanking(*tx, *period, true, *player, pending);
  }
  tx->Commit();
  return Success(ToJson(view));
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
  const EventSettings& limits = config.events;
  if (lines.size() > static_cast<std::size_t>(limits.linesPerRequest)) return Rejection(413);
  for (std::string_view line : lines) {
    if (line.size() > static_cast<std::size_t>(limits.lineBytes) || !IsEventLine(line)) return Rejection(400);
  }
  const std::int64_t now = clock.Now();
  auto tx = store.Begin();
  if (limits.linesPerDeviceDay > 0 &&
      tx->CountEvents(device, now - now % kDaySeconds) + static_cast<std::int64_t>(lines.size()) >
          limits.linesPerDeviceDay) {
    return Rejection(429);
  }
  tx->AddEvents(device, lines, now);
  tx->Commit();
  return Success({{"stored", lines.size()}});
}

std::int64_t GameService::DeleteOldEvents() {
  constexpr int kBatch = 10000;
  if (config.events.retentionDays <= 0) return 0;
  const std::int64_t before = clock.Now() - std::int64_t{config.events.retentionDays} * kDaySeconds;
  std::int64_t total = 0;
  while (true) {
    auto tx = store.Begin();
    const std::int64_t deleted = tx->DeleteEventsBefore(before, kBatch);
    tx->Commit();
    total += deleted;
    if (deleted < kBatch) return total;
  }
}

}  // namespace Kestrune::Zentavo::Server

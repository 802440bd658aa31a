/*
 * Implements the game's operations on top of a transactional store: uploading and restoring a
 * player's copy, rankings and their rewards, renaming, and event lines. Requests are parsed and
 * checked before a transaction begins, and the answer is built from rows read inside it. Period
 * numbers come from the calendar and the clock; a score in the current period is running, and the
 * latest one before it is the finished result. Showing that result can also mark it as seen, so
 * the reading paths that do this must commit. The retention functions at the end delete old rows
 * in batches.
 */
#include "GameService.h"

#include <algorithm>

#include "protocol/EventLines.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
#include "protocol/PlayerName.h"
#include "protocol/WireNames.h"

namespace Kestrune::Zentavo::Server {
namespace {

using Json = nlohmann::ordered_json;

// The longest list a ranking answer carries; a player further down still gets an own line.
constexpr int kTableSize = 50;
// Places 1 to this one earn a reward.
constexpr int kRewardedPlaces = 10;
// A body of exactly this text asks for the stored copy instead of uploading one; UploadData
// compares it before any parsing.
constexpr std::string_view kRestoreBody = " ";

std::optional<Json> ParseObject(std::string_view body) {
  Json doc = JsonParser::Parse(body);
  // Valid JSON of another kind, such as an array or a number, is refused like broken text, so the
  // readers that follow always get an object.
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

// A count the store keeps in 64 bits and the protocol sends in 32, where the upload's checks hold it.
int Wire32(std::int64_t value) {
  return static_cast<int>(value);
}

constexpr std::int64_t kDaySeconds = 24 * 3600;
constexpr int kRetentionBatch = 10000;

// Runs `deleteBatch`, which deletes up to kRetentionBatch rows, in a transaction of its own each time
// until a batch comes back short, so that requests never wait long behind a retention; gives the total.
template <class DeleteBatch>
std::int64_t DeleteInBatches(GameStore& store, DeleteBatch deleteBatch) {
  std::int64_t total = 0;
  while (true) {
    auto tx = store.Begin();
    const std::int64_t deleted = deleteBatch(*tx);
    tx->Commit();
    total += deleted;
    // With 25000 old rows the batches are 10000, 10000 and 5000, and the third ends the loop.
    // Exactly 10000 rows take a second transaction that deletes none.
    if (deleted < kRetentionBatch) return total;
  }
}

}  // namespace

std::optional<AcceptedUpload> AcceptUpload(std::string_view body, int levelCount) {
  auto record = Protocol::UploadRecord::Read(body);
  // The stage may equal the level count but not pass it. The per-stage records are then checked
  // against the same count, and a failure in either refuses the whole upload.
  if (!record || record->stage > levelCount) return std::nullopt;
  auto stages = StageRecords::FromRecords(record->stages, levelCount);
  if (!stages) return std::nullopt;
  return AcceptedUpload{std::move(*record), std::move(*stages)};
}

GameService::GameService(const ServerConfig& config, GameStore& store, const ServerClock& clock)
    : config(config), store(store), clock(clock), calendar(config.rank) {}

ServiceAnswer GameService::Success(Json data) {
  return {200, Protocol::Success(std::move(data))};
}

// A well-formed request whose answer is no: HTTP status 200 with the failure envelope. Malformed
// requests get a 4xx status through Rejection instead.
ServiceAnswer GameService::Refusal() {
  return Rejection(200);
}

ServiceAnswer GameService::Rejection(int status) {
  return {status, Protocol::Failure()};
}

// Places 1, 2 and 3 use entries 0, 1 and 2, and everything from 4 on shares entry 3, so place 7
// gives min(7, 4) - 1 = 3. The place must be at least 1; GetRankReward makes sure of it by
// checking `rewarded` first.
int GameService::RewardFor(int place) const {
  return config.rank.rewards[static_cast<std::size_t>(std::min(place, 4) - 1)];
}

ServiceAnswer GameService::GetConfig() const {
  const std::int64_t now = clock.Now();
  Protocol::ConfigDocument document;
  document.time = Wire32(now);
  document.rankStartTime = Wire32(calendar.CurrentStart(now));
  document.rankPeriod = config.rank.period;
  document.rankUserLevel = config.rank.userLevel;
  // The document's array sets how many rewards are copied, so the configuration must hold at least
  // that many.
  std::copy_n(config.rank.rewards.begin(), document.rankRewards.size(), document.rankRewards.begin());
  document.taskPeriod = config.tasks.period;
  document.taskUserLevel = config.tasks.userLevel;
  for (std::size_t day = 0; day < document.tasks.size(); ++day) {
    document.tasks[day] = {config.tasks.info[day].target, config.tasks.info[day].reward};
  }
  return Success(document.ToJson());
}

std::optional<GameService::FinishedResult> GameService::LastResult(StoreTransaction& tx,
                                                                   std::int64_t playerId,
                                                                   std::optional<std::int64_t> current,
                                                                   bool gameWaits) const {
  if (!current) return std::nullopt;
  // The latest period the player has a score in, which need not be the one just before the
  // current: after a pause it can lie several periods back.
  auto score = tx.LatestScoreBefore(playerId, *current);
  if (!score) return std::nullopt;
  FinishedResult result{*score, tx.PlaceOf(*score), false};
  result.rewarded = result.place >= 1 && result.place <= kRewardedPlaces;
  // Pending while the store has no claim, or while the game says it still waits. The second case
  // lets a player whose claim was stored but whose answer was lost ask again.
  result.rewardPending = result.rewarded && (!score->rewardClaimed || gameWaits);
  return result;
}

GameService::RankingView GameService::ReadRanking(StoreTransaction& tx, std::int64_t period, bool running,
                                                  const PlayerRow& player, bool rewardPending) const {
  RankingView view;
  view.period = period;
  view.running = running;
  view.rewardPending = rewardPending;
  view.list = tx.Table(period, kTableSize);
  view.player = player;
  // Looked up apart from the list, so a player beyond its last line still learns their stars and
  // place.
  if (auto score = tx.FindScore(period, player.id)) {
    view.ownStars = score->stars;
    view.ownPlace = tx.PlaceOf(*score);
  }
  return view;
}

Protocol::RankingDocument GameService::ToDocument(const RankingView& view) {
  Protocol::RankingDocument document;
  document.running = view.running;
  // Only a finished table names its period; the game can send that number back as shown, and
  // IsNews compares it.
  if (!view.running) document.period = Wire32(view.period);
  document.rewardWaits = view.rewardPending;
  int place = 0;
  for (const RankEntry& entry : view.list) {
    // Places are counted off in list order, so the store's table must come best first.
    document.lines.push_back({entry.playerId, entry.name, std::to_string(entry.stars), ++place});
  }
  if (view.ownPlace > 0) {
    document.own =
        Protocol::OwnRankLine{view.player.id, view.player.name, std::to_string(view.ownStars), view.ownPlace};
  }
  return document;
}

// Takes the running period's score from the caller, who has just read or changed it, and looks up
// the finished result itself. It may write through IsNews, so the transaction has to be committed
// afterwards.
GameService::PlayerView GameService::ReadPlayer(StoreTransaction& tx, const PlayerRow& player,
                                                std::int64_t now, const std::optional<ScoreRow>& score,
                                                bool gameWaits, std::optional<int> shown) const {
  PlayerView view;
  view.player = player;
  view.now = now;
  const auto period = calendar.PeriodAt(now);
  if (score) {
    view.stars = score->stars;
    view.place = tx.PlaceOf(*score);
  }
  auto result = LastResult(tx, player.id, period, gameWaits);
  view.rewardPending = result && result->rewardPending;
  // The order matters: IsNews needs a result and can mark it seen, so it runs only when there is
  // one.
  if (result && IsNews(tx, *result, shown)) {
    view.result = ReadRanking(tx, result->score.period, false, player, result->rewardPending);
  }
  return view;
}

// Decides whether the result should be shown, and records that it was. For an unseen result of
// period 12, an acknowledgement of 11 gives true and stores nothing; one of 12 marks it seen and
// gives false; none at all marks it seen and gives true, so it is delivered once.
bool GameService::IsNews(StoreTransaction& tx, FinishedResult& result, std::optional<int> shown) {
  if (result.score.resultSeen) return false;
  if (shown && *shown != result.score.period) return true;
  result.score.resultSeen = true;
  tx.SaveScore(result.score);
  return !shown;
}

Protocol::PlayerCopy GameService::ToCopy(const PlayerView& view) {
  const PlayerRow& player = view.player;
  Protocol::PlayerCopy copy;
  copy.player = {.uuid = Wire32(player.id),
                 .update = true,
                 .name = player.name,
                 .renamed = player.renamed,
                 .coin = Wire32(player.coin),
                 .stage = Wire32(player.stage),
                 .solves = Wire32(player.solves),
                 .signDay = Wire32(player.signDay),
                 .signTime = Wire32(player.signTime),
                 .levelReward = Wire32(player.levelReward),
                 .starReward = Wire32(view.stars),
                 .rewardWaits = view.rewardPending,
                 .onlyGold = player.onlyGold,
                 .stages = player.stages.Records()};
  copy.ranking.selfRank = view.place;
  if (view.result) copy.ranking.result = ToDocument(*view.result);
  copy.ranking.time = Wire32(view.now);
  return copy;
}

std::optional<ScoreRow> GameService::CreditStars(StoreTransaction& tx, const PlayerRow& player,
                                                 std::int64_t period, std::int64_t gains,
                                                 std::int64_t claimed, std::int64_t now) {
  const std::optional<ScoreRow> stored = tx.FindScore(period, player.id);
  ScoreRow score = stored.value_or(ScoreRow{period, player.id});
  // The stars a game claims count only as far as the gains seen in its uploads support them. With
  // 5 stars and evidence 6 stored, gains of 4 and a claim of 12 give min(12, 10) = 10; a claim of
  // 8 gives 8 and leaves 2 for a later upload.
  const std::int64_t credited = std::min(claimed, score.evidence + gains);
  // Nothing to add, so nothing is written; a player without a score in this period gets no row for
  // it.
  if (gains == 0 && credited <= score.stars) return stored;
  score.evidence += gains;
  // The time and sequence of reaching a score change only when the stars rise. An upload that
  // merely adds evidence keeps the earlier ones.
  if (credited > score.stars) {
    score.stars = credited;
    score.reachedAt = now;
    score.reachedSeq = tx.SaveRisenScore(score);
  } else {
    tx.SaveScore(score);
  }
  return score;
}

ServiceAnswer GameService::UploadData(std::string_view device, std::string_view body) {
  std::optional<AcceptedUpload> upload;
  if (body != kRestoreBody) {
    upload = AcceptUpload(body, config.levelCount);
    if (!upload) return Rejection(400);
  }
  // A parallel upload of the same new device may store it between this one's look-up and its insert;
  // this one then runs again over the stored copy, which its row lock now orders.
  for (;;) {
    // A fresh copy for each round, because StoreUpload merges into the upload's stages and then
    // moves them away. Running again on the same object would start from altered data.
    std::optional<AcceptedUpload> attempt = upload;
    if (auto answer = StoreUpload(device, attempt ? &*attempt : nullptr)) return *answer;
  }
}

// A null `upload` is a restore. No value means that a new device's insert gave no id, and the
// caller has to start over.
std::optional<ServiceAnswer> GameService::StoreUpload(std::string_view device, AcceptedUpload* upload) {
  const Protocol::UploadRecord* record = upload ? &upload->record : nullptr;
  auto tx = store.Begin();
  const std::int64_t now = clock.Now();
  std::optional<PlayerRow> stored = tx->FindPlayer(device);
  if (!record) {
    // An unknown device has nothing to restore, which is a success with an empty object and not a
    // refusal.
    if (!stored) return Success(Json::object());
    const auto period = calendar.PeriodAt(now);
    const PlayerView view =
        ReadPlayer(*tx, *stored, now, period ? tx->FindScore(*period, stored->id) : std::nullopt);
    // Even a restore commits, since reading the player may have marked a result as seen.
    tx->Commit();
    return Success(ToCopy(view).ToJson());
  }

  PlayerRow player = stored.value_or(PlayerRow{});
  player.device = device;
  // The first copy is the baseline: only what later uploads add can count as won in a period.
  std::int64_t gains = 0;
  if (stored) {
    // The gains have to be taken before the merge, which overwrites the uploaded stages with the
    // combined ones.
    gains = upload->stages.GainsOver(stored->stages);
    upload->stages = stored->stages.MergedWith(upload->stages);
  }
  // Once chosen through "editName" the name is the server's; until then the game's generated one. A
  // player whose first name breaks the rule gets the default one, never an empty name.
  if (!player.renamed && Protocol::PlayerName::IsAcceptable(record->name)) {
    player.name = record->name;
  } else if (player.name.empty()) {
    player.name = Protocol::PlayerName::kDefault;
  }
  // An upload without the id while the server holds one for this device comes from an installation
  // that missed its restore: its counters start from nothing, so the server's coins and solves stand,
  // and the answer's copy gives them back to the game.
  const bool missedRestore = stored && record->uuid == 0;
  if (!missedRestore) {
    player.coin = record->coin;
    player.solves = record->solves;
  }
  // The highest stage never falls, even when an older copy is uploaded, while the daily and reward
  // fields below take the upload's values as they are.
  player.stage = std::max<std::int64_t>(player.stage, record->stage);
  player.signDay = record->signDay;
  player.signTime = record->signTime;
  player.levelReward = record->levelReward;
  player.onlyGold = record->onlyGold;
  player.stages = std::move(upload->stages);
  player.updatedAt = now;
  if (stored) {
    tx->UpdatePlayer(player);
  } else if (const auto id = tx->InsertPlayer(player)) {
    // The score rows below are stored under this id, so a new player must be inserted before any
    // stars are credited.
    player.id = *id;
  } else {
    // Leaves without a commit; UploadData runs the upload again and should then find the stored
    // player.
    return std::nullopt;
  }

  const auto period = calendar.PeriodAt(now);
  std::optional<ScoreRow> score;
  // The stage must be past the configured level: with 20 set, stage 20 earns nothing and 21 does.
  // Below that, a score already stored for the period is still read for the answer, but not
  // changed.
  if (period && player.stage > config.rank.userLevel) {
    score = CreditStars(*tx, player, *period, gains, record->starReward, now);
  } else if (period) {
    score = tx->FindScore(*period, player.id);
  }
  const PlayerView view = ReadPlayer(*tx, player, now, score, record->rewardWaits, record->resultShown);
  tx->Commit();
  return Success(ToCopy(view).ToJson());
}

ServiceAnswer GameService::GetRankData(std::string_view device, std::string_view body) {
  const auto doc = ParseObject(body);
  const auto request = doc ? Protocol::RankingRequest::Read(*doc) : std::nullopt;
  if (!request) return Rejection(400);
  // 0 asks for the running table; 1 and null for the finished one while its result is still news.
  const bool finishedWanted = !request->isGetRank || *request->isGetRank != 0;

  auto tx = store.Begin();
  const std::int64_t now = clock.Now();
  const auto player = tx->FindPlayer(device);
  if (!player) return Refusal();
  const auto period = calendar.PeriodAt(now);
  auto result = LastResult(*tx, player->id, period);
  // Taken before IsNews, which changes only the seen mark, so both tables below report the same
  // reward state.
  const bool pending = result && result->rewardPending;

  // An acknowledgement counts whichever table is asked for; without one, only the finished table's
  // answer marks its result seen.
  bool news = false;
  if (result && (finishedWanted || request->resultShown)) news = IsNews(*tx, *result, request->resultShown);

  RankingView view;
  // These fields are the whole answer when no period is current. There is no finished result then
  // either, so neither branch below runs.
  view.rewardPending = pending;
  view.player = *player;
  // A finished table is sent only while its reward is pending or its result is news. Otherwise
  // even a request for it gets the running table.
  if (finishedWanted && result && (pending || news)) {
    view = ReadRanking(*tx, result->score.period, false, *player, pending);
  } else if (period) {
    view = ReadRanking(*tx, *period, true, *player, pending);
  }
  tx->Commit();
  return Success(ToDocument(view).ToJson());
}

ServiceAnswer GameService::GetRankReward(std::string_view device) {
  auto tx = store.Begin();
  const auto player = tx->FindPlayer(device);
  if (!player) return Refusal();
  auto result = LastResult(*tx, player->id, calendar.PeriodAt(clock.Now()));
  if (!result || !result->rewarded) return Refusal();
  // A claim repeated because its answer was lost gets the same grant again; the game pays a period's
  // reward once, by its own mark.
  if (!result->score.rewardClaimed || !result->score.resultSeen) {
    result->score.rewardClaimed = true;
    result->score.resultSeen = true;
    tx->SaveScore(result->score);
  }
  tx->Commit();
  return Success(Protocol::RankReward{RewardFor(result->place)}.ToJson());
}

ServiceAnswer GameService::EditName(std::string_view device, std::string_view body) {
  const auto doc = ParseObject(body);
  const auto change = doc ? Protocol::NameChange::Read(*doc) : std::nullopt;
  if (!change) return Rejection(400);
  const std::string& name = change->name;
  // A name that breaks the rule is a refusal with status 200, so the game can tell it from a
  // malformed request, which gets 400.
  if (!Protocol::PlayerName::IsAcceptable(name)) return Refusal();

  auto tx = store.Begin();
  auto player = tx->FindPlayer(device);
  // A player can choose a name once; a second try is refused whatever the name.
  if (!player || player->renamed) return Refusal();
  player->name = name;
  // From now on StoreUpload ignores the name in uploads, so an older copy cannot undo the choice.
  player->renamed = true;
  player->updatedAt = clock.Now();
  tx->UpdatePlayer(*player);
  tx->Commit();
  return Success(Protocol::NameChange{name}.ToJson());
}

ServiceAnswer GameService::GetSelfRankVal(std::string_view device) {
  auto tx = store.Begin();
  const auto player = tx->FindPlayer(device);
  if (!player) return Refusal();
  // Zero stands for no place: no period is current, or the player has no score in it.
  int place = 0;
  if (const auto period = calendar.PeriodAt(clock.Now())) {
    if (const auto score = tx->FindScore(*period, player->id)) place = tx->PlaceOf(*score);
  }
  return Success(Protocol::SelfRank{place}.ToJson());
}

ServiceAnswer GameService::PostEvents(std::string_view device, std::string_view body) {
  std::vector<std::string_view> lines;
  // Splits at line feeds, drops one carriage return at each end and skips blank lines: "a\r\n\nb"
  // gives "a" and "b". The pieces are views into `body`, which must outlive them. After the last
  // line `start` passes the size and the loop ends.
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
  // All lines are checked before any is stored, so one bad line refuses the whole request.
  for (std::string_view line : lines) {
    if (line.size() > static_cast<std::size_t>(limits.lineBytes) || !Protocol::IsEventLineText(line))
      return Rejection(400);
  }
  const std::int64_t now = clock.Now();
  auto tx = store.Begin();
  // Taking off the remainder rounds down to the start of the day: 200000 - 27200 = 172800. With a
  // limit of 100 and 95 stored, 5 more lines pass, but 6 are refused together and none is stored.
  // A limit of 0 turns the check off.
  if (limits.linesPerDeviceDay > 0 &&
      tx->CountEvents(device, now - now % kDaySeconds) + static_cast<std::int64_t>(lines.size()) >
          limits.linesPerDeviceDay) {
    return Rejection(429);
  }
  tx->AddEvents(device, lines, now);
  tx->Commit();
  return Success({{Wire::stored, lines.size()}});
}

std::int64_t GameService::DeleteOldEvents() {
  // Checked here as well, because the retention thread also runs when only rankings have a limit;
  // 0 keeps all events.
  if (config.events.retentionDays <= 0) return 0;
  // Widened to 64 bits before multiplying, so a large number of days cannot overflow an int.
  const std::int64_t before = clock.Now() - std::int64_t{config.events.retentionDays} * kDaySeconds;
  return DeleteInBatches(
      store, [before](StoreTransaction& tx) { return tx.DeleteEventsBefore(before, kRetentionBatch); });
}

std::int64_t GameService::DeleteOldRankings() {
  const auto current = calendar.PeriodAt(clock.Now());
  // Nothing is old enough until more periods have passed than are kept. With 3 kept, period 3
  // deletes nothing and period 12 gives a cut-off of 9.
  if (config.rank.keepPeriods <= 0 || !current || *current <= config.rank.keepPeriods) return 0;
  const std::int64_t before = *current - config.rank.keepPeriods;
  const std::int64_t deleted = DeleteInBatches(
      store, [before](StoreTransaction& tx) { return tx.DeleteScoresBefore(before, kRetentionBatch); });
  // The counts go in a transaction after the scores': on PostgreSQL a deleted score lowers its count as
  // its transaction commits, which would bring back a count row deleted beside it.
  auto tx = store.Begin();
  tx->DeleteScoreCountsBefore(before);
  tx->Commit();
  // The number of score rows only; the removed counts are not included in what the retention log
  // reports.
  return deleted;
}

}  // namespace Kestrune::Zentavo::Server

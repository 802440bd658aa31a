#include "protocol/Messages.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "protocol/JsonParser.h"
#include "protocol/PlayerName.h"
#include "protocol/WireNames.h"

namespace Kestrune::Zentavo::Protocol {
namespace {

constexpr std::size_t kStars = 1;
constexpr std::size_t kGain = 3;
constexpr std::size_t kTime = 4;

std::optional<int> Integer(const Json& object, std::string_view member) {
  return JsonParser::ReadInt(JsonParser::Find(object, {member}));
}

// A count kept by the game: a 32-bit integer that is not negative.
std::optional<int> Counter(const Json& object, std::string_view member) {
  const auto value = Integer(object, member);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

std::optional<int> Counter(const Json* value) {
  const auto number = JsonParser::ReadInt(value);
  if (!number || *number < 0) return std::nullopt;
  return number;
}

// The optional member `member` of a request: none when it is missing; false when it is there but not
// an integer of at least `low`.
bool ReadOptional(const Json& object, std::string_view member, int low, std::optional<int>& value) {
  const Json* found = JsonParser::Find(object, {member});
  if (found == nullptr) return true;
  value = JsonParser::ReadInt(found);
  return value && *value >= low;
}

// The rewards and tasks of the configuration are item lists of one [kind, amount] pair, read as
// entry[1][0][1].
Json CoinItem(int kind, int amount) {
  return Json::array({kind, Json::array({Json::array({1, amount})})});
}

// The members that the upload record and the player's copy share, read alike.
std::optional<UploadRecord> ReadPlayer(const Json& d) {
  if (!d.is_object()) return std::nullopt;
  UploadRecord player;
  const auto uuid = Counter(d, Wire::uuid);
  const auto status = JsonParser::ReadText(JsonParser::Find(d, {Wire::stagesInfoStatus}));
  const auto rename = Integer(d, Wire::rename);
  const auto coin = Counter(d, Wire::coin);
  const auto stage = Counter(d, Wire::stage);
  const auto solves = Counter(JsonParser::Find(d, {Wire::items, 0}));
  const auto signDay = Counter(d, Wire::signDay);
  const auto signTime = Counter(d, Wire::signTime);
  const auto levelReward = Counter(d, Wire::levelReward);
  const auto starReward = Counter(d, Wire::starReward);
  const auto isGetRank = Integer(d, Wire::isGetRank);
  const auto onlyGold = JsonParser::ReadBool(JsonParser::Find(d, {Wire::onlyGold}));
  const Json* name = JsonParser::Find(d, {Wire::name});
  const Json* stagesInfo = JsonParser::Find(d, {Wire::stagesInfo});
  if (!uuid || !status || !rename || !coin || !stage || *stage < 1 || !solves || !signDay || !signTime ||
      !levelReward || !starReward || !isGetRank || !onlyGold || name == nullptr || !name->is_string() ||
      stagesInfo == nullptr) {
    return std::nullopt;
  }
  auto stages = ReadStageRecords(*stagesInfo);
  if (!stages || stages->size() > static_cast<std::size_t>(*stage)) return std::nullopt;
  player.uuid = *uuid;
  player.update = *status == Wire::statusUpdate;
  player.name = name->get<std::string>();
  player.renamed = *rename == 1;
  player.coin = *coin;
  player.stage = *stage;
  player.solves = *solves;
  player.signDay = *signDay;
  player.signTime = *signTime;
  player.levelReward = *levelReward;
  player.starReward = *starReward;
  player.rewardWaits = *isGetRank == 1;
  player.onlyGold = *onlyGold;
  player.stages = std::move(*stages);
  return player;
}

Json LineJson(const Json& userId, const std::string& name, const std::string& stars, const char* placeMember,
              const Json& place) {
  return {{Wire::userId, userId}, {Wire::name, name}, {Wire::starNum, stars}, {placeMember, place}};
}

}  // namespace

Json Success(Json data) {
  return {{Wire::code, kSuccessCode}, {Wire::data, std::move(data)}};
}

Json Failure() {
  return {{Wire::code, kFailureCode}, {Wire::data, Json::object()}};
}

const Json* SuccessData(const Json& answer) {
  if (JsonParser::Get_code(answer) != kSuccessCode) return nullptr;
  const Json* data = JsonParser::Find(answer, {Wire::data});
  return data != nullptr && data->is_object() ? data : nullptr;
}

std::optional<std::vector<StageRecord>> ReadStageRecords(const Json& array) {
  if (!array.is_array() || array.empty()) return std::nullopt;
  std::vector<StageRecord> records;
  records.reserve(array.size());
  for (std::size_t k = 0; k < array.size(); ++k) {
    const Json& entry = array[k];
    if (!entry.is_array() || entry.size() != StageRecord{}.size()) return std::nullopt;
    StageRecord record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
      const auto value = JsonParser::ReadInt(&entry[i]);
      if (!value) return std::nullopt;
      record[i] = *value;
    }
    const bool starsOk =
        record[kStars] >= 0 && record[kStars] <= 3 && record[kGain] >= 0 && record[kGain] <= 3;
    if (record[0] != static_cast<std::int64_t>(k) || !starsOk || record[kTime] < 0) return std::nullopt;
    records.push_back(record);
  }
  return records;
}

Json WriteStageRecords(const std::vector<StageRecord>& records) {
  Json array = Json::array();
  for (const StageRecord& record : records) array.push_back(record);
  return array;
}

Json UploadRecord::ToJson() const {
  Json record = {
      {Wire::uuid, uuid},
      {Wire::stagesInfoStatus, update ? Wire::statusUpdate : Wire::statusInsert},
      {Wire::name, name},
      {Wire::rename, renamed ? 1 : 0},
      {Wire::coin, coin},
      {Wire::stage, stage},
      {Wire::items, Json::array({solves, 0, 0})},
      {Wire::signDay, signDay},
      {Wire::signTime, signTime},
      {Wire::levelReward, levelReward},
      {Wire::starReward, starReward},
      {Wire::starSchedule, 0},
      {Wire::isGetRank, rewardWaits ? 1 : 0},
      {Wire::background, 0},
      {Wire::backgroundList, Json::array({0})},
      {Wire::onlyGold, onlyGold},
      {Wire::stagesInfo, WriteStageRecords(stages)},
  };
  if (resultShown) record[Wire::resultShown] = *resultShown;
  return record;
}

std::string UploadRecord::ToText() const {
  return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<UploadRecord> UploadRecord::Read(const Json& record) {
  std::optional<UploadRecord> player = ReadPlayer(record);
  if (player && !ReadOptional(record, Wire::resultShown, kNoResultShown, player->resultShown))
    return std::nullopt;
  return player;
}

Json RankingDocument::ToJson() const {
  Json list = Json::array();
  for (const RankLine& line : lines) {
    list.push_back(LineJson(line.userId, line.name, line.stars, Wire::rankNum, line.placeNumber));
  }
  Json self = Json::array();
  if (own) self.push_back(LineJson(own->userId, own->name, own->stars, Wire::rankVal, own->place));
  Json document = {{Wire::status, running},
                   {Wire::isGetRank, rewardWaits ? 1 : 0},
                   {Wire::rankEntries, list},
                   {Wire::selfRank, self}};
  if (period) document[Wire::period] = *period;
  return document;
}

std::optional<RankingDocument> RankingDocument::Read(const Json& document) {
  const auto entries = JsonParser::Get_rank_list(document);
  const auto own = JsonParser::Get_self_rank(document);
  const auto running = JsonParser::Get_status(document);
  const auto isGetRank = JsonParser::Get_is_get_rank(document);
  if (!entries || !own || !running || !isGetRank) return std::nullopt;
  RankingDocument ranking;
  if (const Json* data = JsonParser::Find(document, {Wire::data});
      !ReadOptional(*data, Wire::period, 0, ranking.period)) {
    return std::nullopt;
  }
  ranking.running = *running;
  ranking.rewardWaits = *isGetRank == 1;
  ranking.lines.reserve(entries->size());
  for (const auto& entry : *entries) {
    ranking.lines.push_back(
        {entry[0], *JsonParser::ReadText(&entry[1]), *JsonParser::ReadText(&entry[2]), entry[3]});
  }
  if (!own->empty()) {
    const std::vector<Json>& line = *own;
    ranking.own = OwnRankLine{line[0], *JsonParser::ReadText(&line[1]), *JsonParser::ReadText(&line[2]),
                              *JsonParser::ReadInt(&line[3])};
  }
  return ranking;
}

std::string RankingRequest::ToText() const {
  Json body = {{Wire::isGetRank, isGetRank ? Json(*isGetRank) : Json(nullptr)}};
  if (resultShown) body[Wire::resultShown] = *resultShown;
  return body.dump();
}

std::optional<RankingRequest> RankingRequest::Read(const Json& body) {
  const Json* wanted = JsonParser::Find(body, {Wire::isGetRank});
  if (wanted == nullptr) return std::nullopt;
  RankingRequest request;
  if (!wanted->is_null()) {
    request.isGetRank = JsonParser::ReadInt(wanted);
    if (!request.isGetRank) return std::nullopt;
  }
  if (!ReadOptional(body, Wire::resultShown, kNoResultShown, request.resultShown)) return std::nullopt;
  return request;
}

Json RankingState::RankData() const {
  return {{Wire::data, result ? result->ToJson() : Json::object()}};
}

std::optional<RankingState> RankingState::Read(const Json& data) {
  const auto selfRank = Integer(data, Wire::selfRank);
  const auto time = Integer(data, Wire::time);
  const Json* rankData = JsonParser::Find(data, {Wire::rankData});
  const Json* resultData = rankData != nullptr ? JsonParser::Find(*rankData, {Wire::data}) : nullptr;
  if (!selfRank || !time || resultData == nullptr || !resultData->is_object()) return std::nullopt;
  RankingState state{*selfRank, std::nullopt, *time};
  if (!resultData->empty()) {
    state.result = RankingDocument::Read(*rankData);
    if (!state.result) return std::nullopt;
  }
  return state;
}

Json PlayerCopy::ToJson() const {
  return {
      {Wire::uuid, player.uuid},
      {Wire::stagesInfoStatus, player.update ? Wire::statusUpdate : Wire::statusInsert},
      {Wire::rename, player.renamed ? 1 : 0},
      {Wire::coin, player.coin},
      {Wire::stage, player.stage},
      {Wire::items, Json::array({player.solves, 0, 0})},
      {Wire::signDay, player.signDay},
      {Wire::signTime, player.signTime},
      {Wire::levelReward, player.levelReward},
      {Wire::starReward, player.starReward},
      {Wire::onlyGold, player.onlyGold},
      {Wire::selfRank, ranking.selfRank},
      {Wire::name, player.name},
      {Wire::isGetRank, player.rewardWaits ? 1 : 0},
      {Wire::rankData, ranking.RankData()},
      {Wire::stagesInfo, WriteStageRecords(player.stages)},
      {Wire::time, ranking.time},
  };
}

std::optional<PlayerCopy> PlayerCopy::Read(const Json& data) {
  auto player = ReadPlayer(data);
  if (!player || !PlayerName::IsAcceptable(player->name)) return std::nullopt;
  auto ranking = RankingState::Read(data);
  if (!ranking) return std::nullopt;
  return PlayerCopy{std::move(*player), std::move(*ranking)};
}

Json ConfigDocument::ToJson() const {
  Json rewards = Json::array();
  for (std::size_t k = 0; k < rankRewards.size(); ++k) {
    rewards.push_back(CoinItem(static_cast<int>(k) + 1, rankRewards[k]));
  }
  Json taskItems = Json::array();
  for (const Task& task : tasks) taskItems.push_back(CoinItem(task.target, task.reward));
  return {
      {Wire::rankList,
       {{Wire::time, time},
        {Wire::rankStartTime, rankStartTime},
        {Wire::rankPeriod, rankPeriod},
        {Wire::rankUserLevel, rankUserLevel},
        {Wire::rankRewardList, rewards}}},
      {Wire::taskList,
       {{Wire::taskPeriod, taskPeriod}, {Wire::taskUserLevel, taskUserLevel}, {Wire::taskInfo, taskItems}}},
  };
}

std::optional<ConfigDocument> ConfigDocument::Read(const Json& answer) {
  if (!JsonParser::IsConfigReadable(answer)) return std::nullopt;
  ConfigDocument config;
  config.time = *JsonParser::Get_time(answer);
  config.rankStartTime = *JsonParser::Get_rank_start_time(answer);
  config.rankPeriod = *JsonParser::Get_rank_period(answer);
  config.rankUserLevel = *JsonParser::Get_rank_user_level(answer);
  const auto rewards = *JsonParser::Get_rank_reward_list(answer);
  std::copy_n(rewards.begin(), config.rankRewards.size(), config.rankRewards.begin());
  config.taskPeriod = *JsonParser::Get_task_period(answer);
  config.taskUserLevel = *JsonParser::Get_task_user_level(answer);
  const auto tasks = *JsonParser::Get_task_info(answer);
  for (std::size_t day = 0; day < tasks.size(); ++day) config.tasks[day] = {tasks[day].X, tasks[day].Y};
  return config;
}

Json SelfRank::ToJson() const {
  return {{Wire::selfRank, place}};
}

std::optional<SelfRank> SelfRank::Read(const Json& data) {
  const auto place = Integer(data, Wire::selfRank);
  if (!place) return std::nullopt;
  return SelfRank{*place};
}

Json RankReward::ToJson() const {
  return {{Wire::coin, coin}};
}

std::optional<RankReward> RankReward::Read(const Json& data) {
  const auto coin = Counter(data, Wire::coin);
  if (!coin) return std::nullopt;
  return RankReward{*coin};
}

Json NameChange::ToJson() const {
  return {{Wire::name, name}};
}

std::string NameChange::ToText() const {
  return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<NameChange> NameChange::Read(const Json& body) {
  const Json* name = JsonParser::Find(body, {Wire::name});
  if (name == nullptr || !name->is_string()) return std::nullopt;
  return NameChange{name->get<std::string>()};
}

}  // namespace Kestrune::Zentavo::Protocol

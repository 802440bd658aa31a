/*
 * Converts the protocol's messages between structs and JSON, checking form and range before a
 * struct is handed out. Most messages are read from a parsed document, but an upload is read from
 * its text: UploadReader collects the members from parser events, and only when parsing has ended
 * does ReadPlayer take them from it. The same ReadPlayer serves the player's copy through
 * DocumentMembers, so both forms of a player follow the same rules. Ranking data nests: PlayerCopy
 * holds a RankingState, which may hold a RankingDocument, and a failure in an inner one fails the
 * outer one.
 */
#include "protocol/Messages.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "protocol/JsonParser.h"
#include "protocol/PlayerName.h"
#include "protocol/WireNames.h"

namespace Kestrune::Zentavo::Protocol {
namespace {

// Slots of a StageRecord that have a range to check. Slot 0 is the position, and slot 2 is checked
// only for being an integer.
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

// For a value that has already been located, or null when it was not found.
std::optional<int> Counter(const Json* value) {
  const auto number = JsonParser::ReadInt(value);
  if (!number || *number < 0) return std::nullopt;
  return number;
}

// An optional member of a request, `found` where it stands: none when it is missing; false when it is
// there but not an integer of at least `low`.
bool ReadOptional(const Json* found, int low, std::optional<int>& value) {
  if (found == nullptr) return true;
  // A number below `low` stays in `value` although the result is false, so callers must drop the
  // whole struct on false, as the readers below do.
  value = JsonParser::ReadInt(found);
  return value && *value >= low;
}

// The rewards and tasks of the configuration are item lists of one [kind, amount] pair, read as
// entry[1][0][1].
Json CoinItem(int kind, int amount) {
  // CoinItem(4, 10) gives [4, [[1, 10]]], so that entry[1][0][1] is the 10.
  return Json::array({kind, Json::array({Json::array({1, amount})})});
}

// Whether `record` is a valid stage record for level `index` (counting from 0).
bool IsStageRecordAt(const StageRecord& record, std::size_t index) {
  const bool starsOk = record[kStars] >= 0 && record[kStars] <= 3 && record[kGain] >= 0 && record[kGain] <= 3;
  // The position must equal the record's own index, so a gap, a duplicate or another order fails:
  // [0, 3, 0, 1, 500] is valid at index 0 and nowhere else.
  return record[0] == static_cast<std::int64_t>(index) && starsOk && record[kTime] >= 0;
}

// The members of a player's copy as a parsed document holds them.
class DocumentMembers {
 public:
  explicit DocumentMembers(const Json& document) : document(document) {}
  bool IsObject() const { return document.is_object(); }
  const Json* Member(std::string_view name) const { return JsonParser::Find(document, {name}); }
  const Json* FirstItem() const { return JsonParser::Find(document, {Wire::items, 0}); }
  std::optional<std::vector<StageRecord>> TakeStages() const {
    const Json* stages = Member(Wire::stagesInfo);
    if (stages == nullptr) return std::nullopt;
    return ReadStageRecords(*stages);
  }

 private:
  // Only a reference: the document has to outlive this object and every pointer that Member and
  // FirstItem return.
  const Json& document;
};

// The members that the upload record and the player's copy share, read alike from `d`, a
// DocumentMembers or the upload's streaming reader.
template <class Members>
std::optional<UploadRecord> ReadPlayer(Members& d) {
  if (!d.IsObject()) return std::nullopt;
  const auto counter = [&d](const char* member) { return Counter(d.Member(member)); };
  UploadRecord player;
  const auto uuid = counter(Wire::uuid);
  // ReadText takes a number as well as a string. Any text other than the update status counts as
  // an insert further down.
  const auto status = JsonParser::ReadText(d.Member(Wire::stagesInfoStatus));
  const auto rename = JsonParser::ReadInt(d.Member(Wire::rename));
  const auto coin = counter(Wire::coin);
  const auto stage = counter(Wire::stage);
  // Only the first item carries a value, the solves; the writers fill the other two with 0.
  const auto solves = Counter(d.FirstItem());
  const auto signDay = counter(Wire::signDay);
  const auto signTime = counter(Wire::signTime);
  const auto levelReward = counter(Wire::levelReward);
  const auto starReward = counter(Wire::starReward);
  const auto isGetRank = JsonParser::ReadInt(d.Member(Wire::isGetRank));
  const auto onlyGold = JsonParser::ReadBool(d.Member(Wire::onlyGold));
  const Json* name = d.Member(Wire::name);
  if (!uuid || !status || !rename || !coin || !stage || *stage < 1 || !solves || !signDay || !signTime ||
      !levelReward || !starReward || !isGetRank || !onlyGold || name == nullptr || !name->is_string()) {
    return std::nullopt;
  }
  // Called once and last, because the streaming reader moves its records out and has none to give
  // a second time.
  auto stages = d.TakeStages();
  // With a stage of 3, one to three records pass and four are refused. An empty list has already
  // failed in TakeStages.
  if (!stages || stages->size() > static_cast<std::size_t>(*stage)) return std::nullopt;
  player.uuid = *uuid;
  player.update = *status == Wire::statusUpdate;
  player.name = name->get<std::string>();
  // Any 32-bit integer is accepted for this flag, and only 1 means true; the reward flag below
  // works the same way.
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

// Reads an upload's text as it is parsed (nlohmann's SAX events), keeping only the members ReadPlayer
// asks for: scalars as they are, the first item, and the stage records straight into their vector. A
// member of another form is kept as an empty array or object, which reads as a wrong form; a member
// given twice counts by its last value, as in a parsed document.
class UploadReader {
 public:
  bool IsObject() const { return wasObject; }
  const Json* Member(std::string_view name) const {
    for (std::size_t k = 0; k < kMembers.size(); ++k) {
      // The slots of the items and the stage records stay empty, as those two are kept in fields
      // of their own. They are reached through FirstItem and TakeStages, not by name.
      if (kMembers[k] == name) return members[k] ? &*members[k] : nullptr;
    }
    return nullptr;
  }
  const Json* FirstItem() const { return firstItem ? &*firstItem : nullptr; }
  std::optional<std::vector<StageRecord>> TakeStages() {
    // The flag starts as false, so a member that never came is refused like a malformed one.
    if (!stagesValid || stages.empty()) return std::nullopt;
    return std::move(stages);
  }

  bool null() { return Scalar(Json(nullptr)); }
  bool boolean(bool value) { return Scalar(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Scalar(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Scalar(Json(value)); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Scalar(Json(value)); }
  bool string(Json::string_t& value) { return Scalar(Json(std::move(value))); }
  // JSON text has no binary values. Returning false from any of these events ends the parse as
  // failed.
  bool binary(Json::binary_t&) { return false; }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& name) {
    // The size of the table means a member nobody asks for. Keys of nested objects set this too,
    // which does no harm: it is read only for values at the top level, and each of those follows
    // its own key.
    member = kMembers.size();
    for (std::size_t k = 0; k < kMembers.size(); ++k) {
      if (kMembers[k] == name) member = k;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // What is being read at each level of nesting.
  enum class Level { Top, Items, Stages, Record, Skipped };
  static constexpr std::array<std::string_view, 15> kMembers{
      Wire::uuid,      Wire::stagesInfoStatus, Wire::rename,   Wire::coin,        Wire::stage,
      Wire::items,     Wire::signDay,          Wire::signTime, Wire::levelReward, Wire::starReward,
      Wire::isGetRank, Wire::onlyGold,         Wire::name,     Wire::stagesInfo,  Wire::resultShown};
  // Positions of Wire::items and Wire::stagesInfo in kMembers. They must change together with the
  // order of that table, or values land in the wrong place.
  static constexpr std::size_t kItems = 5;
  static constexpr std::size_t kStages = 13;
  // As deep as JsonParser::Parse lets a document nest.
  static constexpr std::size_t kMaxDepth = 64;

  bool Scalar(Json value) {
    if (levels.empty()) return false;  // the text is not an object
    switch (levels.back()) {
      case Level::Top:
        Keep(std::move(value));
        break;
      case Level::Items:
        // Later items are read past without being kept.
        if (!firstItemSeen) firstItem = std::move(value);
        firstItemSeen = true;
        break;
      case Level::Stages:
        stagesValid = false;
        break;
      case Level::Record: {
        const auto number = JsonParser::ReadInt(&value);
        if (!number || fields == record.size()) {
          stagesValid = false;
        } else {
          record[fields] = *number;
        }
        ++fields;
        break;
      }
      case Level::Skipped:
        break;
    }
    return true;
  }

  // A member of the top level with a value that is not an array of its own kind.
  void Keep(Json value) {
    // Reached when the items come as something other than an array. An earlier array's first item
    // is dropped, because the last value given for a member is the one that counts.
    if (member == kItems) {
      firstItem.reset();
    } else if (member == kStages) {
      stagesValid = false;
    } else if (member < kMembers.size()) {
      members[member] = std::move(value);
    }
  }

  bool Open(bool array) {
    // There is one level per open array or object, so with 64 open the next one ends the parse.
    if (levels.size() >= kMaxDepth) return false;
    if (levels.empty()) {
      // An outermost array is recorded as not being an object, and the parse stops at once.
      wasObject = !array;
      levels.push_back(Level::Top);
      return wasObject;
    }
    Level next = Level::Skipped;
    switch (levels.back()) {
      case Level::Top:
        if (array && member == kItems) {
          // A repeated member starts afresh, so nothing of its earlier value may remain; the stage
          // records are cleared for the same reason.
          firstItem.reset();
          firstItemSeen = false;
          next = Level::Items;
        } else if (array && member == kStages) {
          stages.clear();
          stagesValid = true;
          next = Level::Stages;
        } else {
          // Only the empty container is kept. What it holds is read at the Skipped level and
          // dropped.
          Keep(array ? Json::array() : Json::object());
        }
        break;
      case Level::Items:
        // A first item that is itself an array or object is kept as an empty one, which then fails
        // as a counter.
        if (!firstItemSeen) firstItem = array ? Json::array() : Json::object();
        firstItemSeen = true;
        break;
      case Level::Stages:
        if (array) {
          fields = 0;
          next = Level::Record;
        } else {
          stagesValid = false;
        }
        break;
      case Level::Record:
        // A record holds plain integers only, so anything nested in it spoils the whole list.
        stagesValid = false;
        break;
      case Level::Skipped:
        break;
    }
    // Every opening pushes a level, even a skipped one, because Close pops one for every end.
    levels.push_back(next);
    return true;
  }

  bool Close() {
    if (levels.back() == Level::Record) {
      // A record is judged when its array ends, with the number of records kept so far as the
      // position it must have. After a failure no more are added, but parsing goes on, since a
      // later copy of the member may still replace this one.
      if (fields != record.size() || !IsStageRecordAt(record, stages.size())) stagesValid = false;
      if (stagesValid) stages.push_back(record);
    }
    levels.pop_back();
    return true;
  }

  // The open arrays and objects, outermost first. It is empty before the document starts and after
  // it ends.
  std::vector<Level> levels;
  bool wasObject = false;
  std::size_t member = kMembers.size();
  std::array<std::optional<Json>, kMembers.size()> members;
  std::optional<Json> firstItem;
  bool firstItemSeen = false;
  std::vector<StageRecord> stages;
  // Becomes true when an array of stage records opens and false again at the first flaw in it.
  bool stagesValid = false;
  StageRecord record{};
  std::size_t fields = 0;
};

// The caller names the place member because table lines use Wire::rankNum and the player's own
// line Wire::rankVal.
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
  // An answer without a readable code holds no value here and so compares unequal, which refuses
  // it too.
  if (JsonParser::Get_code(answer) != kSuccessCode) return nullptr;
  const Json* data = JsonParser::Find(answer, {Wire::data});
  // The pointer refers into `answer`, which has to outlive its use.
  return data != nullptr && data->is_object() ? data : nullptr;
}

std::optional<std::vector<StageRecord>> ReadStageRecords(const Json& array) {
  // An empty array is refused, so a successful reading has at least one record.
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
    // This is the test the streaming reader applies as well, which keeps both ways of reading in
    // agreement.
    if (!IsStageRecordAt(record, k)) return std::nullopt;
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
  // Left out when unset, so that the reader can tell a missing member from kNoResultShown.
  if (resultShown) record[Wire::resultShown] = *resultShown;
  return record;
}

std::string UploadRecord::ToText() const {
  // No indentation, and characters outside ASCII stay unescaped. Invalid UTF-8 is replaced by
  // U+FFFD, where the default handler would throw.
  return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<UploadRecord> UploadRecord::Read(std::string_view text) {
  UploadReader reader;
  // False for a syntax error, for text after the object, and whenever the reader returned false
  // from an event.
  if (!Json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
  std::optional<UploadRecord> player = ReadPlayer(reader);
  // Read here and not in ReadPlayer, because the player's copy has no such member. The lower bound
  // lets -1 through and refuses -2.
  if (player && !ReadOptional(reader.Member(Wire::resultShown), kNoResultShown, player->resultShown))
    return std::nullopt;
  return player;
}

Json RankingDocument::ToJson() const {
  Json list = Json::array();
  for (const RankLine& line : lines) {
    list.push_back(LineJson(line.userId, line.name, line.stars, Wire::rankNum, line.placeNumber));
  }
  Json self = Json::array();
  // The own line travels as an array of one entry, or an empty array when the player has no line,
  // which Get_self_rank expects.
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
  // `data` cannot be null here, since the readers above succeeded only by finding members inside
  // it. A period may be missing, but one that is present must be an integer of at least 0.
  if (const Json* data = JsonParser::Find(document, {Wire::data});
      !ReadOptional(JsonParser::Find(*data, {Wire::period}), 0, ranking.period)) {
    return std::nullopt;
  }
  ranking.running = *running;
  ranking.rewardWaits = *isGetRank == 1;
  ranking.lines.reserve(entries->size());
  for (const auto& entry : *entries) {
    // Get_rank_list has already checked that both texts can be read, so these dereferences hold.
    ranking.lines.push_back(
        {entry[0], *JsonParser::ReadText(&entry[1]), *JsonParser::ReadText(&entry[2]), entry[3]});
  }
  if (!own->empty()) {
    const std::vector<Json>& line = *own;
    // Get_self_rank returns either no elements or exactly four, with the texts and the place
    // already checked.
    ranking.own = OwnRankLine{line[0], *JsonParser::ReadText(&line[1]), *JsonParser::ReadText(&line[2]),
                              *JsonParser::ReadInt(&line[3])};
  }
  return ranking;
}

std::string RankingRequest::ToText() const {
  // An unset value is written as null and not left out, because Read refuses a body without the
  // member.
  Json body = {{Wire::isGetRank, isGetRank ? Json(*isGetRank) : Json(nullptr)}};
  if (resultShown) body[Wire::resultShown] = *resultShown;
  return body.dump();
}

std::optional<RankingRequest> RankingRequest::Read(const Json& body) {
  const Json* wanted = JsonParser::Find(body, {Wire::isGetRank});
  if (wanted == nullptr) return std::nullopt;
  RankingRequest request;
  if (!wanted->is_null()) {
    // Any 32-bit integer is accepted; what values other than 0 and 1 mean is left to the caller.
    request.isGetRank = JsonParser::ReadInt(wanted);
    if (!request.isGetRank) return std::nullopt;
  }
  if (!ReadOptional(JsonParser::Find(body, {Wire::resultShown}), kNoResultShown, request.resultShown))
    return std::nullopt;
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
  // An empty object means there is no result to show. Anything else must be a complete ranking, or
  // the whole state is refused.
  if (!resultData->empty()) {
    // The outer object is passed because RankingDocument::Read looks up the data member itself.
    state.result = RankingDocument::Read(*rankData);
    if (!state.result) return std::nullopt;
  }
  return state;
}

// Unlike the upload's record this leaves out `resultShown` and the constant members, except for
// the two zero items, and adds the ranking's place, result and time.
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
  DocumentMembers members(data);
  auto player = ReadPlayer(members);
  // The name rule is applied here and not in ReadPlayer, which an upload with any name must also
  // pass.
  if (!player || !PlayerName::IsAcceptable(player->name)) return std::nullopt;
  auto ranking = RankingState::Read(data);
  if (!ranking) return std::nullopt;
  return PlayerCopy{std::move(*player), std::move(*ranking)};
}

Json ConfigDocument::ToJson() const {
  Json rewards = Json::array();
  for (std::size_t k = 0; k < rankRewards.size(); ++k) {
    // The kind runs from 1 to 4. The reader goes by the order of the array and does not look at
    // it.
    rewards.push_back(CoinItem(static_cast<int>(k) + 1, rankRewards[k]));
  }
  Json taskItems = Json::array();
  // For a task the first slot holds the target, which is read back as entry[0].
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
  // This check covers every dereference below; a new setting has to be added to it before it is
  // read here.
  if (!JsonParser::IsConfigReadable(answer)) return std::nullopt;
  ConfigDocument config;
  config.time = *JsonParser::Get_time(answer);
  config.rankStartTime = *JsonParser::Get_rank_start_time(answer);
  config.rankPeriod = *JsonParser::Get_rank_period(answer);
  config.rankUserLevel = *JsonParser::Get_rank_user_level(answer);
  const auto rewards = *JsonParser::Get_rank_reward_list(answer);
  // The reader spreads the rewards over ten places. The first four are copied, as places 5 to 10
  // only repeat the fourth.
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
  // Negative places are accepted too, unlike the coins of a RankReward, which must be at least 0.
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
  // Written like the upload's text: compact, unescaped, and without throwing on invalid UTF-8.
  return ToJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<NameChange> NameChange::Read(const Json& body) {
  const Json* name = JsonParser::Find(body, {Wire::name});
  // Only a JSON string will do, whereas the names in ranking lines may also be numbers. An empty
  // name passes, as the name rule is not applied here.
  if (name == nullptr || !name->is_string()) return std::nullopt;
  return NameChange{name->get<std::string>()};
}

}  // namespace Kestrune::Zentavo::Protocol

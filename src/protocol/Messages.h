#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

namespace Kestrune::Zentavo::Protocol {

using Platform::Json;

// Every document of the game server's protocol as a struct, with the one reading and the one writing
// of it that the game and zentavo-server share. A reading gives nothing when a member is missing, in
// another form or outside its range: the game then treats the answer like a failed request, the server
// the request like a malformed one.

// The envelope of every answer: "code" 200 with the content in "data", or 500 with an empty "data".
inline constexpr int kSuccessCode = 200;
inline constexpr int kFailureCode = 500;
Json Success(Json data);
Json Failure();
// The "data" object of an answer with the code 200; none for any other answer.
const Json* SuccessData(const Json& answer);

// One stage record per unlocked level, in level order: [position, best stars 0-3, 0, stars gained by
// the latest finish 0-3, time of the latest finish].
using StageRecord = std::array<std::int64_t, 5>;
// The records of a JSON array: each five 32-bit integers, positions counting from 0, stars and gains
// 0 to 3, times not negative.
std::optional<std::vector<StageRecord>> ReadStageRecords(const Json& array);
Json WriteStageRecords(const std::vector<StageRecord>& records);

// "result_shown" of a request: the finished period whose result the game has shown, kNoResultShown
// when it has shown none. A game that acknowledges results sends it (whenever a result may be news to
// it), and the server then counts a result as seen only once it is named here; a request without it
// comes from a game that does not, and counts a result as seen once it is in the answer.
inline constexpr int kNoResultShown = -1;

// "uploadData"'s body: the player's copy as the game keeps it.
struct UploadRecord {
  int uuid = 0;
  // "stagesInfoStatus": "update", or "insert" for the first upload of a run.
  bool update = false;
  std::string name;
  bool renamed = false;
  int coin = 0;
  int stage = 1;
  int solves = 0;
  int signDay = 0;
  int signTime = 0;
  int levelReward = 0;
  int starReward = 0;
  // "is_get_rank": a ranking reward waits to be collected.
  bool rewardWaits = false;
  // Nothing but coins changed since the run's start-up.
  bool onlyGold = false;
  std::vector<StageRecord> stages;
  // "result_shown", after the other members when there is one.
  std::optional<int> resultShown = std::nullopt;

  bool operator==(const UploadRecord&) const = default;

  // The members in the order the server has always been sent them, with the constant ones.
  Json ToJson() const;
  // Compact JSON, the exact text that is signed and sent.
  std::string ToText() const;
  // Reads the text as it is parsed, with no document in between. Counters are non-negative 32-bit
  // integers, the stage at least 1, at most one stage record per level up to the stage; the name is any
  // text (the server applies its own rule to it).
  static std::optional<UploadRecord> Read(std::string_view text);
};

// One line of a ranking table. "user_id" and "rank_num" are kept as sent: the game shows neither.
struct RankLine {
  Json userId;
  std::string name;
  // "star_num", a text on the wire.
  std::string stars;
  Json placeNumber;

  bool operator==(const RankLine&) const = default;
};

// The player's own line: the same with the place as an integer (0 or less: none).
struct OwnRankLine {
  Json userId;
  std::string name;
  std::string stars;
  int place = 0;

  bool operator==(const OwnRankLine&) const = default;
};

// "getRankData"'s answer, and the finished period's result inside the player's copy.
struct RankingDocument {
  // True while the period runs; false for a finished period's final table.
  bool running = true;
  bool rewardWaits = false;
  std::vector<RankLine> lines;
  std::optional<OwnRankLine> own;
  // "period": which finished period this is, the number that "result_shown" gives back; none in a
  // running table, or from a server that takes no acknowledgement.
  std::optional<int> period = std::nullopt;

  bool operator==(const RankingDocument&) const = default;

  // The "data" object.
  Json ToJson() const;
  // From a document whose "data" member is the ranking ({"code", "data"} or the copy's "rank_data").
  static std::optional<RankingDocument> Read(const Json& document);
};

// "getRankData"'s body: 0 asks for the running table, 1 for the finished one while it is news or its
// reward waits, none (null) for the finished one only when there is one to show.
struct RankingRequest {
  std::optional<int> isGetRank;
  // "result_shown", after "is_get_rank" when there is one.
  std::optional<int> resultShown = std::nullopt;

  bool operator==(const RankingRequest&) const = default;

  std::string ToText() const;
  static std::optional<RankingRequest> Read(const Json& body);
};

// The ranking state that every "uploadData" answer carries; after a finished level it is all the game
// reads of the answer.
struct RankingState {
  // The place in the running period, 0 when none.
  int selfRank = 0;
  // "rank_data": a finished period's result to show once, none when there is nothing to show.
  std::optional<RankingDocument> result;
  // The server's time, Unix seconds.
  int time = 0;

  bool operator==(const RankingState&) const = default;

  // "rank_data" as the ranking window takes it: {"data": the ranking document, or {}}.
  Json RankData() const;
  // From the answer's "data" object.
  static std::optional<RankingState> Read(const Json& data);
};

// "uploadData"'s answer: the stored copy of the player with the ranking state.
struct PlayerCopy {
  // The stored player; its `starReward` holds the stars credited in the running period and its
  // `rewardWaits` whether a ranking reward waits.
  UploadRecord player;
  RankingState ranking;

  bool operator==(const PlayerCopy&) const = default;

  // The "data" object, members in the order the game has always read them.
  Json ToJson() const;
  // From the answer's "data" object. The name must keep the name rule, the counters their ranges.
  static std::optional<PlayerCopy> Read(const Json& data);
};

// The "getConfig" answer: the server's clock, the ranking period and the task settings.
struct ConfigDocument {
  struct Task {
    int target = 0;
    int reward = 0;
    bool operator==(const Task&) const = default;
  };

  int time = 0;
  int rankStartTime = 0;
  int rankPeriod = 0;
  int rankUserLevel = 0;
  // Coins for places 1, 2 and 3, then one amount for places 4 to 10.
  std::array<int, 4> rankRewards{};
  int taskPeriod = 0;
  int taskUserLevel = 0;
  // Monday to Friday.
  std::array<Task, 5> tasks{};

  bool operator==(const ConfigDocument&) const = default;

  // The "data" object.
  Json ToJson() const;
  // From the whole answer: every member or nothing, so that two periods are never mixed.
  static std::optional<ConfigDocument> Read(const Json& answer);
};

// "getSelfRankVal"'s answer: the place in the running period, 0 when none.
struct SelfRank {
  int place = 0;
  bool operator==(const SelfRank&) const = default;
  Json ToJson() const;
  static std::optional<SelfRank> Read(const Json& data);
};

// "getRankReward"'s answer: the coins granted.
struct RankReward {
  int coin = 0;
  bool operator==(const RankReward&) const = default;
  Json ToJson() const;
  static std::optional<RankReward> Read(const Json& data);
};

// "editName"'s body, and its answer with the name taken.
struct NameChange {
  std::string name;
  bool operator==(const NameChange&) const = default;
  Json ToJson() const;
  // Compact JSON; bytes that are not UTF-8 are replaced, so that any typed text makes a body.
  std::string ToText() const;
  static std::optional<NameChange> Read(const Json& body);
};

}  // namespace Kestrune::Zentavo::Protocol

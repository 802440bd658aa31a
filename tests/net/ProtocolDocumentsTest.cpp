/*
 * Checks the documents that game and server exchange, by writing them, reading them back and
 * comparing the whole structures. Further tests read fixed wire texts, so that writer and reader
 * can't drift away from the known format together, and damage single members to see the document
 * refused. Rankings and configurations travel inside an answer made by Success, while uploads,
 * requests and player copies are read without it. The two sample builders supply valid values that
 * the tests then alter.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/ConfigDocument.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"

namespace {

namespace Protocol = Kestrune::Zentavo::Protocol;
using Kestrune::Zentavo::JsonParser;
using Platform::Json;

// The values must stay within the ranges that reading enforces, because the range test uses this
// record as its good copy. Stage 3 goes with three stage records; a lower stage would make the
// record unreadable.
Protocol::UploadRecord SampleRecord() {
  return {.uuid = 17,
          .update = true,
          .name = "Ada_7",
          .renamed = true,
          .coin = 250,
          .stage = 3,
          .solves = 4,
          .signDay = 5,
          .signTime = 1767268800,
          .levelReward = 20,
          .starReward = 6,
          .rewardWaits = true,
          .onlyGold = true,
          .stages = {{0, 3, 0, 3, 1767268800}, {1, 2, 0, 1, 1767268900}, {2, 0, 0, 0, 0}}};
}

// A running ranking has no reward waiting and a finished one has, so both flags change together.
// The ids and places of the lines are Json values, since they may arrive as numbers or as text;
// the own place is a plain integer.
Protocol::RankingDocument SampleRanking(bool running) {
  return {.running = running,
          .rewardWaits = !running,
          .lines = {{Json(9), "Top", "40", Json(1)}, {Json(17), "Ada_7", "12", Json(2)}},
          .own = Protocol::OwnRankLine{Json(17), "Ada_7", "12", 2}};
}

// Each document written and read back is the same document; what the writer gives is what the reader
// takes, on whichever side of the wire it runs.
TEST(ProtocolRoundTripTest, EveryDocumentReadsBackAsItWasWritten) {
  const Protocol::UploadRecord record = SampleRecord();
  EXPECT_EQ(Protocol::UploadRecord::Read(record.ToText()), record);

  Protocol::UploadRecord insert = record;
  insert.update = false;
  insert.renamed = false;
  insert.rewardWaits = false;
  insert.onlyGold = false;
  EXPECT_EQ(Protocol::UploadRecord::Read(insert.ToText()), insert) << "the other value of every flag";

  for (const bool running : {true, false}) {
    const Protocol::RankingDocument ranking = SampleRanking(running);
    // ToJson gives only the data part. Success puts it under "data" beside the code 200, which is
    // the form that Read expects here.
    EXPECT_EQ(Protocol::RankingDocument::Read(Protocol::Success(ranking.ToJson())), ranking) << running;
  }
  Protocol::RankingDocument unranked = SampleRanking(true);
  // A player without a place in a ranking without lines must come back as just that, not as a
  // refused document.
  unranked.own.reset();
  unranked.lines.clear();
  EXPECT_EQ(Protocol::RankingDocument::Read(Protocol::Success(unranked.ToJson())), unranked);

  for (const auto& result :
       {std::optional<Protocol::RankingDocument>(), std::optional(SampleRanking(false))}) {
    const Protocol::PlayerCopy copy{record, {.selfRank = 2, .result = result, .time = 1767300000}};
    EXPECT_EQ(Protocol::PlayerCopy::Read(copy.ToJson()), copy) << result.has_value();
    // The ranking state is read from the same document as the whole copy, without the record
    // around it.
    EXPECT_EQ(Protocol::RankingState::Read(copy.ToJson()), copy.ranking);
  }

  const Protocol::ConfigDocument config{.time = 1767268800,
                                        .rankStartTime = 1767000000,
                                        .rankPeriod = 604800,
                                        .rankUserLevel = 15,
                                        .rankRewards = {500, 300, 200, 50},
                                        .taskPeriod = 86400,
                                        .taskUserLevel = 6,
                                        .tasks = {{{3, 40}, {5, 60}, {7, 80}, {9, 100}, {11, 120}}}};
  EXPECT_EQ(Protocol::ConfigDocument::Read(Protocol::Success(config.ToJson())), config);

  // No wish at all, 0 and 1 are three different requests, and the first must not come back as 0.
  for (const std::optional<int>& wanted : {std::optional<int>(), std::optional(0), std::optional(1)}) {
    const Protocol::RankingRequest request{wanted};
    EXPECT_EQ(Protocol::RankingRequest::Read(Json::parse(request.ToText())), request);
  }
  EXPECT_EQ(Protocol::SelfRank::Read(Protocol::SelfRank{7}.ToJson()), Protocol::SelfRank{7});
  EXPECT_EQ(Protocol::RankReward::Read(Protocol::RankReward{300}.ToJson()), Protocol::RankReward{300});
  EXPECT_EQ(Protocol::NameChange::Read(Json::parse(Protocol::NameChange{"Bo-1"}.ToText())),
            Protocol::NameChange{"Bo-1"});
}

// The texts that have always gone over the wire read as the documents they are.
TEST(ProtocolWireTextTest, TheKnownTextsReadAsTheirDocuments) {
  const std::string newPlayerText =
      R"({"uuid":0,"stagesInfoStatus":"insert","name":"K3x9Qa","rename":0,"coin":0,"stage":1,"items":[3,0,0],)"
      R"("signDay":1,"signTime":0,"levelReward":10,"starReward":0,"starSchedule":0,"is_get_rank":0,)"
      R"("background":0,"backgourndList":[0],"onlyGold":false,"stagesInfo":[[0,0,0,0,1602761149]]})";
  const Json newPlayer = JsonParser::Parse(newPlayerText);
  const auto record = Protocol::UploadRecord::Read(newPlayerText);
  ASSERT_TRUE(record);
  // Writing the record again must give the known text's members, so a member that the reader
  // ignores or the writer leaves out shows up here.
  EXPECT_EQ(record->ToJson(), newPlayer) << "member for member, in the same order";

  const auto config = Protocol::ConfigDocument::Read(ServerTesting::ConfigDocument(1767268800, 1767000000));
  ASSERT_TRUE(config);
  EXPECT_EQ(config->rankRewards, (std::array<int, 4>{500, 300, 200, 50}));
  EXPECT_EQ(config->tasks[4], (Protocol::ConfigDocument::Task{11, 120}));

  // The list entry has a text as its id and its place and a number as its stars; the own entry has
  // it the other way round, with stars as text. A status of false reads as not running, and
  // is_get_rank 1 as a waiting reward.
  const auto ranking = Protocol::RankingDocument::Read(JsonParser::Parse(
      R"({"code":200,"data":{"status":false,"is_get_rank":1,"rank_list":[{"user_id":"a","name":"Zed",)"
      R"("star_num":31,"rank_num":"1"}],"self_rank":[{"user_id":4,"name":"Me","star_num":"3","rank_val":8}]}})"));
  ASSERT_TRUE(ranking);
  EXPECT_FALSE(ranking->running);
  EXPECT_TRUE(ranking->rewardWaits);
  ASSERT_EQ(ranking->lines.size(), 1u);
  EXPECT_EQ(ranking->lines[0].stars, "31") << "stars sent as a number read as its digits";
  EXPECT_EQ(ranking->own->place, 8);

  EXPECT_EQ(Protocol::Success(Json::object()), Json::parse(R"({"code":200,"data":{}})"));
  EXPECT_EQ(Protocol::Failure(), Json::parse(R"({"code":500,"data":{}})"));
  // There is no data to point to when the code is not 200, nor when the data is an array instead
  // of an object, as in the next line.
  EXPECT_EQ(Protocol::SuccessData(Protocol::Failure()), nullptr);
  EXPECT_EQ(Protocol::SuccessData(Json::parse(R"({"code":200,"data":[]})")), nullptr);
}

// The acknowledgement of a shown result: written after the members older games and servers know,
// read back as it was, left out when there is none, and refused when it is no period.
TEST(ProtocolResultShownTest, TheAcknowledgementAndThePeriodItNamesGoBothWays) {
  Protocol::UploadRecord record = SampleRecord();
  record.resultShown = 3;
  const Json written = record.ToJson();
  // The member has to come after all the others, so that the known part of the text keeps its
  // order.
  EXPECT_EQ(written.back(), 3) << "the last member";
  EXPECT_EQ(Protocol::UploadRecord::Read(written.dump()), record);
  // This value also survives the round trip. It is set on purpose, unlike in the fresh sample
  // record below, which writes no such member.
  record.resultShown = Protocol::kNoResultShown;
  EXPECT_EQ(Protocol::UploadRecord::Read(record.ToText()), record);
  EXPECT_FALSE(SampleRecord().ToJson().contains("result_shown"));

  Protocol::RankingRequest request{1};
  request.resultShown = 4;
  EXPECT_EQ(request.ToText(), R"({"is_get_rank":1,"result_shown":4})");
  EXPECT_EQ(Protocol::RankingRequest::Read(Json::parse(request.ToText())), request);

  Protocol::RankingDocument finished = SampleRanking(false);
  finished.period = 4;
  EXPECT_EQ(Protocol::RankingDocument::Read(Protocol::Success(finished.ToJson())), finished);

  // Text, a number below the range, null and a fraction. Null is not the same as leaving the
  // member out: an upload without it reads well, as the round trips show. Each value is tried in
  // the upload, the request and the ranking document.
  for (const Json& bad : {Json("3"), Json(-2), Json(nullptr), Json(2.5)}) {
    Json upload = SampleRecord().ToJson();
    upload["result_shown"] = bad;
    EXPECT_FALSE(Protocol::UploadRecord::Read(upload.dump())) << bad;
    EXPECT_FALSE(Protocol::RankingRequest::Read(Json{{"is_get_rank", 1}, {"result_shown", bad}})) << bad;
    Json document = finished.ToJson();
    document["period"] = bad;
    EXPECT_FALSE(Protocol::RankingDocument::Read(Protocol::Success(document))) << bad;
  }
}

// A server copy outside what the game can hold is refused whole, like a failed request.
TEST(ProtocolRangeTest, ACopyOutsideItsRangesIsRefused) {
  const Protocol::PlayerCopy good{SampleRecord(),
                                  {.selfRank = 2, .result = std::nullopt, .time = 1767300000}};
  // The unchanged copy has to read first; otherwise every refusal below would pass without proving
  // anything.
  ASSERT_TRUE(Protocol::PlayerCopy::Read(good.ToJson()));
  struct Case {
    const char* what;
    const char* pointer;
    Json value;
  };
  // Each case damages one member. Stage 2 is valid by itself, but not beside the three stage
  // records of the sample. The path /stagesInfo/0/1 is the star count of the first record, and
  // 4294967296 would become 0 coins if it were cut to 32 bits.
  const Case cases[] = {
      {"negative coins", "/coin", -5},
      {"negative level", "/stage", -3},
      {"level 0", "/stage", 0},
      {"negative solves", "/items/0", -1},
      {"negative day", "/signDay", -1},
      {"a name of 100 000 characters", "/name", std::string(100000, 'a')},
      {"an empty name", "/name", ""},
      {"a name with a space", "/name", "Ada Lovelace"},
      {"a name that is a number", "/name", 5},
      {"more stage records than levels", "/stage", 2},
      {"five stars", "/stagesInfo/0/1", 5},
      {"coins beyond 32 bits", "/coin", 4294967296LL},
      {"a time that is text", "/time", "1767300000"},
      {"a result that is no ranking", "/rank_data/data", Json{{"status", 1}}},
  };
  for (const Case& c : cases) {
    // Starts from the good copy each time, so that the named change is the only reason for the
    // refusal.
    Json copy = good.ToJson();
    copy[Json::json_pointer(c.pointer)] = c.value;
    EXPECT_FALSE(Protocol::PlayerCopy::Read(copy)) << c.what;
  }
  Json renamed = good.ToJson();
  // The underscore is allowed in a name, unlike the space in the case above.
  renamed["name"] = "Twelve_chars";
  EXPECT_TRUE(Protocol::PlayerCopy::Read(renamed)) << "twelve characters are a name";
}

}  // namespace

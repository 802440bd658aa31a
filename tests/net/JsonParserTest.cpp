/*
 * Feeds the parser good and damaged server answers and checks what each reader gives back. A
 * reader returns an empty optional for a value that is missing or has the wrong form, and
 * IsConfigReadable holds only when the whole configuration reads. The tests build a valid
 * document, change one place in it and read it again, so a failure points to that change.
 * Configuration documents come from ConfigDocument and rankings from RankDocument.
 */
#include "protocol/JsonParser.h"

#include <gtest/gtest.h>

#include <string>

#include "net/ConfigDocument.h"

namespace {

using Kestrune::Zentavo::JsonParser;
using Platform::Json;
using ServerTesting::ConfigDocument;

TEST(JsonParserConfigTest, ReadsEveryValueOfTheConfiguration) {
  const Json doc = ConfigDocument(1767268800, 1767000000, 604800);
  EXPECT_EQ(JsonParser::Get_code(doc), 200);
  EXPECT_EQ(JsonParser::Get_time(doc), 1767268800);
  EXPECT_EQ(JsonParser::Get_rank_start_time(doc), 1767000000);
  EXPECT_EQ(JsonParser::Get_rank_period(doc), 604800);
  EXPECT_EQ(JsonParser::Get_rank_user_level(doc), 15);
  EXPECT_EQ(JsonParser::Get_task_period(doc), 86400);
  EXPECT_EQ(JsonParser::Get_task_user_level(doc), 6);
  const auto tasks = JsonParser::Get_task_info(doc);
  ASSERT_TRUE(tasks);
  // A task reads as its target and its coins, so the first one, built as task(3, 40), gives the
  // pair 3 and 40.
  EXPECT_EQ((*tasks)[0], (DoubleIndex{3, 40}));
  EXPECT_EQ((*tasks)[4], (DoubleIndex{11, 120}));
  EXPECT_TRUE(JsonParser::IsConfigReadable(doc));
}

TEST(JsonParserConfigTest, PlacesFourToTenShareTheFourthReward) {
  const auto rewards = JsonParser::Get_rank_reward_list(ConfigDocument());
  ASSERT_TRUE(rewards);
  // Four entries fill ten places: the first three go to places one to three, and the fourth, 50,
  // is repeated at indexes 3 to 9.
  EXPECT_EQ(*rewards, (std::array<int, 10>{500, 300, 200, 50, 50, 50, 50, 50, 50, 50}));

  Json longer = ConfigDocument();
  longer["data"]["rank_list_config"]["rank_reward_list"].push_back(Json::parse(R"([1,[["coin",9]]])"));
  // Index 4 is the fifth place. It would be 9 if the added entry were read, but keeps the 50 of
  // the fourth.
  EXPECT_EQ((*JsonParser::Get_rank_reward_list(longer))[4], 50) << "a fifth entry is not read";
}

// Each change makes one member unreadable; the document then reads as a failed answer.
TEST(JsonParserConfigTest, AnyMemberMissingOrInAnotherFormMakesTheDocumentUnreadable) {
  struct Case {
    const char* pointer;
    Json value;
  };
  // Integers must be written as integers: quoted digits and 1767268800.0 are refused though their
  // value would fit. 4294967296 would become 0 if cut to 32 bits, while 2147483648 and -2147483649
  // lie just one past either limit. In the reward list, the path 2/1/0/1 leads to the third entry,
  // its list, the first pair in it and that pair's amount.
  const Case cases[] = {
      {"/data/rank_list_config/time", "1767268800"},
      {"/data/rank_list_config/time", 1767268800.0},
      {"/data/rank_list_config/time", 4294967296},
      {"/data/rank_list_config/time", 2147483648u},
      {"/data/rank_list_config/time", -2147483649},
      {"/data/rank_list_config/rank_start_time", true},
      {"/data/rank_list_config/rank_period", nullptr},
      {"/data/rank_list_config/rank_user_level", Json::object()},
      {"/data/rank_list_config/rank_reward_list",
       Json::parse(R"([[1,[["c",5]]],[1,[["c",4]]],[1,[["c",3]]]])")},
      {"/data/rank_list_config/rank_reward_list/2/1/0/1", "200"},
      {"/data/rank_list_config/rank_reward_list/3/1", Json::object({{"0", 1}})},
      {"/data/task_list_config/task_period", Json::array({86400})},
      {"/data/task_list_config/user_level", "6"},
      {"/data/task_list_config/task_info/4", Json::array({11})},
      {"/data/task_list_config/task_info/0/0", "3"},
      {"/data/task_list_config", Json::array()},
      {"/data", "text"},
  };
  for (const Case& c : cases) {
    // A new document for each case, so that one change can't hide the effect of the next.
    Json doc = ConfigDocument();
    doc[Json::json_pointer(c.pointer)] = c.value;
    EXPECT_FALSE(JsonParser::IsConfigReadable(doc)) << c.pointer << " = " << c.value.dump();
  }
  Json shortTasks = ConfigDocument();
  // Index 4 is the fifth and last task, so the list stays well formed and only its length is
  // wrong.
  shortTasks["data"]["task_list_config"]["task_info"].erase(4);
  EXPECT_FALSE(JsonParser::IsConfigReadable(shortTasks)) << "four tasks";
  Json noTime = ConfigDocument();
  // The member is gone here, not merely of a wrong type. Its own reader gives nothing, while its
  // neighbours are not affected.
  noTime["data"]["rank_list_config"].erase("time");
  EXPECT_FALSE(JsonParser::IsConfigReadable(noTime));
  EXPECT_EQ(JsonParser::Get_time(noTime), std::nullopt);
  EXPECT_EQ(JsonParser::Get_rank_period(noTime), 604800) << "the other members still read";
}

TEST(JsonParserConfigTest, TheLimitsOfA32BitIntegerStillRead) {
  Json doc = ConfigDocument();
  // The largest and the smallest 32-bit value, each one step inside the values refused in the test
  // above.
  doc["data"]["rank_list_config"]["time"] = 2147483647;
  doc["data"]["rank_list_config"]["rank_start_time"] = -2147483648;
  EXPECT_EQ(JsonParser::Get_time(doc), 2147483647);
  EXPECT_EQ(JsonParser::Get_rank_start_time(doc), -2147483648);
}

TEST(JsonParserAnswerTest, TextsThatAreNoObjectOrNoJsonGiveNothing) {
  for (const char* text : {"", "   ", "null", "[]", "[1,2]", "\"code\"", "200", "{\"code\":200",
                           "{'code':200}", "{\"code\":\"200\"}", "{\"code\":200.0}", "<html>502</html>"}) {
    // Parse returns a document even for broken text, and the readers must cope with it. The list
    // mixes texts that are no JSON, such as the cut-off object, with valid JSON of the wrong
    // shape, such as an array or a code given as "200" or 200.0.
    const Json doc = JsonParser::Parse(text);
    EXPECT_EQ(JsonParser::Get_code(doc), std::nullopt) << text;
    EXPECT_FALSE(JsonParser::IsConfigReadable(doc)) << text;
    EXPECT_EQ(JsonParser::Get_rank_list(doc), std::nullopt) << text;
    EXPECT_EQ(JsonParser::Get_status(doc), std::nullopt) << text;
  }
  // A failed answer still has a readable code; the reader reports 500 and leaves the judgement to
  // its caller.
  EXPECT_EQ(JsonParser::Get_code(JsonParser::Parse(R"({"code":500,"data":{}})")), 500);
}

TEST(JsonParserAnswerTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  // The brackets match, so this is valid JSON and only its depth can be the reason to refuse it.
  // The second text hides the same depth inside a member of an otherwise normal answer.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_TRUE(JsonParser::Parse(deep).is_discarded());
  const std::string deepMember =
      R"({"code":200,"data":{"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}}";
  EXPECT_TRUE(JsonParser::Parse(deepMember).is_discarded());

  // The server's own documents are far shallower than the limit.
  const Json config = JsonParser::Parse(ConfigDocument().dump());
  EXPECT_TRUE(JsonParser::IsConfigReadable(config));
  // With the two objects around them, the 40 arrays make 42 levels, which must still be accepted.
  const std::string nested = std::string(40, '[') + "1" + std::string(40, ']');
  EXPECT_FALSE(JsonParser::Parse(R"({"code":200,"data":{"x":)" + nested + "}}").is_discarded());
}

// A ranking document ("getRankData") with `count` players and the own entry `self`.
// The name of the ranking's player `i`: "P0", "P1", …
std::string PlayerName(int i) {
  std::string name = "P";
  name += std::to_string(i);
  return name;
}

// Player 0 is user 100, "P0", with the stars "90" as text and place 1; each further player has one
// star less and the next place. The caller passes the own entry as an array, which is empty for a
// player who is not ranked.
Json RankDocument(int count, Json self) {
  Json doc = {{"code", 200}, {"data", {{"status", true}, {"is_get_rank", 0}}}};
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back({{"user_id", 100 + i},
                    {"name", PlayerName(i)},
                    {"star_num", std::to_string(90 - i)},
                    {"rank_num", i + 1}});
  }
  doc["data"]["rank_list"] = list;
  doc["data"]["self_rank"] = std::move(self);
  return doc;
}

TEST(JsonParserRankTest, TheListKeepsItsOrderAndItsFourValues) {
  const Json doc = RankDocument(25, Json::array());
  const auto entries = JsonParser::Get_rank_list(doc);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 25u);
  // An entry holds the user, the name, the stars and the place, in this order, so index 3 is the
  // place counted from 1.
  for (size_t i = 0; i < entries->size(); ++i) {
    EXPECT_EQ((*entries)[i][0], 100 + static_cast<int>(i));
    EXPECT_EQ((*entries)[i][1], PlayerName(static_cast<int>(i)));
    EXPECT_EQ((*entries)[i][3], static_cast<int>(i) + 1);
  }
  // An empty array gives an empty list, which differs from the empty optional of an unreadable
  // entry.
  EXPECT_EQ(JsonParser::Get_self_rank(doc), std::vector<Json>{}) << "not ranked";
  EXPECT_EQ(JsonParser::Get_status(doc), true);
  EXPECT_EQ(JsonParser::Get_is_get_rank(doc), 0);
}

TEST(JsonParserRankTest, TheOwnEntryNeedsAnIntegerPlace) {
  // The own entry names its place rank_val, where the entries of the list use rank_num.
  const Json own = {{"user_id", 7}, {"name", "Me"}, {"star_num", 12}, {"rank_val", 3}};
  const auto self = JsonParser::Get_self_rank(RankDocument(3, Json::array({own})));
  ASSERT_TRUE(self);
  EXPECT_EQ(*self, (std::vector<Json>{7, "Me", 12, 3}));
  EXPECT_EQ(JsonParser::ReadText(&(*self)[2]), "12") << "a number reads as text by its digits";

  // Quoted digits are fine for the stars, but not for the place.
  Json quoted = own;
  quoted["rank_val"] = "3";
  EXPECT_EQ(JsonParser::Get_self_rank(RankDocument(3, Json::array({quoted}))), std::nullopt);
  Json nameless = own;
  nameless.erase("name");
  EXPECT_EQ(JsonParser::Get_self_rank(RankDocument(3, Json::array({nameless}))), std::nullopt);
  EXPECT_EQ(JsonParser::Get_self_rank(RankDocument(3, own)), std::nullopt) << "an object instead of an array";
}

TEST(JsonParserRankTest, AnEntryOfAnotherFormSpoilsTheWholeList) {
  struct Case {
    const char* pointer;
    Json value;
  };
  const Case cases[] = {
      {"/data/rank_list/4/name", Json::array({"P4"})},
      {"/data/rank_list/4/star_num", true},
      {"/data/rank_list/4", "P4"},
      {"/data/rank_list", Json::object()},
      {"/data/status", "true"},
      {"/data/status", 1},
      {"/data/is_get_rank", false},
  };
  for (const Case& c : cases) {
    Json doc = RankDocument(10, Json::array());
    doc[Json::json_pointer(c.pointer)] = c.value;
    // The expected result follows from the path: a change in the list must make it unreadable,
    // while a change to status or is_get_rank must leave it readable.
    const bool listSpoilt = std::string(c.pointer).starts_with("/data/rank_list");
    EXPECT_EQ(JsonParser::Get_rank_list(doc).has_value(), !listSpoilt) << c.pointer;
    if (!listSpoilt) {
      // This tests whether both values are present, not what they are: a status of false or an
      // is_get_rank of 0 would still count as read.
      EXPECT_FALSE(JsonParser::Get_status(doc) && JsonParser::Get_is_get_rank(doc)) << c.pointer;
    }
  }
  Json missingId = RankDocument(10, Json::array());
  // The last of ten entries, so the whole list has to be checked before it is accepted.
  missingId["data"]["rank_list"][9].erase("user_id");
  EXPECT_EQ(JsonParser::Get_rank_list(missingId), std::nullopt);
}

TEST(JsonParserRulesTest, BooleansAreLiteralsAndTextsAreStringsOrNumbers) {
  const Json values = Json::parse(R"([true, false, "true", 1, "Ann", 42, 1.5, null, [], {}])");
  EXPECT_EQ(JsonParser::ReadBool(&values[0]), true);
  EXPECT_EQ(JsonParser::ReadBool(&values[1]), false);
  EXPECT_EQ(JsonParser::ReadBool(&values[2]), std::nullopt);
  EXPECT_EQ(JsonParser::ReadBool(&values[3]), std::nullopt);
  EXPECT_EQ(JsonParser::ReadText(&values[4]), "Ann");
  EXPECT_EQ(JsonParser::ReadText(&values[5]), "42");
  EXPECT_EQ(JsonParser::ReadText(&values[6]), "1.5");
  // A boolean, null, an array and an object have no text, although each could be dumped as one.
  for (size_t i : {0u, 7u, 8u, 9u})
    EXPECT_EQ(JsonParser::ReadText(&values[i]), std::nullopt) << values[i].dump();
  // A null pointer is accepted and gives nothing. Below, 1.5 is refused rather than cut to 1.
  EXPECT_EQ(JsonParser::ReadInt(nullptr), std::nullopt);
  EXPECT_EQ(JsonParser::ReadInt(&values[5]), 42);
  EXPECT_EQ(JsonParser::ReadInt(&values[6]), std::nullopt);
}

}  // namespace

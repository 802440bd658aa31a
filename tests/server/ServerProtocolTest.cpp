/*
 * Checks the answers of a test server endpoint by endpoint: their members, types and order, and
 * the rules by which uploads are merged into a stored player. A test creates a player by uploading
 * under a device name, then reads it back with a blank body or through the ranking requests. Two
 * results are kept apart throughout: the HTTP status, and the code inside the JSON envelope around
 * the data. The uuid from an upload's answer matters afterwards, because sending it back decides
 * whether the device's counters or the stored ones stand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <vector>

#include "ServerClient.h"
#include "TestServer.h"
#include "UploadBody.h"

namespace ServerTest {
namespace {

using Json = nlohmann::ordered_json;

// Each test gets its own fixture, and the tests count on dev-1 being unknown at their start. The
// server must be declared before the client, whose initializer asks it for the port.
class ServerProtocolTest : public ::testing::Test {
 protected:
  TestServer server;
  ServerClient client{server.Port()};
};

// Gives the names in the order of the document, because ordered_json keeps it; plain
// nlohmann::json would sort them and the order could not be checked.
std::vector<std::string> Members(const Json& object) {
  std::vector<std::string> names;
  for (const auto& [name, value] : object.items()) names.push_back(name);
  return names;
}

TEST_F(ServerProtocolTest, ConfigurationDocumentHasTheFormTheGameReads) {
  const Answer answer = client.Get("getConfig", "dev-1");
  ASSERT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body["code"], 200);
  const Json& rank = answer.Data()["rank_list_config"];
  // The test clock stands one hour into the first period, and the answer's time is taken from it.
  EXPECT_EQ(rank["time"], kRankStart + 3600);
  EXPECT_EQ(rank["rank_start_time"], kRankStart);
  EXPECT_EQ(rank["rank_period"], kWeek);
  EXPECT_EQ(rank["rank_user_level"], kRankUserLevel);
  const int rewards[] = {500, 300, 200, 100};
  ASSERT_EQ(rank["rank_reward_list"].size(), 4u);
  // Each entry holds its list of rewards as second element, and each reward its amount as second
  // element, hence [k][1][0][1]: 500 for k = 0.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(rank["rank_reward_list"][k][1][0][1], rewards[k]) << k;

  const Json& tasks = answer.Data()["task_list_config"];
  EXPECT_EQ(tasks["task_period"], 24 * 3600);
  EXPECT_EQ(tasks["user_level"], 5);
  ASSERT_EQ(tasks["task_info"].size(), 5u);
  EXPECT_EQ(tasks["task_info"][0][0], 3);
  EXPECT_EQ(tasks["task_info"][0][1][0][1], 50);
  EXPECT_TRUE(tasks["task_info"][4][1][0][1].is_number_integer());

  // Five seconds into the third period the start must be rounded down to the period's beginning,
  // without the 5.
  server.Clock().Set(kRankStart + 2 * kWeek + 5);
  EXPECT_EQ(client.Get("getConfig", "dev-1").Data()["rank_list_config"]["rank_start_time"],
            kRankStart + 2 * kWeek)
      << "the start of the period that runs now";
}

TEST_F(ServerProtocolTest, UploadAnswersWithTheStoredCopyInTheGamesForm) {
  const Answer answer = client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 1}, .coin = 25}));
  ASSERT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body["code"], 200);
  const Json& d = answer.Data();
  // Compares names and order together, so a member added, dropped or moved fails here.
  EXPECT_EQ(Members(d), (std::vector<std::string>{"uuid", "stagesInfoStatus", "rename", "coin", "stage",
                                                  "items", "signDay", "signTime", "levelReward", "starReward",
                                                  "onlyGold", "self_rank", "name", "is_get_rank", "rank_data",
                                                  "stagesInfo", "time"}));
  EXPECT_TRUE(d["uuid"].is_number_integer());
  EXPECT_GT(d["uuid"].get<int>(), 0);
  EXPECT_EQ(d["stagesInfoStatus"], "update");
  EXPECT_EQ(d["rename"], 0);
  EXPECT_EQ(d["coin"], 25);
  // The stage follows from the number of stage records: the two in {3, 1} give 2.
  EXPECT_EQ(d["stage"], 2);
  EXPECT_EQ(d["items"], Json::array({3, 0, 0}));
  EXPECT_EQ(d["signDay"], 1);
  EXPECT_EQ(d["signTime"], 1704067300);
  EXPECT_EQ(d["levelReward"], 10);
  EXPECT_EQ(d["starReward"], 0);
  EXPECT_EQ(d["onlyGold"], false);
  EXPECT_EQ(d["self_rank"], 0);
  EXPECT_EQ(d["name"], "Abc123");
  EXPECT_EQ(d["is_get_rank"], 0);
  // An empty data object means that no finished ranking result waits for the player.
  EXPECT_EQ(d["rank_data"], Json({{"data", Json::object()}}));
  // The expected records come from a second body with the same stars; its different coins do not
  // matter, as only stagesInfo is compared.
  EXPECT_EQ(d["stagesInfo"], Json::parse(UploadBody({.stars = {3, 1}}))["stagesInfo"]);
  EXPECT_EQ(d["time"], kRankStart + 3600);
}

TEST_F(ServerProtocolTest, RestoresAKnownDeviceAndNobodyElse) {
  // An unknown device is no error: the envelope says 200 and the data is empty.
  EXPECT_EQ(client.Post("uploadData", "dev-1", " ").body, Json::parse(R"({"code":200,"data":{}})"));

  const Answer stored = client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 2, 0}, .coin = 70}));
  const Answer restored = client.Post("uploadData", "dev-1", " ");
  ASSERT_EQ(restored.status, 200);
  // The whole body is compared, time included, so the clock must not move between the two
  // requests.
  EXPECT_EQ(restored.body, stored.body) << "a fresh install on the same device gets the same player back";
  EXPECT_EQ(restored.Data()["coin"], 70);
  EXPECT_EQ(restored.Data()["stagesInfo"].size(), 3u);

  EXPECT_EQ(client.Post("uploadData", "dev-2", " ").Data(), Json::object());
}

TEST_F(ServerProtocolTest, AStaleUploadNeverTakesProgressAway) {
  const int id = client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 3, 2, 0}})).Data()["uuid"];
  // Stars merge level by level, the higher number winning: 3 against 1 stays 3, 3 against 0 stays
  // 3, and the two levels missing from this upload are kept. The coins are replaced, because the
  // upload carries the player's id.
  const Json d =
      client.Post("uploadData", "dev-1", UploadBody({.stars = {1, 0}, .coin = 5, .uuid = id})).Data();
  EXPECT_EQ(d["stage"], 4);
  EXPECT_EQ(d["coin"], 5) << "counters are the device's";
  ASSERT_EQ(d["stagesInfo"].size(), 4u);
  EXPECT_EQ(d["stagesInfo"][0][1], 3);
  EXPECT_EQ(d["stagesInfo"][1][1], 3);
  EXPECT_EQ(d["stagesInfo"][2][1], 2);
}

// A reinstall whose restore failed starts from nothing and uploads without the id: the server's coins
// and solves stand and come back in the answer, while levels and stars merge as always.
TEST_F(ServerProtocolTest, AnUploadWithoutTheIdOfAKnownDeviceKeepsTheServersCoinsAndSolves) {
  const int id =
      client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 3, 0}, .coin = 500, .solves = 9}))
          .Data()["uuid"];
  // Leaving out uuid is what makes the difference here: the 50 coins and 3 solves sent are dropped
  // in favour of the stored 500 and 9.
  const Json d =
      client.Post("uploadData", "dev-1", UploadBody({.stars = {2, 0}, .coin = 50, .solves = 3})).Data();
  EXPECT_EQ(d["uuid"], id) << "the answer names the player the device missed";
  EXPECT_EQ(d["coin"], 500);
  EXPECT_EQ(d["items"][0], 9);
  EXPECT_EQ(d["stage"], 3);
  EXPECT_EQ(client.Post("uploadData", "dev-1", " ").Data()["coin"], 500) << "and the store kept them";

  // The same player with the id: lower counters are now accepted, 20 for 500 coins and 1 for 9
  // solves.
  const Json known =
      client
          .Post("uploadData", "dev-1", UploadBody({.stars = {3, 3, 0}, .coin = 20, .solves = 1, .uuid = id}))
          .Data();
  EXPECT_EQ(known["coin"], 20) << "a device that knows its id owns its counters, spending included";
  EXPECT_EQ(known["items"][0], 1);

  // No id here either, but nothing is stored that could stand against the upload, so its coins are
  // taken.
  EXPECT_EQ(client.Post("uploadData", "dev-2", UploadBody({.coin = 40})).Data()["coin"], 40)
      << "a new device's first upload is its own";
}

// A game that retries its first upload, or two of its requests at once, stores one player.
TEST_F(ServerProtocolTest, ParallelFirstUploadsOfOneNewDeviceAreAllAnswered) {
  constexpr int kUploads = 8;
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    // Each round needs a new name, since a device can race over its first upload only once.
    const std::string device = "new-" + std::to_string(round);
    std::vector<int> statuses(kUploads);
    std::vector<int> ids(kUploads);
    std::vector<std::thread> uploaders;
    for (int k = 0; k < kUploads; ++k) {
      uploaders.emplace_back([&, k] {
        ServerClient own(server.Port());
        const Answer answer = own.Post("uploadData", device, UploadBody({.stars = {3, 0}, .coin = 10}));
        statuses[k] = answer.status;
        // An upload that was refused leaves its id at 0, which would also show as a second value
        // in the set below.
        if (answer.status == 200) ids[k] = answer.Data()["uuid"];
      });
    }
    // Each thread fills its own elements of statuses and ids, so the joins are all that is needed
    // before reading them.
    for (std::thread& uploader : uploaders) uploader.join();
    EXPECT_EQ(statuses, std::vector<int>(kUploads, 200)) << round;
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 1u) << "one player for the device";
    EXPECT_EQ(client.Post("uploadData", device, " ").Data()["uuid"], ids[0]);
  }
}

TEST_F(ServerProtocolTest, RankingAnswersHaveTheGamesForm) {
  // This upload is only the baseline. The next one wins the third level with 2 stars and claims 2,
  // which gives the score of 2 and the first place.
  client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 3, 0}}));
  const Answer uploaded =
      client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 3, 2, 0}, .starReward = 2}));
  EXPECT_EQ(uploaded.Data()["self_rank"], 1);
  EXPECT_EQ(uploaded.Data()["starReward"], 2);

  const Answer table = client.Post("getRankData", "dev-1", R"({"is_get_rank":0})");
  ASSERT_EQ(table.status, 200);
  EXPECT_EQ(table.body["code"], 200);
  const Json& d = table.Data();
  EXPECT_EQ(Members(d), (std::vector<std::string>{"status", "is_get_rank", "rank_list", "self_rank"}));
  EXPECT_EQ(d["status"], true);
  EXPECT_EQ(d["is_get_rank"], 0);
  const Json id = uploaded.Data()["uuid"];
  // The score is a string while id and place are numbers; JSON comparison tells "2" from 2, so the
  // types are checked as well.
  EXPECT_EQ(d["rank_list"],
            Json::parse(R"([{"user_id":)" + id.dump() + R"(,"name":"Abc123","star_num":"2","rank_num":1}])"));
  // The player's own entry has the same form, but names the place rank_val instead of rank_num.
  EXPECT_EQ(d["self_rank"],
            Json::parse(R"([{"user_id":)" + id.dump() + R"(,"name":"Abc123","star_num":"2","rank_val":1}])"));

  EXPECT_EQ(client.Get("getSelfRankVal", "dev-1").body,
            Json::parse(R"({"code":200,"data":{"self_rank":1}})"));

  // This player has sent a baseline and won nothing since, so its stars give no score and its rank
  // is 0.
  client.Post("uploadData", "dev-2", UploadBody({.stars = {1, 1, 0}}));
  EXPECT_EQ(client.Post("getRankData", "dev-2", R"({"is_get_rank":1})").Data()["self_rank"], Json::array())
      << "a player without stars has no own entry";
  EXPECT_EQ(client.Get("getSelfRankVal", "dev-2").Data()["self_rank"], 0);
}

TEST_F(ServerProtocolTest, RequestsOfAnUnknownPlayerAreRefusedInTheEnvelope) {
  // The two requests without a body are the ones that tests elsewhere make with Get.
  const std::pair<const char*, std::optional<std::string>> requests[] = {
      {"getRankData", R"({"is_get_rank":0})"},
      {"getRankReward", std::nullopt},
      {"editName", R"({"name":"Bob"})"},
      {"getSelfRankVal", std::nullopt},
  };
  for (const auto& [endpoint, body] : requests) {
    const Answer answer = client.Send(endpoint, {.device = "nobody"}, body);
    // The refusal is in the envelope's code alone; the HTTP status stays 200.
    EXPECT_EQ(answer.status, 200) << endpoint;
    EXPECT_EQ(answer.Code(), 500) << endpoint;
  }
}

TEST_F(ServerProtocolTest, StoresAnalyticsEventLines) {
  const Answer answer = client.Post("events", "dev-1", "level_start 3\nlevel_win 3\n\n");
  ASSERT_EQ(answer.status, 200);
  // Empty lines are not events: of the three lines sent, two are stored.
  EXPECT_EQ(answer.Data()["stored"], 2);
  // With no event at all the refusal is an HTTP status, unlike that of an unknown player.
  EXPECT_EQ(client.Post("events", "dev-1", "\n").status, 400);

  // Each stored line has the device's name in front, and the lines keep the order in which they
  // were sent.
  EXPECT_EQ(server.Database().StoredEvents(),
            (std::vector<std::string>{"dev-1 level_start 3", "dev-1 level_win 3"}));
}

TEST_F(ServerProtocolTest, HealthEndpointAnswersWithoutSignature) {
  const Answer answer = client.Health();
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body["status"], "ok");
}

}  // namespace
}  // namespace ServerTest

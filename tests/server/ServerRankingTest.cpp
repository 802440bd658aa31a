#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "GameServer.h"
#include "GameStore.h"
#include "ServerClient.h"
#include "TestServer.h"
#include "UploadBody.h"

namespace ServerTest {
namespace {

using Json = nlohmann::ordered_json;

class ServerRankingTest : public ::testing::Test {
 protected:
  // The player's first copy on the server, already past the entry level; it is the baseline from
  // which wins count.
  Json Join(const std::string& device) {
    progress[device] = {.stars = {3, 3, 0}, .name = device};
    return Upload(device);
  }
  // Wins the player's newest level with `stars` and uploads, claiming `claimed` more period stars
  // than before (the game claims exactly what it won).
  Json Win(const std::string& device, int stars, std::optional<int> claimed = std::nullopt) {
    Progress& p = progress[device];
    p.stars.back() = stars;
    p.stars.push_back(0);
    p.starReward += claimed.value_or(stars);
    return Upload(device);
  }
  Json Upload(const std::string& device) {
    const Answer answer = client.Post("uploadData", device, UploadBody(progress[device]));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.Code(), 200);
    return answer.Data();
  }
  // The game starts every period's count at 0.
  void NextPeriod() {
    server.Clock().Advance(kWeek);
    for (auto& [device, p] : progress) p.starReward = 0;
  }
  Json RankData(const std::string& device, const char* wanted) {
    return client.Post("getRankData", device, std::string(R"({"is_get_rank":)") + wanted + "}").Data();
  }
  // The same from a game that acknowledges results, having shown the one of period `shown`.
  Json RankData(const std::string& device, const char* wanted, int shown) {
    return client
        .Post(
            "getRankData", device,
            std::string(R"({"is_get_rank":)") + wanted + R"(,"result_shown":)" + std::to_string(shown) + "}")
        .Data();
  }
  // The finished result that an upload of a game that acknowledges results brings, {} for none.
  Json ResultOfUpload(const std::string& device, int shown) {
    progress[device].resultShown = shown;
    return Upload(device)["rank_data"]["data"];
  }
  static std::vector<std::pair<std::string, std::string>> Names(const Json& document) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Json& entry : document["rank_list"]) rows.emplace_back(entry["name"], entry["star_num"]);
    return rows;
  }

  TestServer server;
  // Needs the port of the running server, so it must stay declared after `server`.
  ServerClient client{server.Port()};
  std::map<std::string, Progress> progress;
};

TEST_F(ServerRankingTest, CreditsOnlyStarsThatTheStageRecordsShowWon) {
  Join("ann");
  // The five answers below fit the smaller of the claim and the stars won since Join: min(50, 2) =
  // 2, min(53, 5) = 5, min(40, 5) = 5, min(5, 6) = 5 and min(6, 7) = 6.
  EXPECT_EQ(Win("ann", 2, 50)["starReward"], 2) << "an inflated claim is cut to the stars won";
  EXPECT_EQ(Win("ann", 3)["starReward"], 5);
  progress["ann"].starReward = 40;
  EXPECT_EQ(Upload("ann")["starReward"], 5) << "a claim without a new win adds nothing";
  progress["ann"].starReward = 5;
  EXPECT_EQ(Win("ann", 1, 0)["starReward"], 5) << "nor is more credited than the game claims";
  EXPECT_EQ(Win("ann", 1, 1)["starReward"], 6) << "stars won earlier back a later claim";
}

TEST_F(ServerRankingTest, StarsCountOnlyBeyondTheEntryLevel) {
  progress["low"] = {.stars = {0}};
  Upload("low");
  // The list grows from {0} to {3, 0}, which only just brings the player to the entry level, so
  // these 3 stars earn neither credit nor a place.
  const Json d = Win("low", 3);
  EXPECT_EQ(d["stage"], kRankUserLevel);
  EXPECT_EQ(d["starReward"], 0);
  EXPECT_EQ(d["self_rank"], 0);
  EXPECT_EQ(Win("low", 2)["starReward"], 2) << "the first win beyond the entry level counts";
}

TEST_F(ServerRankingTest, PlacesByStarsThenByWhoReachedTheScoreFirst) {
  for (const char* device : {"ann", "bob", "cy"}) Join(device);
  // The order of these wins matters: cy ends with 5, while ann and bob tie at 3. Ann had 3 before
  // bob's second win, so she stays ahead of him.
  Win("ann", 3);
  Win("bob", 2);
  Win("cy", 3);
  Win("cy", 2);
  Win("bob", 1);
  EXPECT_EQ(Names(RankData("ann", "0")),
            (std::vector<std::pair<std::string, std::string>>{{"cy", "5"}, {"ann", "3"}, {"bob", "3"}}));
  EXPECT_EQ(client.Get("getSelfRankVal", "bob").Data()["self_rank"], 3);
  EXPECT_EQ(RankData("ann", "0")["self_rank"][0]["rank_val"], 2);
}

TEST_F(ServerRankingTest, PeriodEndFreezesTheTableDeliversItAndGrantsTheRewardOnce) {
  Join("ann");
  Join("bob");
  Win("ann", 3);
  Win("bob", 2);
  const Json before = RankData("ann", "0");
  NextPeriod();

  const Json first = Win("ann", 1);
  EXPECT_EQ(first["starReward"], 1) << "the new period counts from zero";
  EXPECT_EQ(first["self_rank"], 1);
  EXPECT_EQ(first["is_get_rank"], 1);
  const Json& result = first["rank_data"]["data"];
  EXPECT_EQ(result["status"], false);
  EXPECT_EQ(result["is_get_rank"], 1);
  EXPECT_EQ(result["rank_list"], before["rank_list"]) << "the final table is the one the period ended with";
  EXPECT_EQ(result["self_rank"][0]["rank_val"], 1);
  EXPECT_EQ(Upload("ann")["rank_data"]["data"], Json::object()) << "the result is handed over once";

  const Json final = RankData("ann", "1");
  EXPECT_EQ(final["status"], false) << "while the reward waits, the finished table is shown";
  EXPECT_EQ(final["rank_list"], before["rank_list"]);
  const Json running = RankData("ann", "0");
  EXPECT_EQ(running["status"], true);
  EXPECT_EQ(Names(running), (std::vector<std::pair<std::string, std::string>>{{"ann", "1"}}));

  const Answer reward = client.Get("getRankReward", "ann");
  EXPECT_EQ(reward.body, Json::parse(R"({"code":200,"data":{"coin":500}})"));
  // A claim repeated because its answer was lost gets the same grant; the game's mark pays it once.
  const Answer again = client.Get("getRankReward", "ann");
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body, reward.body);
  EXPECT_EQ(Upload("ann")["is_get_rank"], 0);
  EXPECT_EQ(RankData("ann", "1")["status"], true) << "nothing finished is left to show";

  const Json bob = RankData("bob", "null");
  EXPECT_EQ(bob["status"], false) << "the count-down's request gets the result it has not seen";
  EXPECT_EQ(bob["is_get_rank"], 1);
  EXPECT_EQ(bob["self_rank"][0]["rank_val"], 2);
  EXPECT_EQ(Upload("bob")["rank_data"]["data"], Json::object());
  EXPECT_EQ(client.Get("getRankReward", "bob").Data()["coin"], 300);
}

// The game stopped after the grant's answer and before it paid: its next upload says the reward
// waits, and the answer lets it wait, so that the claim is made again.
TEST_F(ServerRankingTest, AGrantedRewardTheGameHasNotPaidWaitsUntilItsUploadSaysPaid) {
  Join("ann");
  Win("ann", 2);
  NextPeriod();
  ASSERT_EQ(Upload("ann")["is_get_rank"], 1);
  ASSERT_EQ(client.Get("getRankReward", "ann").Data()["coin"], 500);

  ServerTest::Progress unpaid = progress["ann"];
  unpaid.rewardWaits = true;
  EXPECT_EQ(client.Post("uploadData", "ann", UploadBody(unpaid)).Data()["is_get_rank"], 1);
  EXPECT_EQ(client.Get("getRankReward", "ann").Data()["coin"], 500) << "the same grant, once more";
  EXPECT_EQ(Upload("ann")["is_get_rank"], 0) << "the game's upload after it paid";
}

TEST_F(ServerRankingTest, OnlyPlacesOneToTenAreRewarded) {
  std::vector<std::string> devices;
  for (int i = 1; i <= 11; ++i) {
    devices.emplace_back("p");
    devices.back() += std::to_string(i);
    Join(devices.back());
    // Everyone has 1 star, so the places follow the order of these wins: p1 is first and p11 is
    // eleventh.
    Win(devices.back(), 1);
  }
  NextPeriod();
  const Json tenth = Upload("p10");
  EXPECT_EQ(tenth["is_get_rank"], 1);
  EXPECT_EQ(tenth["rank_data"]["data"]["self_rank"][0]["rank_val"], 10);
  EXPECT_EQ(client.Get("getRankReward", "p10").Data()["coin"], 100);

  const Json eleventh = Upload("p11");
  EXPECT_EQ(eleventh["is_get_rank"], 0);
  EXPECT_EQ(eleventh["rank_data"]["data"]["self_rank"][0]["rank_val"], 11);
  EXPECT_EQ(eleventh["rank_data"]["data"]["rank_list"].size(), 11u);
  EXPECT_EQ(client.Get("getRankReward", "p11").Code(), 500);
}

// A place below the rewards has no claim that marks its result seen: the game's acknowledgement does,
// so that an answer lost on its way hides nothing. A game that sends none sees the result once.
TEST_F(ServerRankingTest, AResultBelowTheRewardsIsOfferedUntilTheGameSaysItWasShown) {
  for (int i = 1; i <= 13; ++i) {
    Join("p" + std::to_string(i));
    Win("p" + std::to_string(i), 1);
  }
  NextPeriod();

  // Acknowledged through the upload.
  const Json offered = ResultOfUpload("p11", -1);
  ASSERT_EQ(offered["status"], false);
  ASSERT_EQ(offered["self_rank"][0]["rank_val"], 11);
  ASSERT_TRUE(offered["period"].is_number_integer());
  const int period = offered["period"];
  EXPECT_EQ(ResultOfUpload("p11", -1), offered) << "the answer was lost: the result is offered again";
  EXPECT_EQ(RankData("p11", "null", -1), offered) << "to the count-down's request too";
  EXPECT_EQ(ResultOfUpload("p11", period + 1), offered)
      << "another period's acknowledgement is not this one's";
  EXPECT_EQ(ResultOfUpload("p11", period), Json::object()) << "acknowledged";
  EXPECT_EQ(RankData("p11", "null", period)["status"], true);
  progress["p11"].resultShown.reset();
  EXPECT_EQ(Upload("p11")["rank_data"]["data"], Json::object()) << "seen for good";

  // Acknowledged through a request of the running table.
  EXPECT_EQ(RankData("p12", "null", -1)["status"], false);
  EXPECT_EQ(RankData("p12", "null", -1)["status"], false);
  EXPECT_EQ(RankData("p12", "0", period)["status"], true);
  EXPECT_EQ(RankData("p12", "null")["status"], true);
  EXPECT_EQ(ResultOfUpload("p12", -1), Json::object());

  // A game that acknowledges nothing.
  const Json once = Upload("p13")["rank_data"]["data"];
  EXPECT_EQ(once["self_rank"][0]["rank_val"], 13);
  EXPECT_EQ(Upload("p13")["rank_data"]["data"], Json::object()) << "handed over once, as it always was";
  EXPECT_EQ(RankData("p13", "null")["status"], true);
}

TEST_F(ServerRankingTest, AResultWaitsForAPlayerWhoSkipsPeriods) {
  Join("ann");
  Win("ann", 2);
  // The clock is moved directly, so ann's local claim stays at 2. The new period still credits 0,
  // since she has no new win to back it.
  server.Clock().Advance(3 * kWeek);
  const Json d = Upload("ann");
  EXPECT_EQ(d["rank_data"]["data"]["self_rank"][0]["star_num"], "2");
  EXPECT_EQ(d["is_get_rank"], 1);
  EXPECT_EQ(d["starReward"], 0);
}

TEST_F(ServerRankingTest, PeriodsBeforeTheKeptOnesAreDeletedWhileTheClaimableResultStays) {
  for (const char* device : {"ann", "bob", "cal"}) Join(device);
  Win("cal", 3);  // period 0, cal's last
  Win("ann", 1);
  NextPeriod();
  Win("ann", 2);  // period 1
  NextPeriod();
  Win("bob", 2);  // period 2, the last finished one
  Win("ann", 3);
  NextPeriod();
  ASSERT_EQ(server.Database().PeriodsIn("scores"), (std::vector<std::string>{"0", "1", "2"}));

  // A second process on the same database, keeping one finished period, deletes as it starts.
  namespace Server = Kestrune::Zentavo::Server;
  Server::ServerConfig keeping = TestConfig();
  keeping.rank.keepPeriods = 1;
  auto store = Server::GameStore::Open(server.Database().Url());
  Server::ServerClock clock;
  clock.Set(server.Clock().Now());
  auto second = std::make_unique<Server::GameServer>(keeping, *store, clock, false);
  for (int wait = 0; wait < 500 && server.Database().PeriodsIn("score_counts").size() != 1; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  second.reset();
  EXPECT_EQ(server.Database().PeriodsIn("scores"), std::vector<std::string>{"2"});
  EXPECT_EQ(server.Database().PeriodsIn("score_counts"), std::vector<std::string>{"2"});

  // The finished period still gives its table, places and rewards; cal's older result is gone.
  const Json ann = Upload("ann");
  EXPECT_EQ(Names(ann["rank_data"]["data"]),
            (std::vector<std::pair<std::string, std::string>>{{"ann", "3"}, {"bob", "2"}}));
  EXPECT_EQ(ann["rank_data"]["data"]["self_rank"][0]["rank_val"], 1);
  EXPECT_EQ(ann["is_get_rank"], 1);
  EXPECT_EQ(client.Get("getRankReward", "bob").Data()["coin"], 300);
  const Json cal = Upload("cal");
  EXPECT_EQ(cal["rank_data"]["data"], Json::object());
  EXPECT_EQ(cal["is_get_rank"], 0);
}

}  // namespace
}  // namespace ServerTest

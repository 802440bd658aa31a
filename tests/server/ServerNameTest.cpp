/*
 * Checks the rules for player names: which are refused, that a player may choose one once, and how
 * names in uploads and the ranking follow from that. The fixture starts a server and uploads a
 * first player, "dev-1", with a generated name; the tests then edit or upload names and read back
 * what the server stored.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServerClient.h"
#include "TestServer.h"
#include "UploadBody.h"

namespace ServerTest {
namespace {

using Json = nlohmann::ordered_json;

class ServerNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 3, 0}, .name = "Gen123"}));
  }
  Answer EditName(const Json& name) { return client.Post("editName", "dev-1", Json{{"name", name}}.dump()); }
  // A body of one space changes nothing and is answered with the stored player, so it serves as a
  // read.
  std::string StoredName() { return client.Post("uploadData", "dev-1", " ").Data()["name"]; }

  TestServer server;
  // Declared after the server, because its initialiser needs the port.
  ServerClient client{server.Port()};
};

TEST_F(ServerNameTest, RefusesNamesThatBreakTheRules) {
  // The third name has 13 characters, one more than the longest accepted below; the fourth is
  // UTF-8 outside ASCII.
  for (const char* name : {"", "ab c", "abcdefghijklm", "\xe5\x90\x8d\xe5\xad\x97", "<b>hi</b>", "a\"b"}) {
    const Answer answer = EditName(name);
    // A refused name is still HTTP 200; the refusal is the 500 in the body's "code".
    EXPECT_EQ(answer.status, 200) << name;
    EXPECT_EQ(answer.Code(), 500) << name;
  }
  EXPECT_EQ(StoredName(), "Gen123");
  EXPECT_EQ(client.Post("uploadData", "dev-1", " ").Data()["rename"], 0) << "a refusal uses up nothing";
}

TEST_F(ServerNameTest, AcceptsOneChangeOnly) {
  // Exactly 12 characters, the last an underscore.
  const Answer accepted = EditName("abcdefghijk_");
  EXPECT_EQ(accepted.Code(), 200);
  EXPECT_EQ(StoredName(), "abcdefghijk_");
  EXPECT_EQ(client.Post("uploadData", "dev-1", " ").Data()["rename"], 1);

  const Answer second = EditName("Other-1");
  EXPECT_EQ(second.status, 200);
  EXPECT_EQ(second.Code(), 500);
  EXPECT_EQ(StoredName(), "abcdefghijk_");
}

TEST_F(ServerNameTest, UploadsCannotChangeAChosenName) {
  client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 3, 0}, .name = "Gen999"}));
  EXPECT_EQ(StoredName(), "Gen999") << "until a name is chosen the game's generated one is kept";
  client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 3, 0}, .name = "bad name"}));
  EXPECT_EQ(StoredName(), "Gen999") << "a name that breaks the rules is not taken from an upload either";

  ASSERT_EQ(EditName("Chosen").Code(), 200);
  client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 3, 0}, .name = "Gen999"}));
  EXPECT_EQ(StoredName(), "Chosen");
}

TEST_F(ServerNameTest, ANewPlayerWhoseFirstNameBreaksTheRulesGetsTheDefaultName) {
  for (const char* name : {"", "bad name", "abcdefghijklm"}) {
    // The length of the name makes each device new: "fresh-0", "fresh-8" and "fresh-13". A device
    // used twice would already have a name.
    const std::string device = std::string("fresh-") + std::to_string(std::string(name).size());
    const Answer first = client.Post("uploadData", device, UploadBody({.stars = {1}, .name = name}));
    ASSERT_EQ(first.Code(), 200) << name;
    // The name is checked twice, in the answer to the first upload and by a later read, since the
    // two could differ.
    EXPECT_EQ(first.Data()["name"], "Player") << "echoed for \"" << name << "\"";
    EXPECT_EQ(client.Post("uploadData", device, " ").Data()["name"], "Player")
        << "stored for \"" << name << "\"";
  }
}

TEST_F(ServerNameTest, TheChosenNameShowsInTheRanking) {
  client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 3, 2, 0}, .starReward = 2}));
  ASSERT_EQ(EditName("Ranked_1").Code(), 200);
  const Json table = client.Post("getRankData", "dev-1", R"({"is_get_rank":0})").Data();
  EXPECT_EQ(table["rank_list"][0]["name"], "Ranked_1");
  EXPECT_EQ(table["self_rank"][0]["name"], "Ranked_1");
}

}  // namespace
}  // namespace ServerTest

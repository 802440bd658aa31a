/*
 * Checks the player record in both directions: the JSON text that ReadySendData builds for the
 * server, and the server's copy that SyncData and RestorePlayer bring back. The upload tests start
 * from a new player and compare the text or its parsed members. The restore tests build answers
 * with the protocol types, then read Preferences to see what was stored. A refused copy must leave
 * the local player's values as they were, so those checks come before a good copy is taken.
 */
#include <gtest/gtest.h>

#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessApp.h"
#include "protocol/Messages.h"
#include "shell/MainUI.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::JsonHelper;
using Kestrune::Zentavo::MainUI;
using Kestrune::Zentavo::PlayerDataKey;
namespace Protocol = Kestrune::Zentavo::Protocol;

class UploadRecordTest : public ::testing::Test {
 protected:
  UploadRecordTest() {
    // Done in the body, when app is already constructed; both the scene and the helper's data are
    // set up anew for each test.
    mainUI = SceneManager::Get().CreateNode("MainUI")->AddBehaviour<MainUI>();
    JsonHelper::InitData();
  }
  HeadlessApp app;
  MainUI* mainUI = nullptr;
};

// Compares the whole text, so the order and the exact spelling of the members count,
// backgourndList included; renaming one changes what is sent. The name is put in from the field
// without escaping, which works as long as a new player's name holds no quotes or backslashes.
TEST_F(UploadRecordTest, ANewPlayersRecordHasEveryMemberInOrder) {
  mainUI->InitNewPlayer();
  const std::string expected =
      R"({"uuid":0,"stagesInfoStatus":"insert","name":")" + mainUI->playerName +
      R"(","rename":0,"coin":0,"stage":1,"items":[3,0,0],"signDay":1,"signTime":0,)"
      R"("levelReward":10,"starReward":0,"starSchedule":0,"is_get_rank":0,"background":0,)"
      R"("backgourndList":[0],"onlyGold":false,"stagesInfo":[[0,0,0,0,1602761149]]})";
  EXPECT_EQ(mainUI->ReadySendData(), expected);
}

TEST_F(UploadRecordTest, TheRecordReadsTheStoreAndTheRunsFlags) {
  mainUI->InitNewPlayer();
  // A name chosen and stored elsewhere is the one sent, whatever the field holds.
  Preferences::Get().SetString(PlayerDataKey::playerName, "Chosen \"name\"");
  // The record turns the stored flag round: 0 in the store is sent as is_get_rank 1.
  Preferences::Get().SetInt(PlayerDataKey::isRankReward, 0);
  mainUI->isUpdate = true;
  mainUI->isOnlyGold = true;
  const Json record = Json::parse(mainUI->ReadySendData());
  EXPECT_EQ(record["name"], "Chosen \"name\"");
  EXPECT_EQ(record["is_get_rank"], 1) << "a ranking reward waits";
  EXPECT_EQ(record["stagesInfoStatus"], "update");
  EXPECT_EQ(record["onlyGold"], true);
}

// The server's copy as an "uploadData" answer.
Json CopyAnswer(int coin, int stage, const std::string& name) {
  // Built with the protocol's own types, so that a refusal comes from the values passed in and not
  // from a malformed document.
  Protocol::PlayerCopy copy;
  copy.player = {.uuid = 8,
                 .update = true,
                 .name = name,
                 .coin = coin,
                 .stage = stage,
                 .solves = 2,
                 .stages = {{0, 3, 0, 3, 1767268800}}};
  copy.ranking.time = 1767300000;
  return Protocol::Success(copy.ToJson());
}

TEST_F(UploadRecordTest, ARestoreTakesAReadableCopyAndRefusesOneOutsideItsRanges) {
  mainUI->InitNewPlayer();
  const std::string localName = mainUI->playerName;
  struct Case {
    const char* what;
    int coin;
    int stage;
    std::string name;
  };
  // Each case has one bad value and is otherwise the good copy accepted below, so each range is
  // tested by itself.
  const Case refused[] = {{"negative coins", -40, 4, "Srv_1"},
                          {"a negative level", 40, -2, "Srv_1"},
                          {"a name of 100 000 characters", 40, 4, std::string(100000, 'n')}};
  for (const Case& c : refused) {
    EXPECT_FALSE(mainUI->SyncData(CopyAnswer(c.coin, c.stage, c.name))) << c.what;
    // The default of -1 tells a missing key from a stored 0; 0 coins and level 1 are the new
    // player's values, so nothing was taken over in part.
    EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalCoinNum, -1), 0) << c.what;
    EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalLevelNum, -1), 1) << c.what;
    EXPECT_EQ(mainUI->playerName, localName) << c.what;
  }
  // The following checks mean nothing without a restored copy, so a refusal here ends the test.
  ASSERT_TRUE(mainUI->SyncData(CopyAnswer(40, 4, "Srv_1")));
  EXPECT_EQ(mainUI->totalCoinNum, 40);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalCoinNum, -1), 40);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalLevelNum, -1), 4);
  EXPECT_EQ(Preferences::Get().GetString(PlayerDataKey::playerName, ""), "Srv_1");
  EXPECT_EQ(JsonHelper::GetStarArray(), std::vector<int>{3});
}

// A restore is one returning player: no first run, no new user counted today, and the daily
// calendar goes on from the last claim the server knows.
TEST_F(UploadRecordTest, ARestoredPlayerIsNoNewPlayerAndKeepsTheDailyCycle) {
  Protocol::PlayerCopy copy;
  constexpr int kClaimed = 1767268800;  // noon UTC, 2026-01-01
  // signDay and signTime carry the daily cycle: day 3, last claimed at kClaimed, has to come back
  // as todayNum 3 and that claim's local date.
  copy.player = {.uuid = 8,
                 .update = true,
                 .name = "Srv_1",
                 .coin = 40,
                 .stage = 4,
                 .solves = 2,
                 .signDay = 3,
                 .signTime = kClaimed,
                 .stages = {{0, 3, 0, 3, kClaimed}}};
  copy.ranking.time = kClaimed + 3600;
  // Called without InitNewPlayer before it, unlike SyncData above: RestorePlayer sets up the
  // player itself.
  ASSERT_TRUE(mainUI->RestorePlayer(Protocol::Success(copy.ToJson())));
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::isFirstLogin, -1), 0);
  EXPECT_FALSE(mainUI->IsRegisteredUser()) << "not counted as a new user";
  EXPECT_EQ(Preferences::Get().GetString(PlayerDataKey::dailyDateTime),
            DateTime::FromUnixLocal(kClaimed).DatePart().ToText());
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::todayNum), 3);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalCoinNum), 40);

  // The restore before this left isFirstLogin at 0, so the 1 checked next was written by this
  // refused call.
  EXPECT_FALSE(mainUI->RestorePlayer(CopyAnswer(-40, 4, "Srv_1"))) << "a copy outside its ranges";
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::isFirstLogin, -1), 1) << "the new player stays";
}

}  // namespace

/*
 * Checks the JSON record that MainUI builds for upload, first as exact text for a new player and
 * then member by member. Its values come partly from the preferences and partly from the
 * controller's own fields, so the second test changes both.
 */
#include <gtest/gtest.h>

#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "platform/Json.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainUI.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::JsonHelper;
using Kestrune::Zentavo::MainUI;
using Kestrune::Zentavo::PlayerDataKey;

class UploadRecordTest : public ::testing::Test {
 protected:
  // The app is already constructed when this body runs, so the scene manager can be used here.
  UploadRecordTest() {
    mainUI = SceneManager::Get().CreateNode("MainUI")->AddBehaviour<MainUI>();
    JsonHelper::InitData();
  }
  HeadlessApp app;
  MainUI* mainUI = nullptr;
};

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
  // The meaning is turned round in the record: a stored 0 is sent as is_get_rank 1.
  Preferences::Get().SetInt(PlayerDataKey::isRankReward, 0);
  mainUI->isUpdate = true;
  mainUI->isOnlyGold = true;
  // Parsing undoes the escaping of the quotes in the name, so the comparison also shows that the
  // record is valid JSON.
  const Json record = Json::parse(mainUI->ReadySendData());
  EXPECT_EQ(record["name"], "Chosen \"name\"");
  EXPECT_EQ(record["is_get_rank"], 1) << "a ranking reward waits";
  EXPECT_EQ(record["stagesInfoStatus"], "update");
  EXPECT_EQ(record["onlyGold"], true);
}

}  // namespace

/*
 * Checks how a player's values go into Preferences and come back, with PlayerProfile::Fields() as
 * the table that ties each member to its key and group. Each test has its own HeadlessApp, and the
 * MainUI objects made within one test share the one store, so a second object plays the next start
 * of the game. The round-trip tests fill and save one object, load another through Returning() or
 * Load(), and compare the two field by field as text; the others write or read single keys
 * directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/PlayerDataKey.h"
#include "data/PlayerProfile.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainUI.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::MainUI;
using Kestrune::Zentavo::PlayerDataKey;
using Kestrune::Zentavo::PlayerProfile;
using Group = PlayerProfile::Group;

// A field's value as text, so that every kind of field compares and prints alike.
std::string ValueOf(const PlayerProfile& profile, const PlayerProfile::Field& field) {
  // One overload for each member type a field can have. Pointers to members do not convert between
  // these types, so a new kind of field fails to compile until it gets an overload.
  struct Text {
    const PlayerProfile& p;
    std::string operator()(int PlayerProfile::*m) const { return std::to_string(p.*m); }
    std::string operator()(bool PlayerProfile::*m) const { return p.*m ? "true" : "false"; }
    std::string operator()(std::string PlayerProfile::*m) const { return '"' + p.*m + '"'; }
  };
  return std::visit(Text{profile}, field.member);
}

class PlayerProfileTest : public ::testing::Test {
 protected:
  MainUI* NewMainUI() { return SceneManager::Get().CreateNode("MainUI")->AddBehaviour<MainUI>(); }
  // A returning player's start: the two loads of the start-up.
  MainUI* Returning() {
    MainUI* loaded = NewMainUI();
    loaded->InitOldPlayerLocal();
    loaded->InitOldPlayer();
    return loaded;
  }
  Preferences& Store() { return Preferences::Get(); }

  HeadlessApp app;
};

TEST_F(PlayerProfileTest, EveryFieldHasItsOwnKeyNamedLikeIt) {
  std::set<std::string> keys;
  for (const auto& field : PlayerProfile::Fields()) EXPECT_TRUE(keys.insert(field.key).second) << field.key;
  EXPECT_EQ(keys.size(), 32u);
  EXPECT_FALSE(keys.contains(PlayerDataKey::lastRankStartTime)) << "written by the day-start update only";
}

TEST_F(PlayerProfileTest, ANewPlayerIsReadBackWholeByTheReturningPlayersLoads) {
  MainUI* created = NewMainUI();
  created->InitNewPlayer();
  MainUI* loaded = Returning();
  for (const auto& field : PlayerProfile::Fields()) {
    // isFirstLogin is meant to differ between the two objects, so this group stays out of the loop
    // and the first-start values are checked below.
    if (field.group == Group::FirstStart) continue;
    EXPECT_EQ(ValueOf(*loaded, field), ValueOf(*created, field)) << field.key;
  }
  EXPECT_TRUE(created->isFirstLogin);
  EXPECT_FALSE(loaded->isFirstLogin) << "the next start ends the first run";
  EXPECT_TRUE(loaded->IsRegisteredUser());
  EXPECT_EQ(loaded->newPlayerDate, created->newPlayerDate);
}

TEST_F(PlayerProfileTest, EveryStoredFieldSurvivesWithValuesUnlikeANewPlayers) {
  MainUI* saved = NewMainUI();
  int n = 0;
  for (const auto& field : PlayerProfile::Fields()) {
    ++n;
    std::visit(
        [&](auto PlayerProfile::*m) {
          using T = std::remove_reference_t<decltype(saved->*m)>;
          // The running number gives each int and string field a value of its own, 1003 for an int
          // in third place, so two fields stored under each other's keys would show. A flag can
          // only be flipped from its starting value. The constexpr tests drop the assignments that
          // would not compile for T.
          if constexpr (std::is_same_v<T, int>) saved->*m = 1000 + n;
          if constexpr (std::is_same_v<T, bool>) saved->*m = !(saved->*m);
          if constexpr (std::is_same_v<T, std::string>) saved->*m = "value " + std::to_string(n);
        },
        field.member);
  }
  saved->SaveAll();
  PlayerProfile loaded;
  // Loaded group by group into a bare profile, because the loads of Returning() also end the first
  // run and would leave isFirstLogin false.
  for (Group group : {Group::Mirrored, Group::Local, Group::FirstStart}) loaded.Load(group);
  for (const auto& field : PlayerProfile::Fields()) {
    EXPECT_EQ(ValueOf(loaded, field), ValueOf(*saved, field)) << field.key;
  }
}

TEST_F(PlayerProfileTest, AFreshProfileStartsWithTheGamesGifts) {
  MainUI* player = NewMainUI();
  player->InitNewPlayer();
  EXPECT_EQ(player->totalCoinNum, 0);
  EXPECT_EQ(player->totalSolveNum, 3);
  EXPECT_EQ(player->totalLevelNum, 1);
  EXPECT_EQ(player->rouletteNum, 5);
  EXPECT_EQ(player->coinFreeNum, 5);
  EXPECT_EQ(player->boxLevelNum, 10);
  EXPECT_EQ(player->todayNum, 1);
  EXPECT_TRUE(player->isRankReward);
  EXPECT_EQ(Store().GetInt(PlayerDataKey::isMusicOn), 1);
  EXPECT_EQ(Store().GetInt(PlayerDataKey::isSoundOn), 1);
  EXPECT_FALSE(Store().HasKey(PlayerDataKey::lastRankStartTime));
  ASSERT_EQ(player->playerName.size(), 6u);
  // The cast is needed because std::isalnum is undefined for a negative char.
  for (char c : player->playerName)
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << player->playerName;
  EXPECT_EQ(Store().GetString(PlayerDataKey::playerName), player->playerName);
  EXPECT_TRUE(app.Logged("我是新用户！"));
}

TEST_F(PlayerProfileTest, AChangeWritesTheFieldsItChangedAndNoOther) {
  MainUI* player = NewMainUI();
  player->InitNewPlayer();
  // With the key gone, a rewrite of the same value would bring it back and be seen; comparing
  // values could not tell.
  Store().DeleteKey(PlayerDataKey::rouletteNum);
  player->Change([](PlayerProfile& p) {
    p.totalCoinNum += 50;
    p.isDailyReward = true;
    p.dailyDateTime = "2027-01-01";
  });
  EXPECT_EQ(Store().GetInt(PlayerDataKey::totalCoinNum), player->totalCoinNum);
  EXPECT_EQ(Store().GetInt(PlayerDataKey::isDailyReward), 1);
  EXPECT_EQ(Store().GetString(PlayerDataKey::dailyDateTime), "2027-01-01");
  EXPECT_FALSE(Store().HasKey(PlayerDataKey::rouletteNum)) << "an unchanged field is not written again";
}

TEST_F(PlayerProfileTest, AFlagIsTrueOnlyWhenItHoldsOne) {
  Store().SetInt(PlayerDataKey::isMusicOn, 2);
  Store().SetString(PlayerDataKey::isSoundOn, "1");
  Store().SetInt(PlayerDataKey::isComment, 1);
  EXPECT_FALSE(MainUI::GetBoolByKey(PlayerDataKey::isMusicOn));
  EXPECT_FALSE(MainUI::GetBoolByKey(PlayerDataKey::isSoundOn));
  EXPECT_FALSE(MainUI::GetBoolByKey(PlayerDataKey::isRankJoin)) << "missing";
  EXPECT_TRUE(MainUI::GetBoolByKey(PlayerDataKey::isComment));
}

TEST_F(PlayerProfileTest, AReturningPlayerWithMissingKeysGetsZerosNotANewPlayersValues) {
  Store().SetInt(PlayerDataKey::totalLevelNum, 4);
  Store().SetInt(PlayerDataKey::isFirstLogin, 1);
  MainUI* loaded = Returning();
  EXPECT_EQ(loaded->totalLevelNum, 4);
  // A new player has 3 here and 5 in rouletteNum, so the zeros show that the load does not fall
  // back to those values.
  EXPECT_EQ(loaded->totalSolveNum, 0);
  EXPECT_EQ(loaded->rouletteNum, 0);
  EXPECT_FALSE(loaded->isMusicOn);
  EXPECT_EQ(loaded->playerName, "");
  EXPECT_FALSE(loaded->isFirstLogin);
  EXPECT_EQ(Store().GetInt(PlayerDataKey::isFirstLogin), 0) << "stored as ended";
}

TEST_F(PlayerProfileTest, ARegisteredUserCountsOnlyOnTheLocalDayOfTheFirstStart) {
  // With local time eight hours ahead, 00:00:05 on the 10th is 16:00:05 on the 9th in UTC, so
  // comparing UTC dates would fail the check at 23:59:59.
  app.Clock().SetUtcOffset(8 * 3600);
  app.Clock().SetNow(DateTime::FromLocal(2026, 3, 10, 0, 0, 5).unixSeconds);
  MainUI* player = NewMainUI();
  EXPECT_FALSE(player->IsRegisteredUser()) << "no first start stored";
  player->InitNewPlayer();
  EXPECT_TRUE(player->IsRegisteredUser());
  app.Clock().SetNow(DateTime::FromLocal(2026, 3, 10, 23, 59, 59).unixSeconds);
  EXPECT_TRUE(player->IsRegisteredUser());
  // This is 23 hours, 59 minutes and 55 seconds after the first start: the calendar day decides,
  // not 24 hours gone by.
  app.Clock().SetNow(DateTime::FromLocal(2026, 3, 11, 0, 0, 0).unixSeconds);
  EXPECT_FALSE(player->IsRegisteredUser());
}

}  // namespace

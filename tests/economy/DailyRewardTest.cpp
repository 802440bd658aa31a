/*
 * Checks the daily reward through a running headless game. A test moves the server clock, runs the
 * day-start update, opens the window, taps or calls the claim, and compares the calendar day, the
 * counters, the stored preferences and the labels. MainUI holds the state these steps share, and
 * its daily object gives access to the window and the seven cells. The order matters: the clock,
 * and any seeded claim date or day, must be set before the day start, because that step decides
 * today's number and whether the reward is still open.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "economy/DailyCalendar.h"
#include "economy/DailyRewardWindow.h"
#include "economy/Economy.h"
#include "economy/Wallet.h"
#include "platform/Preferences.h"
#include "platform/SceneNode.h"
#include "platform/UiController.h"
#include "platform/UiGraph.h"
#include "platform/UiLoader.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/MyWindow.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"
#include "support/GameDriver.h"
#include "support/UiDriver.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
using TestSupport::UiDriver;

// Noon UTC of a Monday; the device runs at UTC.
constexpr int kMonday = 1767614400;
using TestSupport::kDay;

// A new player on the main page. Each "start on a day" sets the server clock and runs the day-start
// update, as the start-up does.
class DailyRewardTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so game has to stay declared first: app and ui refer
  // into it, and MainUI::Instance() is fetched once the game exists.
  DailyRewardTest() : game(0), app(game.App()), ui(game.Ui()), mainUI(MainUI::Instance()) {}

  // The clock is written before InitOther, which works out the calendar day from it; the other way
  // round the update would still see the previous time.
  void StartOn(int serverTime) {
    mainUI->clock->nowServerTime = serverTime;
    mainUI->InitOther();
  }
  UiComponent* Content() const { return mainUI->economy->daily->Window()->ContentPane(); }
  std::string TextOf(const char* name) const {
    const auto* text = TransformHelper::GFindChildAs<UiText>(Content(), name);
    return text != nullptr ? text->Text() : "<none>";
  }
  // Days count from 1 and the items from 0, so day 7 reads item 6. The status is 2 for a claimed
  // cell, 1 for today's open one and 0 for a day still to come.
  int CellStatus(int day) const {
    return mainUI->economy->daily->Items()[static_cast<size_t>(day - 1)]
        ->GetController("status")
        ->SelectedIndex();
  }
  bool Visible(const char* name) const { return UiDriver::Find(name)->Visible(); }
  // Opens the window, claims with a tap and closes it again.
  void ClaimToday(const char* button = "btnReward") {
    // The runs between the taps give the window time to open, the claim to play and the window to
    // close.
    mainUI->ShowDailyWin();
    app.RunSeconds(0.5);
    ui.Tap(button);
    app.RunSeconds(1);
    ui.Tap("btnContinue");
    app.RunSeconds(1);
  }

  TestSupport::GameDriver game;
  HeadlessApp& app;
  UiDriver& ui;
  MainUI* mainUI;
};

TEST_F(DailyRewardTest, ConsecutiveDaysWalkTheCalendarAndTheEighthStartsAgain) {
  struct Expect {
    int coins;
    int solves;
  };
  // One entry per start: the seventh pays a solve and no coins, the eighth is day 1 again. One of
  // the two numbers is 0 in each entry, so their sum is the number on the label.
  const Expect paid[] = {{20, 0}, {30, 0}, {50, 0}, {100, 0}, {100, 0}, {150, 0}, {0, 1}, {20, 0}};
  // Even passes start 43140 seconds after noon, odd ones as long before it. From pass 0 to pass 1
  // two minutes go by, from pass 1 to pass 2 almost 48 hours, yet each step is one date on, and
  // the date is what counts.
  for (int i = 0; i < 8; ++i) {
    // Claims at 23:59 and starts at 00:01 of the next day are still consecutive days.
    StartOn(kMonday + i * kDay + (i % 2 == 0 ? 43140 : -43140));
    // The expected day wraps after 7: pass 6 gives 6 % 7 + 1 = 7 and pass 7 gives 1.
    const int day = i % 7 + 1;
    ASSERT_EQ(mainUI->todayNum, day) << "start " << i + 1;
    EXPECT_FALSE(mainUI->isDailyReward);
    const int coins = mainUI->totalCoinNum;
    const int solves = mainUI->totalSolveNum;
    mainUI->ShowDailyWin();
    // With day 3 open, cells 1 and 2 read 2, cell 3 reads 1 and cells 4 to 7 read 0.
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(CellStatus(d), d < day ? 2 : (d == day ? 1 : 0)) << d;
    EXPECT_EQ(TextOf("numLabel"), FormatText("+{0}", paid[i].coins + paid[i].solves));
    app.RunSeconds(0.5);
    ui.Tap("btnReward");
    app.RunSeconds(1);
    EXPECT_EQ(CellStatus(day), 2) << "today's cell is marked once the claim has played";
    EXPECT_EQ(mainUI->totalCoinNum - coins, paid[i].coins) << "day " << day;
    EXPECT_EQ(mainUI->totalSolveNum - solves, paid[i].solves) << "day " << day;
    ui.Tap("btnContinue");
    app.RunSeconds(1);
    // ShowDailyWin keeps a window that still exists, so the next pass would read old cells if this
    // one were not gone.
    EXPECT_EQ(mainUI->economy->daily->Window(), nullptr);
  }
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::todayNum), 1);
}

TEST_F(DailyRewardTest, AMissedDayStartsTheCalendarAgain) {
  for (int i = 0; i < 3; ++i) {
    StartOn(kMonday + i * kDay);
    ClaimToday();
  }
  EXPECT_EQ(mainUI->todayNum, 3);
  // Thursday is skipped. The last claim is Wednesday's, two days or 172800 seconds back, so the
  // day returns from 3 to 1 instead of going on to 4.
  StartOn(kMonday + 4 * kDay);
  EXPECT_EQ(mainUI->todayNum, 1);
  EXPECT_TRUE(app.Logged("172800")) << "the gap is logged";
}

TEST_F(DailyRewardTest, TodaysRewardIsPaidOnceAndWaitsUntilTomorrow) {
  StartOn(kMonday);
  ClaimToday();
  EXPECT_TRUE(mainUI->isDailyReward);
  // The claim was made around noon, but its date is stored as the day's midnight; signTime keeps
  // the moment itself.
  EXPECT_EQ(Preferences::Get().GetString(PlayerDataKey::dailyDateTime), "2026-01-05 00:00:00");
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::signTime), mainUI->signTime);
  // A lower bound, because the claim is tapped a little after the start and its stamp may be later
  // than the time set.
  EXPECT_GE(mainUI->signTime, kMonday);

  StartOn(kMonday + 3600);
  EXPECT_TRUE(mainUI->isDailyReward) << "a second start on the same day";
  // DayToOffer answers 0 when nothing is left to claim today.
  EXPECT_EQ(Kestrune::Zentavo::DailyCalendar::DayToOffer(DateTime::Parse(mainUI->dailyDateTime),
                                                         mainUI->clock->GetServerDateTime().DatePart(),
                                                         mainUI->todayNum),
            0);
  const int coins = mainUI->totalCoinNum;
  // Both forms of the claim are called directly, past the buttons, so the claim itself has to
  // refuse.
  mainUI->ShowDailyWin();
  mainUI->DailyRewarded(false);
  mainUI->DailyRewarded(true);
  EXPECT_EQ(mainUI->totalCoinNum, coins) << "nothing more today";

  // The clock moved back: a claim stamped after today counts as today's.
  mainUI->clock->nowServerTime = kMonday - 2 * kDay;
  // Today is now Saturday and the last claim is dated Monday; the answer stays 0, so a clock set
  // back opens no second claim.
  EXPECT_EQ(Kestrune::Zentavo::DailyCalendar::DayToOffer(DateTime::Parse(mainUI->dailyDateTime),
                                                         mainUI->clock->GetServerDateTime().DatePart(),
                                                         mainUI->todayNum),
            0);
}

TEST_F(DailyRewardTest, ClosingWithoutClaimingPaysNothingAndLeavesTheDayOpen) {
  StartOn(kMonday);
  const int coins = mainUI->totalCoinNum;
  mainUI->ShowDailyWin();
  app.RunSeconds(0.5);
  ui.Tap("closeBtn");
  app.RunSeconds(1);
  EXPECT_EQ(mainUI->economy->daily->Window(), nullptr) << "the window is destroyed";
  EXPECT_EQ(mainUI->totalCoinNum, coins);
  EXPECT_FALSE(mainUI->isDailyReward);
  // Ten minutes later on the same date the start still offers day 1: a day that was not claimed is
  // not used up.
  StartOn(kMonday + 600);
  EXPECT_EQ(mainUI->todayNum, 1);
  EXPECT_FALSE(mainUI->isDailyReward);
}

TEST_F(DailyRewardTest, ADoubledClaimPaysTwiceAndTheCoinsFlyWhenTheWindowCloses) {
  // Seeds a claim of day 3 dated Sunday, so the start on Monday offers day 4. Both values must be
  // in place before StartOn reads them.
  mainUI->todayNum = 3;
  mainUI->dailyDateTime = "2026-01-04 00:00:00";
  StartOn(kMonday);
  ASSERT_EQ(mainUI->todayNum, 4);
  const int coins = mainUI->totalCoinNum;
  mainUI->ShowDailyWin();
  app.RunSeconds(0.5);
  app.ClearLog();
  ui.Tap("btnAd");
  EXPECT_TRUE(app.Logged("广告未准备好！")) << "an ad of kind 0 was asked for";
  EXPECT_EQ(mainUI->totalCoinNum, coins) << "nothing is paid before the ad's reward";
  EXPECT_TRUE(Visible("btnReward")) << "the single reward stays";
  app.RunSeconds(0.5);
  // The no-ad window is recognised as a shown window that is not the daily one and has a btnOk.
  UiWindow* noAd = nullptr;
  for (UiWindow* window : UiRoot::Get().ShownWindows()) {
    if (window != mainUI->economy->daily->Window() &&
        TransformHelper::GFindChildByName(window, "btnOk") != nullptr)
      noAd = window;
  }
  ASSERT_NE(noAd, nullptr) << "the no-ad window";
  noAd->HideImmediately();

  // Takes the place of the ad's reward: day 4 pays 100, doubled to 200. The total rises at once,
  // while deltaCoinNum holds the 200 whose flight is still to come.
  mainUI->DailyRewarded(true);
  EXPECT_EQ(mainUI->totalCoinNum, coins + 200);
  EXPECT_EQ(mainUI->economy->wallet->deltaCoinNum, 200);
  EXPECT_EQ(TextOf("numLabel"), "+200");
  EXPECT_FALSE(Visible("btnAd"));
  EXPECT_FALSE(Visible("btnReward"));
  EXPECT_TRUE(Visible("btnContinue"));
  EXPECT_EQ(TransformHelper::GFindChildAs<UiLoader>(Content(), "iconNode")->Url(), "ui://Main/coin4");
  app.RunSeconds(1);
  EXPECT_EQ(mainUI->page->coinLabe->Text(), std::to_string(coins)) << "the label waits for the window";
  ui.Tap("btnContinue");
  // The coins burst, drop one by one and fly to the label.
  app.RunSeconds(4);
  EXPECT_EQ(mainUI->page->coinLabe->Text(), std::to_string(coins + 200));
  EXPECT_EQ(mainUI->economy->wallet->deltaCoinNum, 0);
}

TEST_F(DailyRewardTest, DaySevenPaysSolvesDoubledToo) {
  mainUI->todayNum = 6;
  mainUI->dailyDateTime = "2026-01-04 00:00:00";
  StartOn(kMonday);
  ASSERT_EQ(mainUI->todayNum, 7);
  const int coins = mainUI->totalCoinNum;
  const int solves = mainUI->totalSolveNum;
  mainUI->ShowDailyWin();
  // Item 6 is day 7. Its cell shows the single amount, while the claim below pays 1 x 2 solves.
  EXPECT_EQ(TransformHelper::GFindChildAs<UiText>(mainUI->economy->daily->Items()[6], "coinLabel")->Text(),
            "+1");
  mainUI->DailyRewarded(true);
  EXPECT_EQ(mainUI->totalSolveNum, solves + 2);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalSolveNum), solves + 2);
  EXPECT_EQ(mainUI->totalCoinNum, coins);
  EXPECT_EQ(TextOf("numLabel"), "+2");
}

TEST_F(DailyRewardTest, TheWindowShowsItsTextsAndIsBuiltAnewEachTime) {
  StartOn(kMonday);
  mainUI->ShowDailyWin();
  app.RunSeconds(0.5);
  MyWindow* first = mainUI->economy->daily->Window();
  mainUI->ShowDailyWin();
  EXPECT_EQ(mainUI->economy->daily->Window(), first) << "no second window while one exists";
  EXPECT_EQ(TextOf("titleLabel"), "Daily Reward");
  EXPECT_EQ(TransformHelper::GFindChildAs<UiText>(mainUI->economy->daily->Items()[2], "title")->Text(),
            "Day 3");
  EXPECT_EQ(TransformHelper::GFindChildAs<UiText>(mainUI->economy->daily->Items()[5], "coinLabel")->Text(),
            "+150");
  EXPECT_EQ(TransformHelper::GFindChildAs<UiButton>(Content(), "btnAd")->Title(), "Claim x2");
  EXPECT_EQ(TransformHelper::GFindChildAs<UiButton>(Content(), "btnReward")->Title(), "Claim");
  EXPECT_EQ(TransformHelper::GFindChildAs<UiButton>(Content(), "btnContinue")->Title(), "Continue");
  EXPECT_FALSE(Visible("btnContinue"));
  WeakRef<SceneNode> ribbon =
      TransformHelper::GFindChildAs<UiGraph>(Content(), "RibbonParticle")->HostedNode();
  ASSERT_NE(ribbon.Get(), nullptr);
  EXPECT_TRUE(ribbon.Get()->ActiveSelf()) << "the ribbon plays as the window opens";
  mainUI->HideAllParticles();
  EXPECT_TRUE(ribbon.Get()->ActiveSelf()) << "the main page's particles are not the window's";
  // A weak reference reads null once its window is destroyed, whereas the plain pointer would
  // dangle. It has to be taken while the window is alive.
  WeakRef<MyWindow> old = first;
  ui.Tap("closeBtn");
  app.RunSeconds(1);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(ribbon.Get(), nullptr) << "the ribbon goes with its window";
  mainUI->ShowDailyWin();
  ASSERT_NE(mainUI->economy->daily->Window(), nullptr);
  EXPECT_EQ(CellStatus(1), 1);
}

TEST_F(DailyRewardTest, ADayOutsideTheCalendarFromTheServersCopyIsBroughtIntoIt) {
  // Pairs of the stored day and the day it becomes. Values are clamped to 1..7, not wrapped: -3
  // gives 1 and 42 gives 7.
  const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {42, 7}};
  for (const auto& [stored, day] : cases) {
    // The pass before ended with a claim, so the flag is cleared to make the reward open again.
    mainUI->isDailyReward = false;
    mainUI->todayNum = stored;
    mainUI->ShowDailyWin();
    EXPECT_EQ(mainUI->todayNum, day) << stored;
    EXPECT_EQ(CellStatus(day), 1) << stored;
    mainUI->DailyRewarded(false);
    EXPECT_TRUE(mainUI->isDailyReward);
    mainUI->economy->daily->BtnContinue_OnClick();
    app.RunSeconds(1);
  }
}

TEST_F(DailyRewardTest, TheFirstRunOpensTheWindowAtLevelFourOnly) {
  EXPECT_TRUE(mainUI->isFirstLogin);
  EXPECT_FALSE(mainUI->isDailyReward);
  EXPECT_EQ(mainUI->economy->daily->Window(), nullptr) << "the start-up of the first run waits";
  mainUI->totalLevelNum = 3;
  mainUI->StartSequence(mainUI->PopWindow());
  app.RunSeconds(1.5);
  EXPECT_EQ(mainUI->economy->daily->Window(), nullptr);
  // Between the two runs of the sequence the test changes nothing but the level, from 3 to 4.
  mainUI->totalLevelNum = 4;
  mainUI->StartSequence(mainUI->PopWindow());
  app.RunSeconds(1.5);
  ASSERT_NE(mainUI->economy->daily->Window(), nullptr);
  EXPECT_TRUE(mainUI->economy->daily->Window()->IsShowing());
  EXPECT_FALSE(mainUI->isFirstLogin);
  // The fallback of 1 makes a key that was never written fail the check, so the 0 must really have
  // been stored.
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::isFirstLogin, 1), 0);
}

}  // namespace

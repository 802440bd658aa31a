/*
 * Checks the roulette from the random draw to the paid prize. A draw picks a prize level from 1 to
 * 6, the level picks a stop angle, the wheel turns, slows and stops there, the prize is paid, and
 * a cool-down then counts on the start button. The button only asks for an ad; RouletteRewarded,
 * called as the ad's reward, starts the spin, and isSpinning stays set until it has ended. The
 * server clock has to be set before the window first opens, because that opening works out the
 * cool-down left from the last spin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "economy/Economy.h"
#include "economy/LuckyRoll.h"
#include "economy/RouletteWindow.h"
#include "economy/Wallet.h"
#include "platform/Locale.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/UiButton.h"
#include "platform/UiLoader.h"
#include "platform/UiText.h"
#include "platform/core/RecordingAudio.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/LanguageReader.h"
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

constexpr int kNoon = 1767614400;

TEST(LuckyRollDrawTest, DrawsFallIntoTheirLevelsAndStopAnglesIntoTheMiddleOfTheirSectors) {
  const LuckyRoll roll(nullptr);
  // Both ends of each range are tried: 1 to 5 is level 1, 6 to 20 is level 2, and the remaining
  // levels take twenty numbers each up to 100.
  const std::pair<int, int> draws[] = {{1, 1},  {5, 1},  {6, 2},  {20, 2}, {21, 3}, {40, 3},
                                       {41, 4}, {60, 4}, {61, 5}, {80, 5}, {81, 6}, {100, 6}};
  for (const auto& [r, level] : draws) EXPECT_EQ(roll.PriceLevelOf(r), level) << r;

  HeadlessApp app;
  // A fixed seed repeats the same draws in each run, so the check of the shares cannot fail by
  // chance now and then.
  Random::Seed(7);
  LuckyRoll drawing(nullptr);
  // Seven slots let the level serve as the index; slot 0 has to stay empty.
  std::array<int, 7> count{};
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    // Stored before the angle is asked for: GetAngleBylevel takes no argument and works from
    // priceLevel.
    drawing.priceLevel = drawing.GetPriceLevel();
    ++count[static_cast<size_t>(drawing.priceLevel)];
    const float angle = drawing.GetAngleBylevel();
    // A sector is 60 degrees wide. Level 1 covers 300 to 360 and stops between 310 and 349; level
    // 6 covers 0 to 60 and stops between 10 and 49. The margin at both edges leaves room for a
    // wheel that stops a few degrees off.
    const float low = static_cast<float>(370 - 60 * drawing.priceLevel);
    ASSERT_GE(angle, low) << drawing.priceLevel;
    ASSERT_LE(angle, low + 39) << drawing.priceLevel;
  }
  EXPECT_EQ(count[0], 0);
  const double share[] = {0, 5, 15, 20, 20, 20, 20};
  for (size_t level = 1; level <= 6; ++level) {
    // The tolerance is in percentage points: level 2 should get 3000 of the 20000 draws and may be
    // off by 240.
    EXPECT_NEAR(100.0 * count[level] / kDraws, share[level], 1.2) << "level " << level;
  }
}

// A new player on the main page with the roulette window open.
class RouletteTest : public ::testing::Test {
 protected:
  // The language is set by the callback given to the driver's constructor, so a derived fixture
  // has to choose it here and cannot change it in its own body.
  explicit RouletteTest(const char* language = "en")
      : game(0, TEST_CATALOGUE,
             [language] { static_cast<HeadlessLocale&>(LocaleInfo::Get()).language = language; }),
        app(game.App()),
        ui(game.Ui()),
        mainUI(MainUI::Instance()) {
    // The clock comes before the tap, since the opening compares it with the time of the last
    // spin.
    mainUI->clock->nowServerTime = kNoon;
    ui.Tap("btnRoulette");
    app.RunSeconds(0.5);
  }

  UiComponent* Content() const { return mainUI->economy->roulette->Window()->ContentPane(); }
  std::string TextOf(const char* name) const {
    const auto* text = TransformHelper::GFindChildAs<UiText>(Content(), name);
    return text != nullptr ? text->Text() : "<none>";
  }
  std::string StartTitle() const {
    return TransformHelper::GFindChildAs<UiButton>(Content(), "btnStart")->Title();
  }
  UiObject* Wheel() const { return TransformHelper::GFindChildByName(Content(), "itemsPannel"); }
  // The prize level of the sector under the pointer at the top.
  int LevelUnderPointer() const {
    // Whole turns are dropped, and each 60 degrees is then one sector, counted down from level 6:
    // a rotation of 1510 leaves 70, which is one full sector, so level 5. This holds for rotations
    // of 0 and above.
    const float angle = std::fmod(Wheel()->Rotation(), 360.0f);
    return 6 - static_cast<int>(angle / 60);
  }
  // Runs one paid spin to its stop.
  void Spin() {
    // Starts the spin without an ad and without waiting for the cool-down, so calls can follow one
    // another. A failed ASSERT leaves only this helper; the test that called it goes on.
    mainUI->RouletteRewarded();
    ASSERT_TRUE(game.RunUntil([this] { return !mainUI->economy->roulette->isSpinning; }, 60 * 12));
  }
  int Clips(const char* prefix) const {
    const auto played = app.Audio().PlayedClips();
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [&](const auto& c) { return c.starts_with(prefix); }));
  }
  // Reading also clears the log, so the next call reports only what was asked for since. This is
  // why the method is not const.
  bool AdAskedFor() {
    const bool asked = app.Logged("广告未准备好！");
    app.ClearLog();
    return asked;
  }

  TestSupport::GameDriver game;
  HeadlessApp& app;
  UiDriver& ui;
  MainUI* mainUI;
};

TEST_F(RouletteTest, TheWindowOpensReadyWithTheSpinsOfTheDay) {
  ASSERT_NE(mainUI->economy->roulette->Window(), nullptr);
  EXPECT_TRUE(mainUI->economy->roulette->Window()->IsShowing());
  EXPECT_EQ(TextOf("timesLabel"), "Spins left: 5");
  EXPECT_EQ(StartTitle(), "Spin");
  EXPECT_TRUE(UiDriver::Find("closeBtn")->Visible());
  app.ClearLog();
  ui.Tap("btnStart");
  EXPECT_TRUE(AdAskedFor()) << "a ready wheel asks for an ad of kind 1";
  EXPECT_FALSE(mainUI->economy->roulette->isSpinning) << "no ad, no spin";
  // Asking for an ad costs nothing: a spin is counted only when the wheel has been started.
  EXPECT_EQ(mainUI->rouletteNum, 5);
}

TEST_F(RouletteTest, TheWheelStopsOnThePrizeItPaysAndReachesEveryPrize) {
  std::array<int, 7> seen{};
  // Spins until levels 1 to 6 have all come up, skipping slot 0, which no prize uses. Level 1 has
  // 5 chances in 100, so 200 spins would miss it about once in 28000 attempts.
  for (int spin = 0; spin < 200 && std::count(seen.begin() + 1, seen.end(), 0) > 0; ++spin) {
    const int coins = mainUI->totalCoinNum;
    const int solves = mainUI->totalSolveNum;
    // Each spin takes one from the day's number, so it is filled up again before the next.
    mainUI->rouletteNum = 5;
    Spin();
    const int level = mainUI->economy->roulette->Wheel()->priceLevel;
    // Compares the sector the player sees under the pointer with the level that was drawn and
    // paid.
    ASSERT_EQ(LevelUnderPointer(), level) << "spin " << spin << " at " << Wheel()->Rotation();
    EXPECT_LE(
        std::fabs(std::fmod(Wheel()->Rotation(), 360.0f) - mainUI->economy->roulette->Wheel()->rollAngle),
        3.0f);
    // Indexed by level. Level 1 pays one solve and no coins, so its entry is 0 like the unused
    // first one.
    const int coinPrize[] = {0, 0, 200, 150, 100, 50, 30};
    EXPECT_EQ(mainUI->totalCoinNum - coins, coinPrize[level]) << "level " << level;
    EXPECT_EQ(mainUI->totalSolveNum - solves, level == 1 ? 1 : 0) << "level " << level;
    EXPECT_EQ(TextOf("numLabel"), FormatText("+{0}", level == 1 ? 1 : coinPrize[level]));
    ++seen[static_cast<size_t>(level)];
  }
  for (size_t level = 1; level <= 6; ++level) EXPECT_GT(seen[level], 0) << "level " << level;
}

TEST_F(RouletteTest, AWheelThatGoesMidSpinEndsTheSpinOnTheDrawnPrize) {
  const int coins = mainUI->totalCoinNum;
  const int solves = mainUI->totalSolveNum;
  mainUI->RouletteRewarded();
  app.RunSeconds(1);
  ASSERT_TRUE(mainUI->economy->roulette->isSpinning);
  // The level is drawn as the spin starts, so it can be read while the wheel turns, and it must be
  // the one paid after the wheel is gone.
  const int level = mainUI->economy->roulette->Wheel()->priceLevel;
  Wheel()->Dispose();
  // A limit of 10 steps instead of the hundreds a full spin may take: without its wheel the spin
  // has to end almost at once.
  ASSERT_TRUE(game.RunUntil([this] { return !mainUI->economy->roulette->isSpinning; }, 10))
      << "the spin does not stick";
  EXPECT_EQ(mainUI->rouletteNum, 4);
  const int coinPrize[] = {0, 0, 200, 150, 100, 50, 30};
  EXPECT_EQ(mainUI->totalCoinNum - coins, coinPrize[level]) << "level " << level;
  EXPECT_EQ(mainUI->totalSolveNum - solves, level == 1 ? 1 : 0) << "level " << level;
}

TEST_F(RouletteTest, ASpinTurnsFastThenSlowsAndCreepsIntoItsStop) {
  const auto* spin = dynamic_cast<const UiButton*>(UiDriver::Find("btnStart"));
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(spin->Enabled()) << "a spin is to be had";
  mainUI->RouletteRewarded();
  EXPECT_FALSE(UiDriver::Find("closeBtn")->Visible()) << "a spin cannot be left";
  EXPECT_FALSE(spin->Enabled()) << "dimmed while the wheel turns";
  const float start = Wheel()->Rotation();
  const int ticks = Clips("24_");
  app.RunSeconds(1);
  EXPECT_NEAR(Wheel()->Rotation() - start, 600, 12) << "full speed: 600 degrees a second";
  // 1 / 0.14 is about 7.1, so seven ticks fall into the second, give or take one at its edges.
  EXPECT_NEAR(Clips("24_") - ticks, 7, 1) << "the tick every 0.14 s";
  // Brings the spin to 3.1 seconds, just past the stretch at full speed.
  app.RunSeconds(2.1);
  EXPECT_LT(mainUI->economy->roulette->Wheel()->rotateSpeed, 600) << "slowing after three seconds";
  ASSERT_TRUE(game.RunUntil([this] { return !mainUI->economy->roulette->isSpinning; }, 60 * 5));
  EXPECT_LE(mainUI->economy->roulette->Wheel()->rotateSpeed, 300);
  EXPECT_EQ(mainUI->rouletteNum, 4);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::rouletteNum), 4);
  EXPECT_FALSE(Preferences::Get().GetString(PlayerDataKey::rouletteDateTime).empty());
  EXPECT_EQ(Clips("25_"), 1) << "the prize sound";
  const int ticksAtStop = Clips("24_");
  // Compared for exact equality three seconds later, which holds only if nothing turns the wheel
  // after the stop.
  const float stopped = Wheel()->Rotation();
  app.RunSeconds(3);
  EXPECT_EQ(Clips("24_"), ticksAtStop) << "the ticking ends with the wheel";
  EXPECT_EQ(Wheel()->Rotation(), stopped) << "the wheel stays where it stopped";
  EXPECT_FALSE(mainUI->economy->roulette->Window()->IsShowing()) << "the window hides itself after the prize";

  // The prize's coins fly to the label first; the page takes taps again once they have landed.
  ASSERT_TRUE(game.RunUntil([this] { return mainUI->page->mainPage->Touchable(); }, 60 * 10));
  // The window was hidden, not destroyed. That is why the wheel keeps its angle and the button
  // pointer taken at the top can still be used after reopening.
  ui.Tap("btnRoulette");
  app.RunSeconds(0.5);
  EXPECT_EQ(Wheel()->Rotation(), stopped) << "the next spin starts from there";
  EXPECT_TRUE(UiDriver::Find("closeBtn")->Visible());
  EXPECT_FALSE(spin->Enabled()) << "dimmed while the cool-down counts on it";
  EXPECT_NE(spin->Title(), LanguageReader::GetText("RouletteWin", "roulette01")) << "the time left";
  // One second more than the cool-down, so that the last count has surely gone by.
  app.RunSeconds(ConfigText::RouletteCoolTime() + 1);
  EXPECT_TRUE(spin->Enabled()) << "bright again when the cool-down is over";
}

TEST_F(RouletteTest, ASecondSpinIsRefusedWhileOneRuns) {
  mainUI->RouletteRewarded();
  app.RunSeconds(1);
  const int level = mainUI->economy->roulette->Wheel()->priceLevel;
  const float angle = mainUI->economy->roulette->Wheel()->rollAngle;
  app.ClearLog();
  ui.Tap("btnStart");
  EXPECT_FALSE(AdAskedFor());
  // A second reward during a spin must not draw again: a new level or angle would change the prize
  // while the wheel is already on its way.
  mainUI->RouletteRewarded();
  EXPECT_EQ(mainUI->economy->roulette->Wheel()->priceLevel, level);
  EXPECT_EQ(mainUI->economy->roulette->Wheel()->rollAngle, angle);
  ASSERT_TRUE(game.RunUntil([this] { return !mainUI->economy->roulette->isSpinning; }, 60 * 5));
  EXPECT_EQ(mainUI->rouletteNum, 4) << "one spin counted";
}

TEST_F(RouletteTest, TheCoolDownCountsOnTheButtonAndEndsReady) {
  Spin();
  app.RunSeconds(1);
  // Minutes and seconds: 9 x 60 + 58 = 598 of the 600 seconds are left.
  EXPECT_EQ(StartTitle(), "09:58");
  app.ClearLog();
  mainUI->economy->roulette->BtnStart_OnClick();
  EXPECT_FALSE(AdAskedFor()) << "cooling";
  // Most of the cool-down later.
  mainUI->economy->roulette->secondsLeft = 3;
  app.RunSeconds(4);
  EXPECT_EQ(mainUI->economy->roulette->secondsLeft, 0);
  EXPECT_EQ(StartTitle(), "Spin");
  mainUI->economy->roulette->BtnStart_OnClick();
  EXPECT_TRUE(AdAskedFor());
}

TEST_F(RouletteTest, TheLastSpinOfTheDayLeavesTheButtonIdleUntilALaterDay) {
  mainUI->rouletteNum = 1;
  Spin();
  EXPECT_EQ(mainUI->rouletteNum, 0);
  EXPECT_EQ(TextOf("timesLabel"), "Spins left: 0");
  // With the cool-down cleared, the missing spin is the one reason left for the button to refuse.
  mainUI->economy->roulette->secondsLeft = 0;
  app.RunSeconds(1.5);
  app.ClearLog();
  mainUI->economy->roulette->BtnStart_OnClick();
  EXPECT_FALSE(AdAskedFor()) << "no spin left";

  // The refill comes from the day start, so moving the clock alone would not be enough: InitOther
  // has to run after it.
  mainUI->clock->nowServerTime = kNoon + 86400;
  mainUI->InitOther();
  EXPECT_EQ(mainUI->rouletteNum, 5);
  mainUI->economy->roulette->BtnStart_OnClick();
  EXPECT_TRUE(AdAskedFor());
}

TEST_F(RouletteTest, TheSolvePrizeFliesNoCoins) {
  // Emptied first, so that a value other than 0 after End could come only from the prize. Level
  // and prize are set by hand, without a spin.
  mainUI->economy->wallet->deltaCoinNum = 0;
  mainUI->economy->roulette->Wheel()->priceLevel = 1;
  mainUI->economy->roulette->End(1);
  EXPECT_EQ(mainUI->economy->wallet->deltaCoinNum, 0);
  EXPECT_EQ(TransformHelper::GFindChildAs<UiLoader>(Content(), "n35")->Url(), "ui://Main/solve");
  EXPECT_EQ(TextOf("numLabel"), "+1");
}

// The cool-down is worked out afresh at the first opening after a start.
class RouletteRestartTest : public ::testing::Test {
 protected:
  TestSupport::GameDriver game{0};
  MainUI* mainUI = MainUI::Instance();
};

TEST_F(RouletteRestartTest, TheFirstOpeningResumesTheCoolDownOfTheLastSpin) {
  struct Case {
    int secondsAgo;
    int left;
  };
  // Seconds since the last spin and seconds left: 600 - 100 = 500. After 600 the result stays at
  // 0, and a spin stamped 300 seconds in the future gives 600 and not 900, so the wait is never
  // longer than one full cool-down.
  for (const Case& c : {Case{100, 500}, Case{599, 1}, Case{600, 0}, Case{4000, 0}, Case{-300, 600}}) {
    mainUI->rouletteDateTime = DateTime::FromUnixLocal(int64_t{kNoon} - c.secondsAgo).ToText();
    mainUI->clock->nowServerTime = kNoon;
    EXPECT_EQ(mainUI->clock->GetXXSecond(600, mainUI->rouletteDateTime), c.left) << c.secondsAgo;
  }
  // Written before the first tap, since the opening reads it. 500 seconds would show as 08:20;
  // half a second later the button has counted to 08:19.
  mainUI->rouletteDateTime = DateTime::FromUnixLocal(int64_t{kNoon} - 100).ToText();
  game.Ui().Tap("btnRoulette");
  game.App().RunSeconds(0.5);
  EXPECT_EQ(
      TransformHelper::GFindChildAs<UiButton>(mainUI->economy->roulette->Window()->ContentPane(), "btnStart")
          ->Title(),
      "08:19");
  EXPECT_EQ(mainUI->clock->GetXXSecond(600, ""), 0) << "never spun";
}

// The label as the window opens and again after one spin.
struct LanguageCase {
  const char* language;
  const char* fresh;
  const char* afterSpin;
};

class RouletteLanguageTest : public RouletteTest, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  // GetParam can be used this early because googletest sets the parameter before it constructs the
  // fixture. The language must reach the base constructor, which builds the game.
  RouletteLanguageTest() : RouletteTest(GetParam().language) {}
};

TEST_P(RouletteLanguageTest, TheSpinsLeftReadInThePlayersLanguage) {
  EXPECT_EQ(TextOf("timesLabel"), GetParam().fresh);
  Spin();
  EXPECT_EQ(TextOf("timesLabel"), GetParam().afterSpin);
}

INSTANTIATE_TEST_SUITE_P(Roulette, RouletteLanguageTest,
                         ::testing::Values(LanguageCase{"en", "Spins left: 5", "Spins left: 4"},
                                           LanguageCase{"zh", "剩余次数：5", "剩余次数：4"},
                                           LanguageCase{"de", "Drehungen übrig: 5", "Drehungen übrig: 4"}));

}  // namespace

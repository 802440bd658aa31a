/*
 * Drives the running game through its screens and checks what a player would see, hear and keep. A
 * test builds a GameDriver for a level, plays moves, taps buttons or sends keys through it, and
 * lets the app run for a stretch of frames or seconds before it looks at the result. The results
 * are read from labels and buttons found by name, from the singletons that hold the game's state,
 * from the stored preferences, and from the log and the played clips. Animations and windows need
 * time, so the waits between an action and its check are part of each scenario.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/JsonHelper.h"
#include "game/GameDataManager.h"
#include "game/StartGame02.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/TouchArea.h"
#include "platform/UiButton.h"
#include "platform/UiController.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "support/GameDriver.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
using TestSupport::GameDriver;
using TestSupport::UiDriver;

std::string TextOf(const char* name) {
  const auto* text = dynamic_cast<const UiText*>(UiDriver::Find(name));
  return text != nullptr ? text->Text() : "<none>";
}

// Compares whole lines, so a line that merely contains the text is not counted. The count covers
// the full log of this app; tests that tap twice compare it with a running total.
int CountLog(GameDriver& game, const std::string& line) {
  const auto& lines = game.App().LogLines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Plays the level from its start in `waste` extra moves (the goal block there and back, twice per
// pair) followed by a shortest solution, and waits for the game-over window.
void WinWithExtraMoves(GameDriver& game, int waste) {
  // Each pass plays two moves, so an odd `waste` is rounded up: 3 gives passes at 0 and 2, four
  // extra moves. The block ends where it began.
  for (int i = 0; i < waste; i += 2) {
    game.Play({{2, 0}, {2, 1}});
    game.Play({{2, 1}, {2, 0}});
  }
  // Solved after the detour, from a board that is back at its start, so the total is the shortest
  // solution plus the extra moves.
  for (const SolveMove& move : game.Solve()) game.Play(move, 10);
  // The window opens a second after the win; its stars take another second and a half.
  game.App().RunSeconds(3);
}

TEST(GameScreenTest, TheScreenShowsTheLevelTheMovesAndTheBestResult) {
  GameDriver game{6};
  EXPECT_EQ(TextOf("levelLabel"), "6");
  EXPECT_EQ(TextOf("MovelLabel"), "0");
  EXPECT_EQ(TextOf("BestLabel"), "--/12");
  EXPECT_EQ(TextOf("textLabel02"), LanguageReader::GetText("GameWin", "game01"));

  const auto solution = game.Solve();
  // Stops here if the length differs, because front() needs a non-empty solution and the 14
  // expected below is 12 + 2.
  ASSERT_EQ(solution.size(), 12u);
  // Two moves more than the fewest: the first solution move, undone by a move back, then the solution.
  const SolveMove first = solution.front();
  game.Play(first);
  // Swapping start and end takes the move back, which keeps the solution found earlier valid from
  // its first move.
  game.Play({first.EndIndex, first.StartIndex});
  for (const SolveMove& move : solution) game.Play(move, 10);
  game.App().RunSeconds(1.5);
  EXPECT_EQ(TextOf("BestLabel"), "14/12");
  // Results are stored by zero-based index, so level 6 is entry 5.
  EXPECT_EQ(GameDataManager::Instance()->GetMoveData(5), 14);
}

// The frame loop may sleep while the screen stands still; a held block and the game-over window's
// stars need every frame.
TEST(GameScreenTest, AStillScreenNeedsNoFramesAndAMoveOrTheWinDoes) {
  GameDriver game{2};
  // Only the once-a-second clocks (the server time, the count-downs) have work on a still screen.
  auto idle = [&game] { return game.App().GetRuntime().SecondsUntilWork(); };
  // A still screen must allow a sleep longer than this, a tenth of a second, which leaves room
  // below the once-a-second clocks.
  constexpr double kTick = 0.1;
  game.App().RunSeconds(2);
  EXPECT_GT(idle(), kTick);

  const std::vector<SolveMove> solution = game.Solve();
  const SolveMove first = solution.front();
  // Pressed and released without a drag, so the block stays put and the solution can still be
  // played from its first move afterwards.
  game.Press(first.StartIndex);
  EXPECT_EQ(idle(), 0);
  game.Release();
  game.App().RunSeconds(1);
  EXPECT_GT(idle(), kTick);

  for (size_t i = 0; i < solution.size(); ++i) game.Play(solution[i], 10);
  game.App().RunSeconds(1.5);
  EXPECT_EQ(idle(), 0) << "the game-over window opens and its stars pop";
  game.App().RunSeconds(4);
  EXPECT_GT(idle(), kTick);
}

// Covers two separate reasons for refusing a restart: the button is shut while the board is
// rebuilt, and later a hint is running. The log line counts the presses that were taken.
TEST(GameScreenTest, RestartIsRefusedDuringAHintAndASecondPressWaitsForTheRebuild) {
  GameDriver game{3};
  game.Ui().Tap("btnRefresh");
  game.Ui().Tap("btnRefresh");
  EXPECT_EQ(CountLog(game, "BtnRefresh_OnClick"), 1)
      << "the button takes no touch until the board is rebuilt";
  game.App().RunSeconds(1);
  game.Ui().Tap("btnRefresh");
  EXPECT_EQ(CountLog(game, "BtnRefresh_OnClick"), 2);
  game.App().RunSeconds(1);

  game.Ui().Tap("btnPrompt");
  game.App().RunSeconds(1);
  // Without a running hint the next tap would be an ordinary restart, and the checks after it
  // would say nothing about a refusal.
  ASSERT_TRUE(StartGame02::Instance()->isSolveing);
  game.Ui().Tap("btnRefresh");
  EXPECT_EQ(CountLog(game, "BtnRefresh_OnClick"), 2);
  EXPECT_FALSE(dynamic_cast<UiComponent*>(UiDriver::Find("gamePlayGird"))
                   ->GetTransition("aniRefreshBoard")
                   ->Playing());
}

TEST(GameScreenTest, AHintPressedWhileTheRestartRebuildsTheBoardNeverLocksIt) {
  GameDriver game{3};
  game.Ui().Tap("btnRefresh");
  game.Ui().Tap("btnPrompt");
  game.App().RunSeconds(2);
  EXPECT_FALSE(StartGame02::Instance()->isSolveing) << "the hint waits for the new board";
  EXPECT_EQ(MainUI::Instance()->totalSolveNum, 3) << "and spends no solve";
  // Looks at every block, as one touch area left disabled would leave that block stuck after the
  // rebuild.
  for (const auto& [cell, block] : game.Board().DicBlock) {
    EXPECT_TRUE(block->TF()->Child(0)->GetBehaviour<TouchArea>()->Enabled()) << block->TF()->Name();
  }
  game.Ui().Tap("btnRefresh");
  EXPECT_EQ(CountLog(game, "BtnRefresh_OnClick"), 2) << "restart is taken";
  game.App().RunSeconds(1);
  game.Ui().Tap("btnPrompt");
  EXPECT_TRUE(StartGame02::Instance()->isSolveing) << "a hint on the rebuilt board is taken";
}

TEST(GameScreenTest, AHintSpendsASolveDisablesTheButtonAndShowsTheTipWhileItSearches) {
  GameDriver game{3};
  EXPECT_EQ(TextOf("numLabel"), "3");
  game.Ui().Tap("btnPrompt");
  // The spent solve has to show in three places: the live count, the stored preference and the
  // number on the button.
  EXPECT_EQ(MainUI::Instance()->totalSolveNum, 2);
  EXPECT_EQ(Preferences::Get().GetInt("totalSolveNum"), 2);
  EXPECT_EQ(TextOf("numLabel"), "2");
  EXPECT_FALSE(dynamic_cast<UiButton*>(UiDriver::Find("btnPrompt"))->Enabled());
  EXPECT_TRUE(StartGame02::Instance()->isSolveing);
  EXPECT_EQ(TextOf("textLabel"), LanguageReader::GetText("GameWin", "game03"))
      << "the tip shows while searching";
  EXPECT_FALSE(StartGame02::Instance()->GamePlay->Touchable());
  // The search gives the frame back after every 2000 candidate moves; a 24-move level takes a while.
  for (int frame = 0; frame < 3600 && !game.App().Logged("I'm Winner!"); ++frame) game.App().Step();
  EXPECT_TRUE(game.App().Logged("I'm Winner!---------------------------24 ||----- num---"));
  EXPECT_TRUE(StartGame02::Instance()->GamePlay->Touchable());
  game.App().RunSeconds(3);
  EXPECT_EQ(UiDriver::Find("infoNode"), nullptr) << "the tip has gone";
  // While the hint shows its moves, restart would be refused: it looks it.
  auto* restart = dynamic_cast<UiButton*>(UiDriver::Find("btnRefresh"));
  ASSERT_NE(restart, nullptr);
  EXPECT_FALSE(restart->Enabled()) << "restart is dimmed during the hint";
  // Ends the hint directly, which spares playing its 24 moves, and shows that this call is what
  // gives both buttons back.
  StartGame02::Instance()->EndSolveing();
  EXPECT_TRUE(restart->Enabled()) << "and comes back with the hint's end";
  EXPECT_TRUE(dynamic_cast<UiButton*>(UiDriver::Find("btnPrompt"))->Enabled());
}

TEST(GameScreenTest, WithoutSolvesOrAnAdTheHintOpensTheNoAdWindowAndNothingElseChanges) {
  GameDriver game{3};
  MainUI::Instance()->totalSolveNum = 0;
  // The count was written straight into the field, so the button is brought in line with it by
  // hand.
  StartGame02::Instance()->SetPrompt();
  EXPECT_EQ(TextOf("numLabel"), LanguageReader::GetText("StoreWin", "store03"));
  game.Ui().Tap("btnPrompt");
  EXPECT_TRUE(game.App().Logged("广告未准备好！"));
  EXPECT_EQ(TextOf("textLabel"), LanguageReader::GetText("CoinWin", "coin03")) << "the no-ad window";
  EXPECT_EQ(TextOf("titleLabel"), LanguageReader::GetText("CoinWin", "coin05")) << "under its title ribbon";
  EXPECT_FALSE(StartGame02::Instance()->isSolveing);
  EXPECT_EQ(MainUI::Instance()->totalSolveNum, 0);
}

TEST(GameScreenTest, TheHintBadgeIsRoundForACountAndWideForTheWordOfAFreeSolve) {
  GameDriver game{3};
  auto* button = dynamic_cast<UiComponent*>(UiDriver::Find("btnPrompt"));
  const UiObject* round = UiDriver::Find("badge");
  const UiObject* wide = UiDriver::Find("badgeWide");
  ASSERT_NE(wide, nullptr);
  EXPECT_TRUE(round->Visible());
  EXPECT_FALSE(wide->Visible());
  MainUI::Instance()->totalSolveNum = 0;
  StartGame02::Instance()->SetPrompt();
  // Index 1 of the controller goes with the wide badge; setting the count back to 1 below must
  // bring the round one back.
  EXPECT_EQ(button->GetController("badge")->SelectedIndex(), 1);
  EXPECT_FALSE(round->Visible());
  EXPECT_TRUE(wide->Visible());
  MainUI::Instance()->totalSolveNum = 1;
  StartGame02::Instance()->SetPrompt();
  EXPECT_TRUE(round->Visible());
}

// The parameter is the number of stars the win should earn, from 1 to 3.
class WinStarsTest : public ::testing::TestWithParam<int> {};

TEST_P(WinStarsTest, TheGameOverWindowShowsTheStarsWonAndPlaysTheirSoundsAtTheLabels) {
  const int stars = GetParam();
  GameDriver game{1};
  // No extra moves earn three stars, two earn two and six earn one. The amounts are even because
  // the helper wastes moves in pairs.
  WinWithExtraMoves(game, stars == 3 ? 0 : stars == 2 ? 2 : 6);
  for (int i = 1; i <= 3; ++i) {
    const UiObject* star = UiDriver::FindInTopWindow("star0" + std::to_string(i));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->Visible(), i <= stars) << "star " << i;
  }
  std::vector<std::string> starClips;
  // Keeps the order of playing and cuts each star clip to its two-digit prefix. Two stars must
  // give exactly 13, 14, so a missing, repeated or misplaced sound fails the comparison.
  for (const std::string& clip : game.Clips()) {
    if (clip.starts_with("13_") || clip.starts_with("14_") || clip.starts_with("15_"))
      starClips.push_back(clip.substr(0, 2));
  }
  const std::vector<std::string> all{"13", "14", "15"};
  EXPECT_EQ(starClips, std::vector<std::string>(all.begin(), all.begin() + stars));
}

INSTANTIATE_TEST_SUITE_P(Stars, WinStarsTest, ::testing::Values(1, 2, 3));

TEST(GameOverTest, ContinueAndCloseBothPayThePlainReward) {
  for (const char* button : {"btnContinue", "closeBtn"}) {
    // A new driver for each button, so both passes expect 50; the second does not build on the
    // coins of the first.
    GameDriver game{1};
    WinWithExtraMoves(game, 0);
    ASSERT_NE(UiDriver::Find("btnContinue"), nullptr) << "the game-over window is open";
    game.Ui().Tap(button);
    EXPECT_EQ(MainUI::Instance()->totalCoinNum, 50) << button;
    EXPECT_EQ(Preferences::Get().GetInt("totalCoinNum"), 50) << button;
    game.App().RunSeconds(0.5);
    EXPECT_EQ(UiDriver::Find("btnContinue"), nullptr) << "the window has closed";
  }
}

// The coins are stored with the win, so that a game closed on the window has them; the window's
// buttons then only take the player on, and the ad's reward adds the second half.
TEST(GameOverTest, TheWinStoresTheCoinsBeforeTheWindowAndTheAdAddsTheSecondHalf) {
  for (const bool doubled : {false, true}) {
    GameDriver game{1};
    WinWithExtraMoves(game, 0);
    ASSERT_NE(UiDriver::Find("btnContinue"), nullptr) << "the game-over window is open";
    EXPECT_EQ(Preferences::Get().GetInt("totalCoinNum"), 50);
    EXPECT_EQ(Preferences::Get().GetInt("wonLevelPending"), 0) << "the win is recorded";
    if (doubled) {
      // Stands in for a watched ad by reporting the reward directly: 50 from the win and 50 more
      // make 100.
      MainUI::Instance()->GameOverRewarded(true);
    } else {
      game.Ui().Tap("btnContinue");
    }
    // The label on the main page catches up with the stored total after the coins have flown, so
    // the wait comes before reading it.
    game.App().RunSeconds(3);
    const int expected = doubled ? 100 : 50;
    EXPECT_EQ(Preferences::Get().GetInt("totalCoinNum"), expected);
    EXPECT_EQ(MainUI::Instance()->page->coinLabe->Text(), std::to_string(expected)) << "all of it flew";
  }
}

// A game stopped between the pay-out and the progress file: the next start records the win once.
struct PendingWinCase {
  // Becomes the last part of the test's name, so it has to be unique in the suite and made of
  // letters and digits.
  const char* name;
  int wonLevels;  // levels already recorded as won with three stars
  bool recorded;  // whether the start writes the record
};

class PendingWinTest : public ::testing::TestWithParam<PendingWinCase> {};

TEST_P(PendingWinTest, TheNextStartRecordsAWinThatWasPaidAndPaysNothingMore) {
  const PendingWinCase& c = GetParam();
  // Writes the state a stopped game would leave behind. It is handed to the driver, not called
  // here, so that it can be laid out for the start under test.
  const auto layOut = [&c] {
    TestSupport::ReturningPlayer(c.wonLevels + 1, 3)();
    Preferences::Get().SetInt("totalCoinNum", 50);
    // Level and stars share one number, level * 4 + stars: level 1 with three stars is 7, and 7 /
    // 4 and 7 % 4 give them back. Zero means that no win is pending.
    Preferences::Get().SetInt("wonLevelPending", 1 * 4 + 3);
  };
  GameDriver game{0, TEST_CATALOGUE, layOut};
  MainUI& ui = *MainUI::Instance();
  EXPECT_EQ(ui.totalCoinNum, 50) << "nothing is paid again";
  EXPECT_EQ(Preferences::Get().GetInt("wonLevelPending"), 0);
  EXPECT_EQ(JsonHelper::GetStarArray().at(0), 3);
  // With no level recorded, the pending win opens level 2. With two recorded, the total stays at
  // 3, so recording level 1 a second time must not open a fourth.
  EXPECT_EQ(ui.totalLevelNum, c.wonLevels == 0 ? 2 : c.wonLevels + 1) << "the next level is open once";
  EXPECT_EQ(
      game.App().Logged("The win of level 1 was paid before the game stopped; its record is written now"),
      c.recorded);
}

INSTANTIATE_TEST_SUITE_P(Starts, PendingWinTest,
                         ::testing::Values(PendingWinCase{"NotYetRecorded", 0, true},
                                           PendingWinCase{"AlreadyRecorded", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Taps `times` times at the centre of `name`, two frames a tap, where it was at the first tap.
void TapRepeatedly(GameDriver& game, const char* name, int times) {
  const UiObject* object = UiDriver::Find(name);
  // A fatal assertion leaves this helper alone; the calling test goes on to its own checks.
  ASSERT_NE(object, nullptr) << name;
  // Taken once, before the first tap, because that tap may close the window and the object must
  // not be used after it.
  const Vec2 at = UiDriver::CentreOnScreen(*object);
  for (int i = 0; i < times; ++i) {
    game.App().PointerDown(at);
    game.App().Step();
    game.App().PointerUp(at);
    game.App().Step();
  }
}

// The taps after the first fall on a window that is closing: only the first one counts.
int ButtonClicks(const GameDriver& game) {
  // The underscore matters in the prefix: "1_" counts clicks, while the star clips "13_", "14_"
  // and "15_" do not match.
  const std::vector<std::string> clips = game.Clips();
  return static_cast<int>(
      std::count_if(clips.begin(), clips.end(), [](const std::string& c) { return c.starts_with("1_"); }));
}

TEST(GameOverTest, TripleTapsOnContinuePayOnceAndLeaveOnce) {
  GameDriver game{1};
  WinWithExtraMoves(game, 0);
  MainUI& mainUI = *MainUI::Instance();
  // Measured as a difference, so clicks from before the window do not matter.
  const int clicksBefore = ButtonClicks(game);
  TapRepeatedly(game, "btnContinue", 3);
  EXPECT_EQ(ButtonClicks(game), clicksBefore + 1) << "one tap was taken";
  game.App().RunSeconds(1);
  EXPECT_EQ(mainUI.totalCoinNum, 50);
  EXPECT_EQ(MainUI::GetGComponentByName("GamePlay"), nullptr) << "the game screen is gone";
  EXPECT_TRUE(mainUI.page->mainPage->Visible());
}

TEST(GameOverTest, TheCoinAndTheRewardAreOneLineCentredInThePanel) {
  GameDriver game{1};
  WinWithExtraMoves(game, 0);
  const auto* label = dynamic_cast<const UiText*>(UiDriver::Find("coinLabel"));
  const UiObject* panel = UiDriver::Find("panel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->align, TextBlock::Align::Center);
  // Centred text is not enough if the label itself sits off centre, so the midpoints of label and
  // panel are compared in global coordinates, within one unit.
  EXPECT_NEAR(label->LocalToGlobal({label->Width() / 2, 0}).x,
              panel->LocalToGlobal({panel->Width() / 2, 0}).x, 1);
  // The coin is an image run inside the text, which keeps it on the same line; the space before 50
  // separates the two.
  const std::vector<TextRun> runs = label->Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].image.ends_with("coin.svg")) << runs[0].image;
  EXPECT_EQ(runs[1].text, " 50");
}

TEST(GameOverTest, TheAdButtonWithoutAnAdOpensTheNoAdWindowAndKeepsTheGameOverWindow) {
  GameDriver game{1};
  WinWithExtraMoves(game, 0);
  // Compared with the total after the win, so the check holds whatever the win pays.
  const int paidByTheWin = MainUI::Instance()->totalCoinNum;
  game.Ui().Tap("btnAd");
  game.App().RunSeconds(0.5);
  EXPECT_NE(UiDriver::Find("btnContinue"), nullptr);
  EXPECT_EQ(MainUI::Instance()->totalCoinNum, paidByTheWin);
  EXPECT_EQ(TextOf("textLabel"), LanguageReader::GetText("CoinWin", "coin03"));
}

// task01Key holds the level being counted and task01Value its starts. Level 1 reaches 2; level 2
// is then older than the newest, so the key stays 1; level 3 is the newest and begins a new count
// at 1.
TEST(StartGameTest, StartsOfTheNewestLevelAreCountedAndOlderLevelsLeaveTheCountAlone) {
  GameDriver game{1};
  MainUI& mainUI = *MainUI::Instance();
  EXPECT_EQ(mainUI.task01Value, 1) << "the direct start was the first start of level 1";
  mainUI.StartGame(1);
  game.App().Step(4);
  EXPECT_EQ(mainUI.task01Value, 2);
  EXPECT_EQ(Preferences::Get().GetInt("task01Value"), 2);
  // Makes level 3 the newest without winning the levels before it.
  mainUI.totalLevelNum = 3;
  mainUI.StartGame(2);
  game.App().Step(4);
  EXPECT_EQ(mainUI.task01Key, 1);
  mainUI.StartGame(3);
  game.App().Step(4);
  EXPECT_EQ(mainUI.task01Key, 3);
  EXPECT_EQ(mainUI.task01Value, 1);
  EXPECT_FALSE(mainUI.isUseSolve);
}

TEST(PauseTest, ThePauseWindowShowsTheSwitchesAndTheirChangesAreStored) {
  GameDriver game{3};
  // Music is switched off first so that the two switches differ, and a mix-up between them would
  // show.
  MainUI::Instance()->ChangeMusic(false);
  game.Ui().Tap("btnPause");
  game.App().RunSeconds(0.5);
  auto* music = dynamic_cast<UiButton*>(UiDriver::Find("btnSwitch01"));
  auto* sound = dynamic_cast<UiButton*>(UiDriver::Find("btnSwitch02"));
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->Selected());
  EXPECT_TRUE(sound->Selected());
  game.Ui().Tap(*sound);
  EXPECT_FALSE(MainUI::Instance()->isSoundOn);
  // The default of 7 is neither on nor off, so a key that was never written cannot pass for a
  // stored 0.
  EXPECT_EQ(Preferences::Get().GetInt("isSoundOn", 7), 0);
  game.Ui().Tap(*music);
  EXPECT_TRUE(MainUI::Instance()->isMusicOn);
  game.Ui().Tap("btnContact");
  // Must hold before the first entry is read, and also shows that one tap opens one address.
  ASSERT_EQ(game.App().Device().openedUrls.size(), 1u);
  EXPECT_EQ(game.App().Device().openedUrls[0], "mailto:support@zentavo.invalid?subject=Zentavo");
}

TEST(PauseTest, ADoubleTapOnHomeLeavesOnce) {
  GameDriver game{3};
  game.Ui().Tap("btnPause");
  game.App().RunSeconds(0.5);
  const int clicksBefore = ButtonClicks(game);
  TapRepeatedly(game, "btnHomePage", 2);
  // Counted before the ranking opens by itself on the main page, with a click of its own.
  EXPECT_EQ(ButtonClicks(game), clicksBefore + 1) << "one tap was taken";
  game.App().RunSeconds(1);
  EXPECT_EQ(MainUI::GetGComponentByName("GamePlay"), nullptr);
  EXPECT_TRUE(MainUI::Instance()->page->mainPage->Visible());
}

TEST(PauseTest, LeavingByThePauseWindowDisposesTheGameScreenAndSavesNothingOfTheAttempt) {
  GameDriver game{5};
  game.Drag({4, 0}, {1, 0});
  game.Ui().Tap("btnPause");
  game.App().RunSeconds(0.5);
  game.Ui().Tap("btnHomePage");
  game.App().Step();
  EXPECT_EQ(MainUI::GetGComponentByName("GamePlay"), nullptr) << "the game screen's UI is gone";
  // Entry 4 belongs to level 5; zero shows that the move made before leaving was not kept as a
  // result.
  EXPECT_EQ(GameDataManager::Instance()->GetMoveData(4), 0);
}

// Hands the key straight to the UI root and runs no frame, so two calls in a row arrive with no
// time between them.
void Key(KeyPress::Key key, bool control = false) {
  UiRoot::Get().KeyDown({key, control});
}

TEST(KeysTest, EscPausesAndClosesTheTopWindowCtrlZUndoesRRestartsAndHAsksForAHint) {
  GameDriver game{5};
  game.Drag({4, 0}, {1, 0});
  Key(KeyPress::Key::Z);
  // The drag across three cells counts as one move, and this press must leave it standing.
  EXPECT_EQ(game.Board().MoveNum(), 1) << "Z alone is no undo";
  Key(KeyPress::Key::Z, true);
  EXPECT_EQ(game.Board().MoveNum(), 0);

  Key(KeyPress::Key::Escape);
  game.App().RunSeconds(0.5);
  ASSERT_NE(UiDriver::Find("btnSwitch01"), nullptr) << "the pause window";
  Key(KeyPress::Key::R);
  EXPECT_EQ(CountLog(game, "BtnRefresh_OnClick"), 0) << "the window covers the restart button";
  Key(KeyPress::Key::Escape);
  // Lets the window finish closing first, since R is ignored while it covers the restart button.
  game.App().RunSeconds(0.6);
  EXPECT_EQ(UiDriver::Find("btnSwitch01"), nullptr) << "closed again";

  Key(KeyPress::Key::R);
  EXPECT_EQ(CountLog(game, "BtnRefresh_OnClick"), 1);
  game.App().RunSeconds(1);
  Key(KeyPress::Key::H);
  EXPECT_TRUE(StartGame02::Instance()->isSolveing);
}

TEST(KeysTest, EscOnTheGameOverWindowContinuesOnceAndKeysWaitWhileABlockIsHeld) {
  GameDriver game{1};
  // The block stays held until Release below, and is not dragged, so the level can still be won
  // from its start.
  game.Press({2, 0});
  Key(KeyPress::Key::Escape);
  game.App().RunSeconds(0.5);
  EXPECT_EQ(UiDriver::Find("btnSwitch01"), nullptr) << "no pause in the middle of a drag";
  game.Release();
  WinWithExtraMoves(game, 0);
  // The second press comes before any frame has run, while the window is still on its way out; the
  // total must stay at the 50 paid for the win.
  Key(KeyPress::Key::Escape);
  Key(KeyPress::Key::Escape);
  game.App().RunSeconds(1);
  EXPECT_EQ(MainUI::Instance()->totalCoinNum, 50);
}

}  // namespace

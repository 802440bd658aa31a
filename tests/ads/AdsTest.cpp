/*
 * Drives the rewarded-ad flow through a running game and checks the coins, the hint, the windows,
 * the log and the analytics file afterwards. The function passed to GameDriver sets up the house
 * ad network: AdsFill makes loads succeed with known load and count-down times, and without it no
 * ad is ready. The tests then let game time run just past those times. Where a log line matters,
 * ClearLog comes before the action, so that a line from start-up or an earlier ad cannot satisfy
 * the check.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "economy/Economy.h"
#include "economy/StoreWindow.h"
#include "game/StartGame02.h"
#include "platform/DataFolder.h"
#include "platform/Json.h"
#include "platform/Preferences.h"
#include "platform/UiList.h"
#include "platform/core/FileAnalytics.h"
#include "platform/core/HouseAdNetwork.h"
#include "platform/core/RecordingAudio.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/MyWindow.h"
#include "shell/TransformHelper.h"
#include "support/GameDriver.h"

namespace Kestrune::Zentavo {
namespace {

using namespace Platform;
using TestSupport::GameDriver;
using TestSupport::UiDriver;

// The events in the analytics file, as "id" or "id:label".
std::vector<std::string> AnalyticsEvents() {
  std::vector<std::string> events;
  const std::string path = DataFolder::Get().Path() + FileAnalytics::FileName;
  // A file that is not there reads as empty text and so gives no events.
  std::istringstream text(DataFolder::Get().Read(path).value_or(""));
  for (std::string line; std::getline(text, line);) {
    const Json event = Json::parse(line);
    std::string entry = event["event"].get<std::string>();
    if (event.contains("label")) entry.append(":").append(event["label"].get<std::string>());
    events.push_back(std::move(entry));
  }
  return events;
}

// The no-ad window is on top and no ad paid anything: the coins are still `coins`, what the player
// had before asking (a won level's coins are paid with the win).
bool NoAdWindowShown(int coins = 0) {
  const MainUI& ui = *MainUI::Instance();
  const UiObject* text = UiDriver::FindInTopWindow("textLabel");
  return text != nullptr &&
         dynamic_cast<const UiText*>(text)->Text() == LanguageReader::GetText("CoinWin", "coin03") &&
         ui.totalCoinNum == coins;
}

// Loads that always fill, after `loadSeconds`, with a count-down of `countdown` seconds.
std::function<void()> AdsFill(double loadSeconds = 2, int countdown = 15) {
  // The network is looked up when the returned function runs, not here: AdsFill is evaluated as a
  // constructor argument, before the GameDriver exists.
  return [loadSeconds, countdown] {
    auto& network = dynamic_cast<HouseAdNetwork&>(AdNetwork::Get());
    // The settings are copied, changed and put back whole, so the fields not named here keep their
    // values.
    HouseAdSettings settings = network.Settings();
    settings.fillRate = 1;
    settings.loadSeconds = loadSeconds;
    settings.countdownSeconds = countdown;
    network.Configure(settings);
  };
}

// Wins level 1 with the fewest moves, which opens the game-over window.
void WinLevelOne(GameDriver& game) {
  // Solves the level from its current position and plays the solution move by move. The ASSERT
  // below leaves only this helper when the window never opens; the calling test goes on and fails
  // at its own checks.
  for (const SolveMove& move : game.Solve()) game.Play(move, 10);
  ASSERT_TRUE(game.RunUntil([] { return UiDriver::Find("btnAd") != nullptr; }, 600));
  game.App().RunSeconds(1);
}

// Counts lines that contain `text`, not occurrences: a line holding it twice still adds one.
int Count(const std::vector<std::string>& lines, std::string_view text) {
  int n = 0;
  for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// Each button has its own block, so one game is gone before the next starts and the coins begin
// afresh. The level case expects the win's coins, because WinLevelOne has already earned them; the
// other two expect none. The last analytics entry tells which kind of ad was asked for.
TEST(AdsTest, AskingForEveryKindWithoutAnAdSendsItsEventLogsAndShowsTheNoAdWindow) {
  // Kinds 2 to 4 through their buttons.
  {
    GameDriver game{1};
    WinLevelOne(game);
    game.App().ClearLog();
    game.Ui().Tap("btnAd");
    game.App().RunSeconds(0.5);
    EXPECT_TRUE(game.App().Logged("广告未准备好！"));
    EXPECT_TRUE(NoAdWindowShown(ConfigText::LevelCoinNum()));
    EXPECT_EQ(AnalyticsEvents().back(), "win_level-getrewards");
  }
  {
    GameDriver game{0};
    MainUI::Instance()->page->mainPageController->SetSelectedIndex(0);
    game.App().Step();
    game.Ui().Tap(
        *TransformHelper::GFindChildAs<UiButton>(MainUI::Instance()->page->list->GetChildAt(0), "btn"));
    game.App().RunSeconds(0.5);
    EXPECT_TRUE(game.App().Logged("广告未准备好！"));
    EXPECT_TRUE(NoAdWindowShown());
    EXPECT_EQ(AnalyticsEvents().back(), "get_free_coins");
  }
  {
    GameDriver game{3};
    // With no stored solves left, the prompt button has to ask for an ad.
    MainUI::Instance()->totalSolveNum = 0;
    game.Ui().Tap("btnPrompt");
    game.App().RunSeconds(0.5);
    EXPECT_TRUE(game.App().Logged("广告未准备好！"));
    EXPECT_TRUE(NoAdWindowShown());
    EXPECT_EQ(AnalyticsEvents().back(), "get_free_booster");
  }
  // Kinds 0 and 1, whose windows are still to come, and a kind that does not exist.
  GameDriver game{0};
  const std::pair<AdKind, const char*> others[] = {{AdKind::DailyDoubled, "login_double2"},
                                                   {AdKind::RouletteSpin, "Roulette_get"}};
  for (const auto& [kind, event] : others) {
    // Cleared for each kind, or the message logged for the first would also satisfy the check for
    // the second.
    game.App().ClearLog();
    EXPECT_FALSE(AdsManager::ShowRewarded(kind));
    EXPECT_TRUE(game.App().Logged("广告未准备好！"));
    EXPECT_EQ(AnalyticsEvents().back(), event);
  }
  // The number of events is compared, not the last entry, which would still be the one from the
  // loop above.
  const size_t before = AnalyticsEvents().size();
  EXPECT_FALSE(AdsManager::ShowRewarded(static_cast<AdKind>(7)));
  EXPECT_EQ(AnalyticsEvents().size(), before) << "an unknown kind sends nothing";
}

// Follows one ad of 15 seconds: the label reads 15 at the start and 5 after ten seconds, and after
// 5.5 more the count-down is over and the coins have doubled. The close button appears only then.
// Payment comes with the end of the count-down, before the ad is closed.
TEST(AdsTest, AWatchedLevelAdPaysTheCoinsTwiceAndTheAudioIsOffWhileItShows) {
  GameDriver game{1, TEST_CATALOGUE, AdsFill()};
  WinLevelOne(game);
  game.Ui().Tap("btnAd");
  game.App().Step();
  ASSERT_NE(UiDriver::Find("countLabel"), nullptr) << "the house ad shows";
  EXPECT_EQ(dynamic_cast<UiText*>(UiDriver::Find("countLabel"))->Text(), "15");
  EXPECT_FALSE(UiDriver::Find("btnClose")->Visible());
  // The clip is asked for directly, and the number of played clips must stay the same while the ad
  // shows. The same call after closing must add exactly one, which proves that the first result
  // came from the ad and not from a clip that never plays.
  const size_t heard = game.App().Audio().PlayedClips().size();
  MainUI::Instance()->PlayButtonClip();
  EXPECT_EQ(game.App().Audio().PlayedClips().size(), heard) << "the audio is off while the ad shows";
  game.App().RunSeconds(10);
  EXPECT_EQ(dynamic_cast<UiText*>(UiDriver::Find("countLabel"))->Text(), "5");
  EXPECT_EQ(MainUI::Instance()->totalCoinNum, ConfigText::LevelCoinNum())
      << "nothing but the win's coins before the count-down ends";
  game.App().RunSeconds(5.5);
  EXPECT_EQ(MainUI::Instance()->totalCoinNum, 2 * ConfigText::LevelCoinNum());
  ASSERT_TRUE(UiDriver::Find("btnClose")->Visible());
  // Start-up has already logged a request for this ad, so the log is emptied to make sure the
  // request found below is the next one.
  game.App().ClearLog();
  game.Ui().Tap("btnClose");
  game.App().Step();
  EXPECT_EQ(UiDriver::Find("countLabel"), nullptr);
  EXPECT_TRUE(game.App().Logged("RequestRewarded")) << "the next ad is asked for at once";
  const size_t after = game.App().Audio().PlayedClips().size();
  MainUI::Instance()->PlayButtonClip();
  EXPECT_EQ(game.App().Audio().PlayedClips().size(), after + 1) << "and on again after it";
}

// The ad is skipped after 5 of its 15 seconds.
TEST(AdsTest, AnAdSkippedBeforeTheEndPaysNothingAndTheNextOneLoadsAtOnce) {
  GameDriver game{1, TEST_CATALOGUE, AdsFill()};
  WinLevelOne(game);
  game.Ui().Tap("btnAd");
  game.App().RunSeconds(5);
  game.App().ClearLog();
  game.Ui().Tap("btnSkip");
  // Long enough to cover both the 10 seconds the count-down had left, so that a late payment would
  // show, and the 2 seconds the next ad takes to load.
  game.App().RunSeconds(20);
  EXPECT_EQ(UiDriver::Find("countLabel"), nullptr);
  EXPECT_EQ(MainUI::Instance()->totalCoinNum, ConfigText::LevelCoinNum()) << "the win's coins alone";
  EXPECT_EQ(Count(game.App().LogLines(), "RequestRewarded"), 1);
  EXPECT_TRUE(game.App().Logged("House ad loaded"));
  EXPECT_NE(UiDriver::Find("btnContinue"), nullptr) << "the game-over window is still there";
}

TEST(AdsTest, FailedLoadsAreRetriedTwentySecondsAfterEachFailure) {
  GameDriver game{0};                          // loads never fill in a test run unless it asks
  std::vector<std::pair<bool, double>> marks;  // (request or failure, time)
  double time = 0;
  // Lines logged before this point get no mark because their time is unknown, but the loop
  // condition still counts their requests. Four requests are the first one and three retries.
  size_t seen = game.App().LogLines().size();
  // The time limit ends the loop when retries stop coming; the check on the number of marks then
  // fails.
  while (Count(game.App().LogLines(), "RequestRewarded") < 4 && time < 120) {
    game.App().Step();
    // Time is added up frame by frame, so a mark is exact to one frame; the tolerance of 0.05
    // seconds below allows for that.
    time += HeadlessApp::FrameSeconds;
    const auto& lines = game.App().LogLines();
    for (; seen < lines.size(); ++seen) {
      if (lines[seen] == "RequestRewarded") marks.emplace_back(true, time);
      if (lines[seen].starts_with("RewardedAd failed to load")) marks.emplace_back(false, time);
    }
  }
  // Failure, request, failure, request, failure, request: three retries.
  ASSERT_GE(marks.size(), 6u);
  // If the first request was itself marked, the pairs start one later. From there failure and
  // request alternate, so with `first` at 0 the last retry compares marks 4 and 5.
  size_t first = marks[0].first ? 1 : 0;
  for (int retry = 0; retry < 3; ++retry) {
    const auto& failure = marks[first + 2 * retry];
    const auto& request = marks[first + 2 * retry + 1];
    ASSERT_FALSE(failure.first);
    ASSERT_TRUE(request.first);
    EXPECT_NEAR(request.second - failure.second, 20, 0.05) << "retry " << retry;
  }
}

TEST(AdsTest, ALoadThatFailsBeforeTheMainSceneIsRetriedAllTheSame) {
  const auto failAtOnce = [] {
    auto& network = dynamic_cast<HouseAdNetwork&>(AdNetwork::Get());
    HouseAdSettings settings = network.Settings();
    // A load time of zero makes the first load fail during start-up, which is the case under test.
    settings.loadSeconds = 0;
    network.Configure(settings);
  };
  GameDriver game{0, TEST_CATALOGUE, failAtOnce};
  EXPECT_EQ(Count(game.App().LogLines(), "RequestRewarded"), 1);
  // One second past the 20-second delay and well short of a second retry at about 40, so exactly
  // one more request is due.
  game.App().RunSeconds(21);
  EXPECT_EQ(Count(game.App().LogLines(), "RequestRewarded"), 2);
}

TEST(AdsTest, AFreeBoosterAdShowsOneHintAndLeavesTheStoredSolvesAlone) {
  GameDriver game{3, TEST_CATALOGUE, AdsFill(0.5, 5)};
  MainUI& ui = *MainUI::Instance();
  ui.totalSolveNum = 0;
  // The count in memory and the stored one are both set to zero, so a solve wrongly added to
  // either would show.
  Preferences::Get().SetInt(PlayerDataKey::totalSolveNum, 0);
  game.App().RunSeconds(1);
  game.Ui().Tap("btnPrompt");
  // Half a second past the 5-second count-down. The hint must already be running while the ad is
  // still open; it is closed only at the end.
  game.App().RunSeconds(5.5);
  EXPECT_TRUE(StartGame02::Instance()->isSolveing) << "the hint runs";
  EXPECT_TRUE(StartGame02::Instance()->isFreeed);
  EXPECT_EQ(ui.totalSolveNum, 0);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalSolveNum), 0);
  game.Ui().Tap("btnClose");
  game.App().Step();
  EXPECT_EQ(UiDriver::Find("countLabel"), nullptr);
}

// The ad loads in 0.5 seconds and counts down from 3, so the waits of 1 and 3.5 seconds pass each
// mark. The first store entry is the free one: watching pays the store amount, uses up one of the
// free turns and closes the store window.
TEST(AdsTest, AWatchedFreeCoinAdPaysFiftyCoinsAndClosesTheStoreWindow) {
  GameDriver game{0, TEST_CATALOGUE, AdsFill(0.5, 3)};
  MainUI& ui = *MainUI::Instance();
  game.App().RunSeconds(1);
  ui.BtnAdd_OnClick();
  game.App().RunSeconds(0.5);
  auto* list = TransformHelper::GFindChildAs<UiList>(ui.economy->store->Window()->ContentPane(), "list");
  game.Ui().Tap(*TransformHelper::GFindChildAs<UiButton>(list->GetChildAt(0), "btn"));
  game.App().RunSeconds(3.5);
  EXPECT_EQ(ui.totalCoinNum, ConfigText::CoinStoreNum());
  EXPECT_FALSE(ui.economy->store->Window()->IsShowing());
  EXPECT_EQ(ui.coinFreeNum, ConfigText::CoinFreeNum() - 1);
  EXPECT_EQ(AnalyticsEvents().back(), "get_free_coins");
}

}  // namespace
}  // namespace Kestrune::Zentavo

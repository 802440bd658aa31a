/*
 * Checks the task of the day from counting progress to claiming the reward. Each test starts a
 * returning player at noon of a chosen weekday, with preferences written before the start, then
 * reports wins or adds progress through MainUI. Progress lives in taskValue and in the
 * preferences, while the task's deltaTaskValue holds the part the button has not shown yet. The
 * later tests follow that progress on screen: the button with its count-down, the window with its
 * bar or claim button, and the coins flying to the label.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/IconUrl.h"
#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "economy/Economy.h"
#include "economy/TaskWindow.h"
#include "economy/Wallet.h"
#include "platform/DateTime.h"
#include "platform/Preferences.h"
#include "platform/UiLoader.h"
#include "platform/UiProgressBar.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "platform/core/RecordingAudio.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/MyWindow.h"
#include "shell/TransformHelper.h"
#include "support/GameDriver.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
using TestSupport::GameDriver;
using TestSupport::ReturningPlayer;

// 2026-01-01 12:00 UTC was a Thursday (day 4).
constexpr int64_t kThursdayNoon = 1767268800;
using TestSupport::kDay;
// The packaged configuration: tasks from level 5; Monday's target 3 for 50 coins.
constexpr int kTaskLevel = 5;
constexpr int kMondayTarget = 3;
constexpr int kMondayReward = 50;

// The cast is to a reference, so a device clock of another type throws std::bad_cast instead of
// giving null.
VirtualClock& Clock() {
  return dynamic_cast<VirtualClock&>(DeviceClock::Get());
}

// Noon UTC of a day of that week (1 Monday to 7 Sunday).
int64_t NoonOf(int dayOfWeek) {
  // Counts forward from Thursday, and the + 7 keeps the remainder from going negative. Monday
  // gives (1 - 4 + 7) % 7 = 4 days later and Sunday gives 3, so NoonOf(7) is the day just before
  // NoonOf(1).
  return kThursdayNoon + static_cast<int64_t>((dayOfWeek - 4 + 7) % 7) * kDay;
}

// The main page of a returning player with `open` levels on a day of the week; older levels carry one star.
class TaskTest : public ::testing::Test {
 protected:
  void Start(int dayOfWeek, int open, const std::function<void()>& more = {}) {
    // The order in this set-up matters: the clock comes first, then the returning player, then
    // today's login, and `more` last, so that a test can override whatever was written before it.
    game = std::make_unique<GameDriver>(0, ZENTAVO_ASSETS_DIR, [=] {
      Clock().SetNow(NoonOf(dayOfWeek));
      ReturningPlayer(open, 1)();
      // Started earlier today: the day's progress is kept, and the daily reward was collected then.
      Preferences::Get().SetString(PlayerDataKey::loginDateTime,
                                   DateTime::FromUnixLocal(NoonOf(dayOfWeek)).DatePart().ToText());
      Preferences::Get().SetInt(PlayerDataKey::isDailyReward, 1);
      if (more) more();
    });
    // Borrowed from the running game and valid only as long as `game` is, so tests call Start
    // before they touch `ui`.
    ui = MainUI::Instance();
  }
  // Starts `level` from the menus `starts` times (a solve spent on the last one when `solve`), then
  // wins it with `stars` stars.
  void Win(int level, int stars, bool solve, int starts = 1) {
    // Starting a level more than once is what makes a win no longer a first try.
    for (int i = 0; i < starts; ++i) {
      ui->StartGame(level);
      game->App().Step(3);
    }
    if (solve) ui->ChangeSolveNum();
    // Reports the result directly, without playing the board; this is the call that counts the win
    // towards the day's task.
    ui->ChangeLevelList(level, stars);
  }
  // Null until the window has been built; after closing it stays non-null and is merely not
  // showing.
  UiWindow* TaskWindow() const { return ui->economy->task->Window(); }
  std::string TextIn(const UiObject* parent, const char* name) const {
    const auto* text = TransformHelper::GFindChildAs<UiText>(parent, name);
    return text != nullptr ? text->Text() : "<none>";
  }

  std::unique_ptr<GameDriver> game;
  MainUI* ui = nullptr;
};

// One win and the progress it should give; `olderLevel` picks a level that was already won instead
// of the newest one.
struct RuleCase {
  const char* name;
  int dayOfWeek;
  int stars;
  bool solve;
  int starts;
  bool olderLevel;
  int progress;
};

class TaskRuleTest : public TaskTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TaskRuleTest, EachDayCountsByItsOwnRule) {
  const RuleCase& c = GetParam();
  // One above the task level, so both the newest level, 6, and the older one, 5, are wins of a
  // player who has tasks.
  constexpr int open = 6;
  Start(c.dayOfWeek, open);
  ASSERT_EQ(ui->clock->dayOfWeek, c.dayOfWeek) << "the day comes from the clock at start-up";
  Win(c.olderLevel ? open - 1 : open, c.stars, c.solve, c.starts);
  EXPECT_EQ(ui->taskValue, c.progress);
  // Nothing has played on the button yet, so the whole gain is still waiting to be shown.
  EXPECT_EQ(ui->economy->task->deltaTaskValue, c.progress);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::taskValue, 0), c.progress);
}

// Monday needs a first start without a solve, Wednesday three stars without a solve, Friday a new
// level without a solve. Tuesday adds the stars gained: a new level with 2 gives 2, and the older
// level going from 1 to 3 also gives 2. A win on Thursday or at the weekend adds nothing.
INSTANTIATE_TEST_SUITE_P(Task, TaskRuleTest,
                         ::testing::Values(RuleCase{"MondayFirstTry", 1, 3, false, 1, false, 1},
                                           RuleCase{"MondaySecondStart", 1, 3, false, 2, false, 0},
                                           RuleCase{"MondayWithASolve", 1, 3, true, 1, false, 0},
                                           RuleCase{"TuesdayStarsOfANewLevel", 2, 2, false, 1, false, 2},
                                           RuleCase{"TuesdayStarsOfAnOlderLevel", 2, 3, false, 1, true, 2},
                                           RuleCase{"WednesdayThreeStars", 3, 3, false, 1, false, 1},
                                           RuleCase{"WednesdayTwoStars", 3, 2, false, 1, false, 0},
                                           RuleCase{"WednesdayThreeStarsWithASolve", 3, 3, true, 1, false, 0},
                                           RuleCase{"ThursdayAWinIsNoSolve", 4, 3, false, 1, false, 0},
                                           RuleCase{"FridayNewLevel", 5, 1, false, 1, false, 1},
                                           RuleCase{"FridayWithASolve", 5, 1, true, 1, false, 0},
                                           RuleCase{"FridayAnOlderLevel", 5, 3, false, 1, true, 0},
                                           RuleCase{"Saturday", 6, 3, false, 1, false, 0},
                                           RuleCase{"Sunday", 7, 3, false, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, APlayerBelowTheTaskLevelMakesNoProgress) {
  // Friday would count a new level, so the zero below comes from the player's level: winning level
  // 3 opens level 4, still under 5.
  Start(5, kTaskLevel - 2);
  Win(kTaskLevel - 2, 3, false);
  EXPECT_EQ(ui->totalLevelNum, kTaskLevel - 1);
  EXPECT_EQ(ui->taskValue, 0);
  EXPECT_FALSE(ui->page->btnTask->Visible());
}

TEST_F(TaskTest, ProgressStopsAtTheTargetAndOnlyWhatFitsIsShown) {
  // Tuesday's target is 5 stars.
  Start(2, 6, [] { Preferences::Get().SetInt(PlayerDataKey::taskValue, 4); });
  // 4 + 3 would be 7. The value stops at 5, so only 1 remains to be shown, not the 3 that were
  // passed in.
  ui->AddTaskValue(3);
  EXPECT_EQ(ui->taskValue, 5);
  EXPECT_EQ(ui->economy->task->deltaTaskValue, 1);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::taskValue, 0), 5);
}

TEST_F(TaskTest, ThursdayCountsEachSolveSpent) {
  Start(4, 6);
  // Adds the progress directly; the store tests cover the way from ChangeSolveNum to this count.
  ui->AddTaskValue(1);
  ui->AddTaskValue(1);
  EXPECT_EQ(ui->taskValue, 2);
}

TEST_F(TaskTest, TheWeekendHasNoTaskButtonAndNoWindow) {
  Start(6, 6);
  EXPECT_FALSE(ui->page->btnTask->Visible());
  UiEventContext none;
  // The handler is called directly because the button is hidden at the weekend, yet the handler
  // has to refuse by itself as well.
  ui->BtnTask_OnClick(none);
  EXPECT_EQ(TaskWindow(), nullptr);
  EXPECT_EQ(ui->page->btnTaskTimeLabel->Text(), "") << "no count-down";
}

TEST_F(TaskTest, TheButtonShowsTheDaysPictureAndTheTimeToTheServerDatesLocalMidnight) {
  // The offset separates local midnight from UTC midnight: at 15:00 local nine hours remain, where
  // UTC would leave twelve.
  Start(1, 6, [] { Clock().SetUtcOffset(3 * 3600); });
  EXPECT_TRUE(ui->page->btnTask->Visible());
  // The pictures are indexed from 0, so Monday, day 1, uses entry 0.
  const std::string icon(*IconUrl::TaskIcons()[0]);
  EXPECT_EQ(ui->page->btnTaskGLoader->Url(), icon);
  EXPECT_EQ(ui->page->btnTaskAinGLoader->Url(), icon);
  EXPECT_EQ(ui->page->btnTaskNumLabel->Text(), "+1");

  // Noon UTC is 15:00 local: nine hours to midnight, less the start-up's few seconds.
  const auto leftNow = [] {
    const int64_t now = DeviceClock::Get().NowUnixSeconds();
    return static_cast<int>(DateTime::FromUnixLocal(now).DatePart().unixSeconds + kDay - now);
  };
  EXPECT_NEAR(ui->clock->taskRemain, leftNow(), 2) << "one tick of the count-down and of the server clock";
  EXPECT_GT(ui->clock->taskRemain, 9 * 3600 - 30);
  game->App().RunSeconds(5);
  EXPECT_NEAR(ui->clock->taskRemain, leftNow(), 2) << "one tick of the count-down and of the server clock";
  EXPECT_EQ(ui->page->btnTaskTimeLabel->Text(), ServerClock::GetTimeTextBySecond(ui->clock->taskRemain));
}

TEST_F(TaskTest, TheWindowShowsProgressUntilTheTaskIsCompleteAndThenOnlyTheClaim) {
  // One of three is an unfinished task, so start-up must leave the window closed.
  Start(1, 6, [] { Preferences::Get().SetInt(PlayerDataKey::taskValue, 1); });
  ASSERT_EQ(TaskWindow(), nullptr) << "an open task does not open the window by itself";
  game->Ui().Tap("btnTask");
  ASSERT_NE(TaskWindow(), nullptr);
  EXPECT_TRUE(TaskWindow()->IsShowing());
  const UiComponent* content = TaskWindow()->ContentPane();
  EXPECT_EQ(TextIn(content, "titleLabel"), "Monday Task");
  EXPECT_EQ(TextIn(content, "taskLabel"), "Win 3 new levels on the first try without using a solve.");
  EXPECT_EQ(TextIn(TransformHelper::GFindChildByName(content, "rewardNode"), "numLabel"), "50");
  EXPECT_FALSE(ui->economy->task->RewardButton()->Visible());
  EXPECT_TRUE(ui->economy->task->CloseButton()->Visible());
  ASSERT_TRUE(ui->economy->task->Bar()->Visible());
  EXPECT_EQ(ui->economy->task->Bar()->Max(), kMondayTarget);
  // The bar climbs by animation, so its value is read only after time has passed.
  game->App().RunSeconds(1.2);
  EXPECT_EQ(ui->economy->task->Bar()->Value(), 1) << "the bar rises to the progress";
  EXPECT_EQ(TextIn(ui->economy->task->Bar(), "title"), "1/3");

  game->Ui().Tap(*ui->economy->task->CloseButton());
  game->App().RunSeconds(1);
  EXPECT_FALSE(TaskWindow()->IsShowing());
  // Kept to show that the second tap reuses this window; `content` is therefore still the pane to
  // read further down.
  UiWindow* built = TaskWindow();

  // 1 + 2 reaches Monday's target of 3, which swaps the bar and the close button for the claim
  // button.
  ui->AddTaskValue(2);
  game->App().RunSeconds(1.5);
  game->Ui().Tap("btnTask");
  EXPECT_EQ(TaskWindow(), built) << "the window is built once";
  EXPECT_TRUE(ui->economy->task->RewardButton()->Visible());
  EXPECT_FALSE(ui->economy->task->CloseButton()->Visible()) << "a complete task is left only by claiming it";
  EXPECT_FALSE(ui->economy->task->Bar()->Visible());
  EXPECT_EQ(ui->economy->task->RewardButton()->Title(), "Claim");
  EXPECT_EQ(TextIn(content, "timeLabel"), "Ended");
  // A running count-down would change this text within the next three seconds, so equal text shows
  // that it has stopped.
  const std::string left = ui->page->btnTaskTimeLabel->Text();
  game->App().RunSeconds(3);
  EXPECT_EQ(ui->page->btnTaskTimeLabel->Text(), left) << "the count-down ends with a complete task";
}

TEST_F(TaskTest, TheRewardIsPaidOnceAndTheCoinsFlyToTheLabel) {
  // Stored progress equals the target, so the task is already complete when the game starts.
  Start(1, 6, [] { Preferences::Get().SetInt(PlayerDataKey::taskValue, kMondayTarget); });
  ASSERT_NE(TaskWindow(), nullptr) << "a complete task opens the window at start-up";
  game->App().RunSeconds(0.5);
  EXPECT_TRUE(TaskWindow()->IsShowing());
  const int coins = ui->totalCoinNum;

  game->Ui().Tap(*ui->economy->task->RewardButton());
  // No time passes between the two taps, so the guard against paying twice must work at once and
  // not wait for the window to close.
  game->Ui().Tap(*ui->economy->task->RewardButton());
  EXPECT_EQ(ui->totalCoinNum, coins + kMondayReward) << "paid once";
  EXPECT_TRUE(ui->isTaskReward);
  EXPECT_EQ(ui->taskValue, 0);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::isTaskReward, 0), 1);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::taskValue, -1), 0);
  EXPECT_FALSE(ui->page->btnTask->Visible());
  EXPECT_EQ(ui->page->coinLabe->Text(), std::to_string(coins)) << "the label waits for the coins";
  game->App().RunSeconds(4);
  EXPECT_FALSE(TaskWindow()->IsShowing());
  EXPECT_EQ(ui->page->coinLabe->Text(), std::to_string(coins + kMondayReward));
  EXPECT_EQ(ui->economy->wallet->deltaCoinNum, 0);

  // Progress still counts that day, but there is nothing more to claim.
  ui->AddTaskValue(kMondayTarget);
  EXPECT_EQ(ui->taskValue, kMondayTarget);
  // Runs the pop-up sequence by hand: the target is reached again, but the claimed reward has to
  // keep the window closed.
  ui->StartSequence(ui->PopWindow());
  game->App().RunSeconds(2);
  EXPECT_FALSE(TaskWindow()->IsShowing());
  EXPECT_FALSE(ui->page->btnTask->Visible());
}

TEST_F(TaskTest, AWinThatCompletesTheTaskPlaysTheButtonsEffectsAndThenOpensTheWindow) {
  // Friday's target is 6 new levels without a solve.
  Start(5, 6, [] {
    Preferences::Get().SetInt(PlayerDataKey::taskValue, 5);
    // Switched on because the clips played are checked below.
    Preferences::Get().SetInt(PlayerDataKey::isSoundOn, 1);
  });
  // The sixth new level: 5 + 1 meets Friday's target, and the gain waits in deltaTaskValue for the
  // button.
  Win(6, 2, false);
  ASSERT_EQ(ui->economy->task->deltaTaskValue, 1);
  ui->ShowMainPage(MainPageTab::Home);
  ui->ReceiveCoin(30, false);
  ui->page->mainPage->SetTouchable(false);
  // Starts the whole chain: the coins fly, the task button shows its progress, the level-up
  // follows and the pop-ups come last. The waits below follow that order.
  ui->PlayCoinAnim(nullptr);
  ASSERT_TRUE(game->RunUntil([&] { return ui->page->btnTaskTransition->Playing(); }, 600))
      << "the task button's progress";
  // The gain is taken as soon as the button's transition plays, so it cannot be shown twice.
  EXPECT_EQ(ui->economy->task->deltaTaskValue, 0);
  ASSERT_TRUE(game->RunUntil([&] { return !ui->page->isLevelNumChanged; }, 600)) << "then the level-up";
  const auto clips = game->Clips();
  // Compares by prefix, so the rest of a clip's name may change. It looks at the copy taken above
  // and does not see sounds played later.
  const auto played = [&](const char* prefix) {
    return std::any_of(clips.begin(), clips.end(), [&](const auto& c) { return c.starts_with(prefix); });
  };
  EXPECT_TRUE(played("22_")) << "the collect sound";
  // The sound service makes the effect, music and button channels in that order.
  constexpr int kButtonChannel = 2;
  // The clip list holds names only; the recorded events also carry the channel, which this check
  // needs.
  const auto& events = game->App().Audio().events;
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const RecordingAudio::Event& e) {
    return e.clip.starts_with("22_") && e.channel == kButtonChannel;
  })) << "the collect sound plays on the button channel";
  EXPECT_TRUE(played("23_")) << "the task is complete";
  EXPECT_TRUE(ui->page->progressCompleteWrapper->Visible());
  game->App().RunSeconds(2);
  ASSERT_NE(TaskWindow(), nullptr);
  EXPECT_TRUE(TaskWindow()->IsShowing()) << "the after-level pop-ups open the complete task";
  EXPECT_TRUE(ui->economy->task->RewardButton()->Visible());
}

TEST_F(TaskTest, ANewDayStartsTheTaskAfresh) {
  // Start has written today as the last login; this replaces it with Sunday, the day before, so
  // the start counts as a new day. The old progress of 2 and the claimed flag must then both be
  // cleared.
  Start(1, 6, [] {
    Preferences::Get().SetInt(PlayerDataKey::taskValue, 2);
    Preferences::Get().SetInt(PlayerDataKey::isTaskReward, 1);
    Preferences::Get().SetString(PlayerDataKey::loginDateTime,
                                 DateTime::FromUnixLocal(NoonOf(7)).DatePart().ToText());
  });
  EXPECT_EQ(ui->taskValue, 0);
  EXPECT_FALSE(ui->isTaskReward);
  EXPECT_TRUE(ui->page->btnTask->Visible());
}

}  // namespace

/*
 * Checks the arithmetic of the server clock and the daily and per-period resets that hang on it.
 * The first tests call the static helpers with plain numbers; the ServerClockTest fixture then
 * sets or starts the clock of a MainUI and reads dates from it. DayStartTest goes through whole
 * starts that share one data folder: a test writes to Preferences during one start and looks at
 * what the next start makes of it. The server time comes from the configuration document, so a day
 * or a period passes by handing the next start a later number.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "economy/DailyCalendar.h"
#include "net/ConfigDocument.h"
#include "net/StartUpSteps.h"
#include "platform/Preferences.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainUI.h"

namespace {

using namespace Platform;
using namespace ServerTesting;
using Kestrune::Zentavo::MainUI;
using Kestrune::Zentavo::ServerClock;
using Key = Kestrune::Zentavo::PlayerDataKey;

// Up to the first end the result is start + period - now, also before the start: 1000 + 100 - 900
// = 200. After it the count wraps: at 1250, 150 seconds past the end at 1100, 50 of the current
// 100 are left. The first end itself gives 0, while a later boundary such as 1300 gives the whole
// period of 100. A period of 0 must not reach a division and gives the plain difference, -5. In
// the last case the end, 2147483600, is just 47 below the largest 32-bit int.
TEST(RemainSecondTest, CountsToTheEndOfThePeriodAndWrapsIntoTheNext) {
  struct Case {
    int start, period, now, remain;
  };
  const Case cases[] = {
      {1000, 100, 900, 200}, {1000, 100, 1100, 0},   {1000, 100, 1101, 99},
      {1000, 100, 1250, 50}, {1000, 100, 1300, 100}, {1000, 100, 1000, 100},
      {1000, 0, 1005, -5},   {1000, 100, 1199, 1},   {2147483000, 600, 2147483600, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ServerClock::GetRemainSecond(c.start, c.period, c.now), c.remain)
        << c.start << "+" << c.period << " at " << c.now;
  }
}

// The hours appear from 3600 seconds on and are not folded into days: 176709 is 49 * 3600 + 5 * 60
// + 9, written 49:05:09. Below an hour the text has two parts, and a negative count reads as zero.
TEST(TimeTextTest, WritesAllHoursThenMinutesAndSecondsWithTwoDigits) {
  struct Case {
    int seconds;
    const char* text;
  };
  const Case cases[] = {{3600, "01:00:00"},   {86400, "24:00:00"},  {86460, "24:01:00"},   {59, "00:59"},
                        {60, "01:00"},        {7, "00:07"},         {0, "00:00"},          {599, "09:59"},
                        {176709, "49:05:09"}, {172810, "48:00:10"}, {360000, "100:00:00"}, {-5, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(ServerClock::GetTimeTextBySecond(c.seconds), c.text) << c.seconds;
}

TEST(TimeSpanTest, AShortCoolDownCountsAnythingOverAnHourAsTenThousandSeconds) {
  using std::chrono::seconds;
  // The limit is exclusive: exactly 3600 is kept, and 3601 is the first value replaced by 10000
  // when the flag is false. With true the real count comes back.
  EXPECT_EQ(ServerClock::GetSecondByTimeSpan(seconds(3600), false), 3600);
  EXPECT_EQ(ServerClock::GetSecondByTimeSpan(seconds(3601), false), 10000);
  EXPECT_EQ(ServerClock::GetSecondByTimeSpan(seconds(3601), true), 3601);
  EXPECT_EQ(ServerClock::GetSecondByTimeSpan(seconds(0), false), 0);
}

class ServerClockTest : public ::testing::Test {
 protected:
  // Declared before mainUI because the scene that CreateMainUI adds to needs a running app.
  HeadlessApp app;
  MainUI& mainUI = CreateMainUI();
};

TEST_F(ServerClockTest, TheDayOfTheWeekIsTheServerDatesInLocalTimeWithSundayAsSeven) {
  struct Case {
    int serverTime;
    int utcOffset;
    int day;
  };
  const Case cases[] = {
      {1767528000, 0, 7},                 // Sunday 2026-01-04 12:00 UTC
      {1767528000 + 43200, 0, 1},         // Monday 00:00 UTC
      {1767528000 - 43201, 0, 6},         // Saturday 23:59:59 UTC
      {1767528000 + 28800, 8 * 3600, 1},  // Sunday 20:00 UTC is Monday 04:00 at UTC+8
      {0, 0, 4},                          // no server time: the device's Thursday
  };
  for (const Case& c : cases) {
    // The offset is part of the result: the same instant can fall on different weekdays, as the
    // UTC+8 case shows, so it is set anew for each case.
    app.Clock().SetUtcOffset(c.utcOffset);
    mainUI.clock->nowServerTime = c.serverTime;
    EXPECT_EQ(mainUI.clock->GetDayOfWeek(), c.day) << c.serverTime << " at UTC" << c.utcOffset / 3600;
  }
}

TEST_F(ServerClockTest, TheServerClockStartsFromTheServersTimeAndTicksOnceASecond) {
  mainUI.ChooseConfig(ConfigDocument(1767268800).dump(), CachedConfigPath());
  mainUI.InitConfig();
  EXPECT_TRUE(app.Logged("使用服务器时间2026-01-01 12:00:00"));
  EXPECT_EQ(mainUI.clock->nowServerTime, 1767268801) << "one second added at once";
  app.RunSeconds(10);
  EXPECT_EQ(mainUI.clock->nowServerTime, 1767268811);
  // Sets the time back to 1767268800 while the clock is already ticking. The running clock adds
  // one second in the next step, which gives 1767268801; another clock started here would bring
  // its own immediate second and end higher.
  mainUI.InitConfig();
  app.RunSeconds(1);
  EXPECT_EQ(mainUI.clock->nowServerTime, 1767268801) << "one clock: a second one would count twice as fast";
}

TEST_F(ServerClockTest, TheDailyRewardOffersTheNextDayOfTheCycleAfterAClaimOnThePreviousDay) {
  mainUI.clock->nowServerTime = 1767268800;  // 2026-01-01 12:00 UTC
  struct Case {
    const char* claimed;
    int todayNum;
    int offered;
  };
  // A claim on the server's date offers nothing, shown as 0, whatever its time of day. A claim on
  // the day before offers todayNum + 1, and day 7 goes back to 1. An older, empty or unreadable
  // claim date starts the cycle again at 1.
  const Case cases[] = {{"", 3, 1},
                        {"2026-01-01 00:00:00", 3, 0},
                        {"2026-01-01 11:00:00", 3, 0},
                        {"2025-12-31 00:00:00", 3, 4},
                        {"2025-12-31 00:00:00", 7, 1},
                        {"2025-12-30 00:00:00", 3, 1},
                        {"not a date", 3, 1}};
  for (const Case& c : cases) {
    mainUI.dailyDateTime = c.claimed;
    mainUI.todayNum = c.todayNum;
    EXPECT_EQ(Kestrune::Zentavo::DailyCalendar::DayToOffer(DateTime::Parse(mainUI.dailyDateTime),
                                                           mainUI.clock->GetServerDateTime().DatePart(),
                                                           mainUI.todayNum),
              c.offered)
        << c.claimed << " day " << c.todayNum;
  }
}

// Starts of one installation, each on the server time of its own configuration answer while the
// device's clock is months off, in the order the start-up runs its steps.
class DayStartTest : public ::testing::Test {
 protected:
  static constexpr int kUtcOffset = 8 * 3600;
  // 2025-12-29 00:00 UTC, a Monday, which is 08:00 at kUtcOffset.
  static constexpr int kRankStart = 1766966400;
  static constexpr int kPeriod = 604800;

  struct Start {
    Start(const SharedDataFolder& folder, int serverTime, int rankStart)
        : app([&] {
            HeadlessApp::Options options;
            options.dataDir = folder.Path();
            return options;
          }()) {
      // Offset and device time are set before the steps below, which work with local dates.
      app.Clock().SetUtcOffset(kUtcOffset);
      app.Clock().SetNow(1772000000);
      mainUI = &CreateMainUI();
      mainUI->ChooseConfig(ConfigDocument(serverTime, rankStart, kPeriod).dump(), CachedConfigPath());
      // The clock must hold the server time before the player is loaded and InitOther runs, since
      // the daily and ranking resets are judged by it and not by the device.
      mainUI->InitConfig();
      LoadPlayer(*mainUI);
      mainUI->InitOther();
    }
    HeadlessApp app;
    // Not deleted here; it is to be used only while app is alive.
    MainUI* mainUI = nullptr;
  };

  // Each caller keeps the result in a block of its own, so one start is destroyed before the next
  // is built on the same folder.
  std::unique_ptr<Start> StartAt(int serverTime, int rankStart = kRankStart) {
    return std::make_unique<Start>(folder, serverTime, rankStart);
  }

  SharedDataFolder folder;
};

TEST_F(DayStartTest, TheSpinsAndOffersComeBackAtTheFirstStartAfterMidnightOfTheServerDate) {
  const int lateEvening = 1767279600;  // 2026-01-01 23:00 at UTC+8 (15:00 UTC)
  {
    auto start = StartAt(lateEvening);
    MainUI& ui = *start->mainUI;
    EXPECT_EQ(ui.rouletteNum, 5);
    EXPECT_EQ(ui.todayNum, 1);
    EXPECT_FALSE(ui.isDailyReward) << "the first day's reward is offered";
    EXPECT_EQ(ui.clock->dayOfWeek, 4);
    // Written to the store and not to the fields of ui, because the next start builds a new MainUI
    // and reads the stored values. They differ from the fresh-day values, so that a reset can be
    // seen.
    Preferences::Get().SetInt(Key::rouletteNum, 2);
    Preferences::Get().SetInt(Key::coinFreeNum, 1);
    Preferences::Get().SetInt(Key::taskValue, 4);
    Preferences::Get().SetInt(Key::isTaskReward, 1);
  }
  {
    // 23:59:58; the clock adds its first second at once, so the day-start update sees 23:59:59.
    auto start = StartAt(lateEvening + 3598);
    MainUI& ui = *start->mainUI;
    EXPECT_EQ(ui.rouletteNum, 2);
    EXPECT_EQ(ui.coinFreeNum, 1);
    EXPECT_EQ(ui.taskValue, 4);
    EXPECT_TRUE(ui.isTaskReward);
    EXPECT_EQ(ui.loginDateTime, "2026-01-01 00:00:00");
  }
  {
    // 1767279600 + 3600 is 16:00 UTC, so the local date is already 2026-01-02. A reset judged by
    // the UTC date would not happen here.
    auto start = StartAt(lateEvening + 3600);  // midnight at UTC+8, still 2026-01-01 in UTC
    MainUI& ui = *start->mainUI;
    EXPECT_EQ(ui.rouletteNum, 5);
    EXPECT_EQ(ui.coinFreeNum, 5);
    EXPECT_EQ(ui.taskValue, 0);
    EXPECT_FALSE(ui.isTaskReward);
    // The reset has to reach the store too, or a later start on the same date would load the old
    // numbers again.
    EXPECT_EQ(MainUI::GetIntByKey(Key::rouletteNum), 5) << "stored as well";
    EXPECT_EQ(MainUI::GetIntByKey(Key::isTaskReward), 0);
    EXPECT_EQ(ui.loginDateTime, "2026-01-02 00:00:00");
    EXPECT_EQ(MainUI::GetStringByKey(Key::loginDateTime), "2026-01-02 00:00:00");
    EXPECT_EQ(ui.clock->dayOfWeek, 5);
  }
}

TEST_F(DayStartTest, ACollectedDailyRewardWaitsUntilTheNextServerDate) {
  const int noon = 1767240000;  // 2026-01-01 12:00 at UTC+8
  {
    auto start = StartAt(noon);
    // Stands for a claim: the stored date alone makes the next start treat the reward as
    // collected.
    Preferences::Get().SetString(Key::dailyDateTime, "2026-01-01 00:00:00");
  }
  {
    auto start = StartAt(noon + 3600);
    EXPECT_TRUE(start->mainUI->isDailyReward) << "collected today";
    EXPECT_EQ(MainUI::GetIntByKey(Key::isDailyReward), 1);
  }
  {
    // One day after the claim the flag is cleared and the calendar moves from day 1 to day 2.
    auto start = StartAt(noon + 86400);
    EXPECT_FALSE(start->mainUI->isDailyReward);
    EXPECT_EQ(start->mainUI->todayNum, 2);
    EXPECT_EQ(MainUI::GetIntByKey(Key::todayNum), 2);
  }
}

TEST_F(DayStartTest, TheRankingStarsStartAgainOncePerNewPeriod) {
  const int now = kRankStart + 3600;
  {
    auto start = StartAt(now);
    EXPECT_EQ(MainUI::GetIntByKey(Key::lastRankStartTime), kRankStart) << "no period was seen before";
    // With nothing stored before, the logged difference is the whole start time, kRankStart - 0.
    EXPECT_TRUE(start->app.Logged(std::to_string(kRankStart) + "rankStartTime - lastTime"));
    Preferences::Get().SetInt(Key::totalStarNum, 7);
  }
  {
    auto start = StartAt(now + 60);
    EXPECT_EQ(start->mainUI->totalStarNum, 7) << "the same period";
  }
  {
    // The difference is exactly 604800, and a reset needs more. The stored start also stays at
    // kRankStart, which the next block relies on.
    auto start = StartAt(now + kPeriod, kRankStart + kPeriod);
    EXPECT_EQ(start->mainUI->totalStarNum, 7)
        << "a start exactly one period later is not more than one period";
  }
  {
    // 604801 seconds after the stored kRankStart, one more than a period, so the stars are cleared
    // and the new start is stored. Measured from the start in the block above, the difference
    // would be 1 and nothing would be reset.
    auto start = StartAt(now + kPeriod + 1, kRankStart + kPeriod + 1);
    EXPECT_EQ(start->mainUI->totalStarNum, 0);
    EXPECT_EQ(MainUI::GetIntByKey(Key::totalStarNum), 0);
    EXPECT_EQ(MainUI::GetIntByKey(Key::lastRankStartTime), kRankStart + kPeriod + 1);
    Preferences::Get().SetInt(Key::totalStarNum, 3);
  }
  {
    // The ranking start equals the stored one, so the difference is 0 and the 3 stars collected
    // since the reset stay.
    auto start = StartAt(now + kPeriod + 100, kRankStart + kPeriod + 1);
    EXPECT_EQ(start->mainUI->totalStarNum, 3) << "reset once per period";
  }
}

}  // namespace

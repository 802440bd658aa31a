/*
 * Checks the rules of the daily calendar, the day-start reset, the weekday task and the chests as
 * plain functions. Today's date is passed in as a value, so the tests share no changing state and
 * can run in any order. The small date builders set the calendar date and the seconds separately,
 * which lets a case give yesterday a length other than 24 hours. The reset builds on the calendar
 * rule, and one test feeds the profile it returns back into that rule for the following day.
 */
#include <gtest/gtest.h>

#include <optional>

#include "economy/ChestRules.h"
#include "economy/DailyCalendar.h"
#include "economy/DayStartReset.h"
#include "economy/TaskRules.h"

// The economy's rules over plain dates and profiles: no game, no store, no clock.
namespace {

using namespace Kestrune::Zentavo;
using Platform::DateTime;

constexpr int64_t kOneDay = 86400;
// Monday 2026-01-05, a local midnight of a device at UTC.
constexpr int64_t kToday = 1767571200;
constexpr int kTodaysDate = 5;

// The local midnight of January `date` 2026, `hoursBefore` today's midnight (a day of 24 hours
// unless a clock change made it otherwise).
DateTime Midnight(int date, double hoursBefore) {
  // Midnight(4, 23) is dated the 4th but lies only 82800 seconds before today, and a negative
  // hoursBefore gives a later time. Year and month are fixed, so the date has to stay within
  // January.
  DateTime midnight;
  midnight.unixSeconds = kToday - static_cast<int64_t>(hoursBefore * 3600);
  midnight.year = 2026;
  midnight.month = 1;
  midnight.day = date;
  return midnight;
}

// Splits a time into a date and a distance from today: kToday itself gives the 5th at 0 hours, one
// day more gives the 6th at -24 hours.
DateTime At(int64_t unixSeconds) {
  return Midnight(kTodaysDate + static_cast<int>((unixSeconds - kToday) / kOneDay),
                  static_cast<double>(kToday - unixSeconds) / 3600);
}

// Returns an optional so that it fits beside std::nullopt, which stands for no earlier date. A
// negative count lies ahead: DaysAgo(-1) is the 6th.
std::optional<DateTime> DaysAgo(int days) {
  return Midnight(kTodaysDate - days, 24.0 * days);
}

TEST(DailyCalendarTest, OffersTheDayAfterAClaimOfYesterdayAndStartsAgainOtherwise) {
  struct Case {
    const char* what;
    std::optional<DateTime> lastClaim;
    int lastDay;
    int offered;
  };
  // A claim dated today or later offers 0, one dated yesterday offers the next day, or 1 after day
  // 7 and beyond; the rest offer 1. Dates decide, not hours: 47 / 24 rounds down to 1, yet the 3rd
  // is two days back, and 23 / 24 rounds down to 0, yet the 4th is yesterday.
  const Case cases[] = {
      {"never claimed", std::nullopt, 0, 1},
      {"claimed today", DaysAgo(0), 3, 0},
      {"claimed on a later date (clock set back)", DaysAgo(-1), 3, 0},
      {"claimed yesterday", DaysAgo(1), 3, 4},
      {"claimed yesterday on day 6", DaysAgo(1), 6, 7},
      {"claimed yesterday on the last day", DaysAgo(1), 7, 1},
      {"claimed yesterday on a stored day past the calendar", DaysAgo(1), 9, 1},
      {"claimed two days ago", DaysAgo(2), 3, 1},
      {"claimed two days ago, 47 hours before (a clock put forward between)", Midnight(3, 47), 3, 1},
      // Yesterday is the date before today's, however long the day: 23 hours when the clock was put
      // forward, 25 when it was put back (the day summer time ends).
      {"yesterday's midnight 23 hours before", Midnight(4, 23), 3, 4},
      {"yesterday's midnight 24 hours and 1 second before", Midnight(4, 24 + 1.0 / 3600), 3, 4},
      {"yesterday's midnight 25 hours before", Midnight(4, 25), 3, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DailyCalendar::DayToOffer(c.lastClaim, At(kToday), c.lastDay), c.offered) << c.what;
  }
}

// A device clock that ran ahead stamped the last claim with a later date: that claim is taken as
// today's, so it holds back today's reward only, and the calendar goes on from it tomorrow.
TEST(DailyCalendarTest, AClaimDatedInTheFutureHoldsBackOnlyTodaysReward) {
  PlayerProfile claimed;
  claimed.todayNum = 3;
  // Twenty days ahead of today, so the claim is dated 25 January.
  claimed.dailyDateTime = DaysAgo(-20)->ToText();
  const DateTime today = At(kToday);
  // The dates are the last start, the last claim and today, followed by the allowances. Without
  // the cap the claim would stay dated the 25th, and DayToOffer would answer 0 on each day until
  // then.
  const PlayerProfile started = DayStartReset(claimed, {DaysAgo(1), DaysAgo(-20), today}, {5, 4});
  EXPECT_TRUE(started.isDailyReward) << "today counts as claimed";
  EXPECT_EQ(started.dailyDateTime, today.ToText()) << "the date is capped at today";
  const DateTime tomorrow = Midnight(kTodaysDate + 1, -24);
  // The capped date is passed as the last claim, so tomorrow sees a claim of day 3 made yesterday
  // and offers 3 + 1 = 4.
  EXPECT_EQ(DailyCalendar::DayToOffer(today, tomorrow, started.todayNum), 4)
      << "tomorrow is the next day of the calendar, not a date a month away";
}

TEST(DailyCalendarTest, PaysCoinsOnTheFirstSixDaysAndSolvesOnTheLastDoubledByTheAd) {
  // Indexed by day minus one. The first six amounts are coins, the seventh is a number of solves.
  const std::array<int, 7> amounts{20, 30, 50, 100, 100, 150, 1};
  struct Case {
    int day;
    bool isDouble;
    int coins, solves;
  };
  // Doubling applies to whichever kind the day pays. Day 0 gets the 20 coins of day 1 instead of
  // reading in front of the array.
  const Case cases[] = {{1, false, 20, 0}, {1, true, 40, 0}, {6, false, 150, 0},
                        {7, false, 0, 1},  {7, true, 0, 2},  {0, false, 20, 0}};
  for (const Case& c : cases) {
    const DailyCalendar::Reward reward = DailyCalendar::RewardOf(c.day, amounts, c.isDouble);
    EXPECT_EQ(reward.coins, c.coins) << "day " << c.day << (c.isDouble ? " doubled" : "");
    EXPECT_EQ(reward.solves, c.solves) << "day " << c.day << (c.isDouble ? " doubled" : "");
  }
}

TEST(DayStartResetTest, ANewDayRefillsTheAllowancesAndRestartsTheTaskAndEveryStartOffersTheCalendarsDay) {
  // The allowance and task fields start with values unlike the refilled ones, so a missing refill
  // and an unwanted one both show. isDailyReward starts as true, so the rows that expect false
  // prove that it is worked out anew from the dates.
  PlayerProfile used;
  used.rouletteNum = 1;
  used.coinFreeNum = 0;
  used.isTaskReward = true;
  used.taskValue = 3;
  used.todayNum = 2;
  used.isDailyReward = true;
  used.loginDateTime = "old";
  const DailyAllowance allowance{5, 4};
  struct Case {
    const char* what;
    std::optional<DateTime> lastStart, lastClaim;
    bool refilled;
    int todayNum;
    bool claimed;
  };
  // The last start decides the refill and the last claim decides the calendar, independently. In
  // the third row the allowances stay at 1 and 0 while the day goes from 2 to 3. A last start in
  // the future is no new day, so a clock set back brings no refill.
  const Case cases[] = {
      {"first start ever", std::nullopt, std::nullopt, true, 1, false},
      {"second start of the day after the claim", DaysAgo(0), DaysAgo(0), false, 2, true},
      {"second start of the day before the claim", DaysAgo(0), DaysAgo(1), false, 3, false},
      {"new day after yesterday's claim", DaysAgo(1), DaysAgo(1), true, 3, false},
      {"new day after a missed day", DaysAgo(2), DaysAgo(2), true, 1, false},
      {"the last start lies in the future", DaysAgo(-1), DaysAgo(1), false, 3, false},
  };
  for (const Case& c : cases) {
    const DateTime today = At(kToday);
    const PlayerProfile after = DayStartReset(used, {c.lastStart, c.lastClaim, today}, allowance);
    EXPECT_EQ(after.rouletteNum, c.refilled ? 5 : 1) << c.what;
    EXPECT_EQ(after.coinFreeNum, c.refilled ? 4 : 0) << c.what;
    EXPECT_EQ(after.isTaskReward, !c.refilled) << c.what;
    EXPECT_EQ(after.taskValue, c.refilled ? 0 : 3) << c.what;
    EXPECT_EQ(after.todayNum, c.todayNum) << c.what;
    EXPECT_EQ(after.isDailyReward, c.claimed) << c.what;
    EXPECT_EQ(after.loginDateTime, today.ToText()) << c.what;
  }
}

TEST(TaskRulesTest, MondayToFridayHaveATaskWithTheTablesTargetAndReward) {
  // Pairs of target and reward, Monday first, so day 5 reads the last pair.
  const TaskRules::Table table{{{5, 100}, {9, 200}, {3, 300}, {2, 400}, {7, 500}}};
  struct Case {
    int dayOfWeek;
    bool taskDay, hasTask;
    int target, reward;
  };
  // Weekend days and day 0 get 0 for target and reward instead of an index outside the table.
  const Case cases[] = {{1, true, true, 5, 100},
                        {2, true, true, 9, 200},
                        {5, true, true, 7, 500},
                        {6, false, false, 0, 0},
                        {7, false, false, 0, 0},
                        // Before the day is known it is 0: no task, though not a weekend day either.
                        {0, false, true, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TaskRules::IsTaskDay(c.dayOfWeek), c.taskDay) << c.dayOfWeek;
    EXPECT_EQ(TaskRules::HasTask(c.dayOfWeek), c.hasTask) << c.dayOfWeek;
    EXPECT_EQ(TaskRules::Target(c.dayOfWeek, table), c.target) << c.dayOfWeek;
    EXPECT_EQ(TaskRules::Reward(c.dayOfWeek, table), c.reward) << c.dayOfWeek;
  }
}

TEST(TaskRulesTest, ProgressStopsAtTheTargetAndShowsOnlyThePartUpToItAndThenIsClaimableOnce) {
  struct Case {
    int value, num, target;
    int after, shown;
  };
  // 3 + 4 of 5 would be 7: the value stops at 5 and the shown part is 2, what was still needed. A
  // full task shows 0, and a target of 0 takes no progress.
  const Case cases[] = {{0, 1, 5, 1, 1}, {3, 2, 5, 5, 2}, {3, 4, 5, 5, 2}, {5, 1, 5, 5, 0}, {0, 3, 0, 0, 0}};
  for (const Case& c : cases) {
    const TaskRules::Progress progress = TaskRules::Add(c.value, c.num, c.target);
    EXPECT_EQ(progress.value, c.after) << c.value << "+" << c.num << " of " << c.target;
    EXPECT_EQ(progress.shown, c.shown) << c.value << "+" << c.num << " of " << c.target;
  }
  EXPECT_TRUE(TaskRules::IsClaimable(false, 5, 5));
  EXPECT_FALSE(TaskRules::IsClaimable(true, 5, 5)) << "claimed already";
  EXPECT_FALSE(TaskRules::IsClaimable(false, 4, 5)) << "short of the target";
}

TEST(ChestRulesTest, ThresholdsOpenTheChestsAndMoveOnWhenOpened) {
  // Reaching the threshold is enough: level 10 opens the chest at 10, and the next one then waits
  // for 20.
  EXPECT_FALSE(ChestRules::LevelChestOpens(9, 10));
  EXPECT_TRUE(ChestRules::LevelChestOpens(10, 10));
  EXPECT_EQ(ChestRules::NextLevelThreshold(10, 10), 20);

  struct Case {
    int box, won;
    bool opens;
    int afterWin, afterOpening;
  };
  // A chest below 20 takes all the stars won, so 18 + 3 gives 21; one at 20 or more takes none.
  // Opening subtracts 20 and keeps the rest, so 22 leaves 2. The negative results show that
  // StarsAfterOpening does not check the count itself: StarChestOpens has to be asked first.
  const Case cases[] = {
      {0, 3, false, 3, -20}, {18, 3, false, 21, -2}, {20, 3, true, 20, 0}, {22, 1, true, 22, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(ChestRules::StarChestOpens(c.box, 20), c.opens) << c.box;
    EXPECT_EQ(ChestRules::StarsAfterWin(c.box, c.won, 20), c.afterWin) << c.box << "+" << c.won;
    EXPECT_EQ(ChestRules::StarsAfterOpening(c.box, 20), c.afterOpening) << c.box;
  }
}

TEST(ChestRulesTest, TheDrawPicksThePrizeByItsShareOfTheTenDraws) {
  // Pairs of coins and share. The running sums 6, 9 and 10 divide the draws: 0 to 5 pay 50, 6 to 8
  // pay 100 and 9 pays 200.
  const ChestRules::Prizes prizes{{{50, 6}, {100, 3}, {200, 1}}};
  const int expected[10] = {50, 50, 50, 50, 50, 50, 100, 100, 100, 200};
  for (int draw = 0; draw < 10; ++draw)
    EXPECT_EQ(ChestRules::CoinPrize(draw, prizes), expected[draw]) << draw;
}

}  // namespace

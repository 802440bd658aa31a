/*
 * Checks which pop-ups AfterLevelPopUps chooses after a level, and in which order, from a player
 * profile and the facts of the day alone. Every case starts from the same seasoned player and the
 * same Wednesday, changes only what it is about, and compares the whole list. An extra, missing or
 * misplaced pop-up therefore fails the case. RankResult ends every expected list, because the
 * ranking's pending result is looked at whatever else applies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/AfterLevelPopUps.h"

namespace {

using namespace Kestrune::Zentavo;
using enum AfterLevelPopUp;

// A Wednesday with a task of 3, the ranking from level 10, tasks from level 5, chests of 30 stars.
constexpr AfterLevelDay kWednesday{3, 3, 10, 5, 30};

// A player past every first-time pop-up: nothing but the ranking's pending result comes.
PlayerProfile SeasonedPlayer(int level) {
  // The three flags mark the rating, the name and the task reward as done. A case that wants one
  // of these pop-ups has to clear its flag again, and the level alone can still bring a guide.
  PlayerProfile profile;
  profile.totalLevelNum = level;
  profile.isComment = true;
  profile.isChangedName = true;
  profile.isTaskReward = true;
  return profile;
}

// One row of the table below: the level to start from, the change to make and the exact list to
// expect.
struct Case {
  const char* name;
  int level;
  // Gets both objects by reference, since some cases depend on the day and not only on the player.
  std::function<void(PlayerProfile&, AfterLevelDay&)> setUp;
  std::vector<AfterLevelPopUp> shown;
};

class AfterLevelPopUpsTest : public ::testing::TestWithParam<Case> {};

TEST_P(AfterLevelPopUpsTest, ShowsWhatAppliesInItsFixedOrder) {
  const Case& c = GetParam();
  PlayerProfile profile = SeasonedPlayer(c.level);
  // A copy, so that what one case changes does not reach the next.
  AfterLevelDay day = kWednesday;
  c.setUp(profile, day);
  // Comparing vectors checks the order and the length as well as the members.
  EXPECT_EQ(AfterLevelPopUps(profile, day), c.shown);
}

// For cases in which the level alone decides.
const auto kNothing = [](PlayerProfile&, AfterLevelDay&) {};

// The name of each case becomes part of the test's name, so it has to be unique and made of
// letters and digits only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Profiles, AfterLevelPopUpsTest,
    ::testing::Values(Case{"Nothing", 8, kNothing, {RankResult}},
                      Case{"FirstDailyRewardAtLevel4",
                           4,
                           [](PlayerProfile& p, AfterLevelDay&) { p.isFirstLogin = true; },
                           {DailyReward, RankResult}},
                      Case{"FirstDailyRewardOnlyAtLevel4",
                           6,
                           [](PlayerProfile& p, AfterLevelDay&) { p.isFirstLogin = true; },
                           {RankResult}},
                      Case{"RatingAtLevel7",
                           7,
                           [](PlayerProfile& p, AfterLevelDay&) { p.isComment = false; },
                           {Rating, RankResult}},
                      Case{"NoRatingWithoutAPageToRateOn",
                           7,
                           [](PlayerProfile& p, AfterLevelDay& d) {
                             // The same unrated player at level 7 as in the case before, so only
                             // canRate keeps the prompt away.
                             p.isComment = false;
                             d.canRate = false;
                           },
                           {RankResult}},
                      Case{"RatingEveryFifthLevel",
                           12,
                           [](PlayerProfile& p, AfterLevelDay&) { p.isComment = false; },
                           {Rating, RankResult}},
                      Case{"NoRatingBetween",
                           8,
                           [](PlayerProfile& p, AfterLevelDay&) { p.isComment = false; },
                           {RankResult}},
                      // Level 2 is one of the fifth levels, but before the first rating level.
                      Case{"NoRatingBefore7",
                           2,
                           [](PlayerProfile& p, AfterLevelDay&) { p.isComment = false; },
                           {StarChestGuide, RankResult}},
                      Case{"CompleteTaskNotClaimed",
                           8,
                           [](PlayerProfile& p, AfterLevelDay&) {
                             // Both halves are needed: the reward is unclaimed, and the value 3
                             // reaches Wednesday's target of 3.
                             p.isTaskReward = false;
                             p.taskValue = 3;
                           },
                           {Task, RankResult}},
                      Case{"TaskBelowTarget",
                           8,
                           [](PlayerProfile& p, AfterLevelDay&) {
                             // One short of the target of 3, with the reward still unclaimed.
                             p.isTaskReward = false;
                             p.taskValue = 2;
                           },
                           {RankResult}},
                      Case{"NoTaskAtTheWeekend",
                           8,
                           [](PlayerProfile& p, AfterLevelDay& d) {
                             // The reward stays unclaimed, so the weekend day with its target of 0
                             // is what keeps the task away. A target of 0 must not count as a task
                             // already reached.
                             p.isTaskReward = false;
                             d.dayOfWeek = 6;
                             d.taskTarget = 0;
                           },
                           {RankResult}},
                      Case{"NoTaskWhileTheDateIsUnknown",
                           8,
                           [](PlayerProfile& p, AfterLevelDay& d) {
                             // Day 0 stands for a date that is not known; with a target of 0 it is
                             // treated like a day without a task.
                             p.isTaskReward = false;
                             d.dayOfWeek = 0;
                             d.taskTarget = 0;
                           },
                           {RankResult}},
                      Case{"NameAtTheRankingLevel",
                           10,
                           [](PlayerProfile& p, AfterLevelDay&) { p.isChangedName = false; },
                           {PlayerName, RankResult}},
                      Case{"NoNameOnceChosen", 10, kNothing, {RankResult}},
                      Case{"StarChestGuideAfterTheFirstLevel", 2, kNothing, {StarChestGuide, RankResult}},
                      Case{"FullStarChestGuide",
                           8,
                           [](PlayerProfile& p, AfterLevelDay&) {
                             // The guide needs the flag as well as a full chest: 30 stars are
                             // exactly the chest's size. The next case has the same stars without
                             // the flag and gets no guide.
                             p.isFirstStarBox = true;
                             p.boxStarNum = 30;
                           },
                           {FullStarChestGuide, RankResult}},
                      Case{"NoFullStarChestGuideTwice",
                           8,
                           [](PlayerProfile& p, AfterLevelDay&) { p.boxStarNum = 30; },
                           {RankResult}},
                      Case{"TaskGuideAtTheTaskLevel", 5, kNothing, {TaskGuide, RankResult}},
                      // The task button opens nothing at the weekend, so there is nothing to guide to.
                      Case{"NoTaskGuideOnSaturday",
                           5,
                           [](PlayerProfile&, AfterLevelDay& d) {
                             // Level 5 would bring the task guide on a weekday, as the case above
                             // shows; day 6 is Saturday.
                             d.dayOfWeek = 6;
                             d.taskTarget = 0;
                           },
                           {RankResult}},
                      Case{"NoTaskGuideOnSunday",
                           5,
                           [](PlayerProfile&, AfterLevelDay& d) {
                             // Day 7 is Sunday, so the week runs from 1 to 7 and both of its last
                             // days are tested.
                             d.dayOfWeek = 7;
                             d.taskTarget = 0;
                           },
                           {RankResult}},
                      Case{"OneGuideAtATime",
                           5,
                           [](PlayerProfile& p, AfterLevelDay&) {
                             // Level 5 on a Wednesday calls for the task guide too, but the full
                             // chest's guide takes precedence and the other is left out. 31 stars
                             // also show that more than a full chest counts as full.
                             p.isFirstStarBox = true;
                             p.boxStarNum = 31;
                           },
                           {FullStarChestGuide, RankResult}},
                      Case{"EverythingAtOnceInOrder",
                           7,
                           [](PlayerProfile& p, AfterLevelDay& d) {
                             // The ranking and task levels are moved to 7 so that the rating, the
                             // name and the task guide all fall due at the same level. The task
                             // joins them with its target of 3 reached.
                             p.isComment = false;
                             p.isTaskReward = false;
                             p.taskValue = 3;
                             p.isChangedName = false;
                             d.rankUserLevel = 7;
                             d.taskUserLevel = 7;
                           },
                           {Rating, Task, PlayerName, TaskGuide, RankResult}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

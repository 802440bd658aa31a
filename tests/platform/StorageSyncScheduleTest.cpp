/*
 * Checks the state machine that decides when written data is copied to storage. The tests play the
 * host: they report writes, timers, page hiding and finished copies, and compare the action
 * returned by each call. The usual round is a write that asks for a timer, the timer that starts a
 * copy, and the finish that settles whether another is due. Calls made as mere setup ignore the
 * returned action.
 */
#include "platform/core/StorageSyncSchedule.h"

#include <gtest/gtest.h>

namespace {

using Platform::StorageSyncSchedule;
using Action = StorageSyncSchedule::Action;

TEST(StorageSyncScheduleTest, WritesOfOneFrameCostOneCopy) {
  StorageSyncSchedule schedule;
  EXPECT_EQ(schedule.Written(), Action::ScheduleSync);
  // The timer already asked for covers these writes too.
  EXPECT_EQ(schedule.Written(), Action::None);
  EXPECT_EQ(schedule.Written(), Action::None);
  EXPECT_EQ(schedule.TimerFired(), Action::StartSync);
  EXPECT_EQ(schedule.Finished(true), Action::None);
  EXPECT_FALSE(schedule.Pending());
  EXPECT_FALSE(schedule.Syncing());
  // The next frame's write asks for a timer again.
  EXPECT_EQ(schedule.Written(), Action::ScheduleSync);
}

TEST(StorageSyncScheduleTest, AWriteDuringACopyIsCopiedAfterIt) {
  StorageSyncSchedule schedule;
  schedule.Written();
  ASSERT_EQ(schedule.TimerFired(), Action::StartSync);
  // No timer while a copy runs; the finish below asks for it instead.
  EXPECT_EQ(schedule.Written(), Action::None);
  EXPECT_TRUE(schedule.Pending());
  EXPECT_EQ(schedule.Finished(true), Action::ScheduleSync);
  EXPECT_EQ(schedule.TimerFired(), Action::StartSync);
  EXPECT_EQ(schedule.Finished(true), Action::None);
  EXPECT_FALSE(schedule.Pending());
}

TEST(StorageSyncScheduleTest, HidingThePageCopiesAtOnce) {
  StorageSyncSchedule schedule;
  // Hiding alone starts nothing without an unsaved write.
  EXPECT_EQ(schedule.PageHidden(), Action::None) << "nothing to copy";
  ASSERT_EQ(schedule.Written(), Action::ScheduleSync);
  EXPECT_EQ(schedule.PageHidden(), Action::StartSync);
  // The timer set before finds the copy running and leaves it alone.
  EXPECT_EQ(schedule.TimerFired(), Action::None);
  EXPECT_EQ(schedule.Finished(true), Action::None);
}

TEST(StorageSyncScheduleTest, HidingDuringACopyStartsTheNextOneWithoutATimer) {
  StorageSyncSchedule schedule;
  schedule.Written();
  ASSERT_EQ(schedule.TimerFired(), Action::StartSync);
  schedule.Written();
  // A second copy cannot start beside the running one, so the request is remembered until the
  // finish.
  EXPECT_EQ(schedule.PageHidden(), Action::None);
  EXPECT_EQ(schedule.Finished(true), Action::StartSync);
  // The copy just started covers the later write, so nothing is pending although it is still
  // running.
  EXPECT_FALSE(schedule.Pending());
  EXPECT_EQ(schedule.Finished(true), Action::None);
}

TEST(StorageSyncScheduleTest, AFailedCopyKeepsItsChangesForTheNextChance) {
  StorageSyncSchedule schedule;
  schedule.Written();
  ASSERT_EQ(schedule.TimerFired(), Action::StartSync);
  // No retry on its own, which would spin while the database refuses.
  EXPECT_EQ(schedule.Finished(false), Action::None);
  EXPECT_TRUE(schedule.Pending());
  EXPECT_EQ(schedule.PageHidden(), Action::StartSync);
  // This copy was started by the hiding itself, with no request left over, so its failure brings
  // no immediate retry.
  EXPECT_EQ(schedule.Finished(false), Action::None);
  // A new write is the other chance to try again, through the usual timer.
  EXPECT_EQ(schedule.Written(), Action::ScheduleSync);
  EXPECT_EQ(schedule.TimerFired(), Action::StartSync);
  EXPECT_EQ(schedule.Finished(true), Action::None);
  EXPECT_FALSE(schedule.Pending());
}

TEST(StorageSyncScheduleTest, AFailedCopyWhileThePageGoesAwayIsTriedOnceMore) {
  StorageSyncSchedule schedule;
  schedule.Written();
  ASSERT_EQ(schedule.TimerFired(), Action::StartSync);
  EXPECT_EQ(schedule.PageHidden(), Action::None);
  // Hiding during the copy allows one immediate retry. It is used up here, so the second failure
  // stops and the changes stay pending.
  EXPECT_EQ(schedule.Finished(false), Action::StartSync);
  EXPECT_EQ(schedule.Finished(false), Action::None);
  EXPECT_TRUE(schedule.Pending());
}

TEST(StorageSyncScheduleTest, HidingDuringACopyThatCoversEverythingAddsNone) {
  StorageSyncSchedule schedule;
  schedule.Written();
  ASSERT_EQ(schedule.TimerFired(), Action::StartSync);
  EXPECT_EQ(schedule.PageHidden(), Action::None);
  // Nothing was written since the copy began, so the remembered hiding has nothing to start and is
  // dropped.
  EXPECT_EQ(schedule.Finished(true), Action::None);
  EXPECT_EQ(schedule.Written(), Action::ScheduleSync) << "the next change waits for its frame again";
}

}  // namespace

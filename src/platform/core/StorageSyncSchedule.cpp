/*
 * Turns writes, timer ticks, page hiding and copy results into the caller's next step, keeping at
 * most one timer and one copy outstanding. The caller must report each started copy through
 * Finished, because syncing_ holds back further copies until then.
 */
#include "platform/core/StorageSyncSchedule.h"

namespace Platform {

using Action = StorageSyncSchedule::Action;

Action StorageSyncSchedule::Written() {
  pending_ = true;
  if (timerSet_ || syncing_) return Action::None;
  timerSet_ = true;
  return Action::ScheduleSync;
}

Action StorageSyncSchedule::TimerFired() {
  timerSet_ = false;
  // A timer that fires during a copy is dropped; pending_ stays set for Finished to act on.
  if (!pending_ || syncing_) return Action::None;
  return Start();
}

Action StorageSyncSchedule::PageHidden() {
  if (syncing_) {
    // Whatever the running copy misses, by failing or by changes after it started, follows at once.
    urgent_ = true;
    return Action::None;
  }
  return pending_ ? Start() : Action::None;
}

Action StorageSyncSchedule::Finished(bool ok) {
  syncing_ = false;
  if (!ok) {
    pending_ = true;
    if (!urgent_) return Action::None;
  }
  if (!pending_) {
    urgent_ = false;
    return Action::None;
  }
  if (urgent_) return Start();
  if (timerSet_) return Action::None;
  timerSet_ = true;
  return Action::ScheduleSync;
}

Action StorageSyncSchedule::Start() {
  // Cleared before the copy runs, so a write during it sets the flag again.
  pending_ = false;
  syncing_ = true;
  urgent_ = false;
  return Action::StartSync;
}

}  // namespace Platform

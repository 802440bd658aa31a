#pragma once

namespace Platform {

// When to copy the data folder to the browser's database: a burst of writes in one frame costs one
// copy, a write during a copy is followed by another copy, and a page going away copies at once.
// The caller runs the timer and the copies; this only decides.
class StorageSyncSchedule {
 public:
  // What the caller does next.
  enum class Action { None, ScheduleSync, StartSync };

  // A file of the folder changed.
  Action Written();
  // The timer that ScheduleSync asked for went off.
  Action TimerFired();
  // The page is hidden or closing: whatever is pending is copied now, or right after the running copy.
  Action PageHidden();
  // The running copy ended; a failed one leaves its changes pending for the next write or hide.
  Action Finished(bool ok);

  bool Pending() const { return pending_; }
  bool Syncing() const { return syncing_; }

 private:
  Action Start();

  // Changes that no started copy covers.
  bool pending_ = false;
  bool timerSet_ = false;
  bool syncing_ = false;
  // The page went away during a copy: the next one starts without waiting for a timer.
  bool urgent_ = false;
};

}  // namespace Platform

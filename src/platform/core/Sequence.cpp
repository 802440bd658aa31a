/*
 * Runs coroutines as sequences spread over many frames. Starting one wraps it in a SequenceTask
 * and runs it up to its first wait; each wait records in the task what it needs, and Tick resumes
 * the tasks whose wait is over. BeginFrame must set frame and time before Tick, as waits are
 * measured against them. Nested sequences share the task of their root and pass control through
 * `transfer`. The current runner is global, and without one no sequence starts.
 */
#include "platform/Sequence.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <vector>

namespace Platform {

namespace {
SequenceRunner* currentRunner = nullptr;
}

// The state of one started sequence. The root coroutine may be suspended inside nested ones;
// `resumePoint` is the innermost coroutine that waits.
struct SequenceTask {
  enum class Wait { None, Frame, Time, Condition, Task };

  Sequence root;
  std::coroutine_handle<> resumePoint;
  // The coroutine that the one just suspended hands control to: a nested sequence that starts, or
  // the awaiting one when a nested sequence ends.
  std::coroutine_handle<> transfer;
  const SequenceOwner* owner = nullptr;
  uint64_t id = 0;
  Wait wait = Wait::None;
  // The frame in which the wait began; frame and time waits end in a later one.
  uint64_t waitFrame = 0;
  double waitUntil = 0;
  std::function<bool()> condition;
  // Weak, so waiting for a task does not keep it alive; an expired one counts as finished.
  std::weak_ptr<SequenceTask> awaited;
  // Set while the coroutine executes, when its frame must not be destroyed. A Stop in that time
  // only sets `stopRequested`.
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

// A coroutine frame has one owner: the old one is destroyed here and the source is left empty.
Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

// A root has no continuation, so `transfer` stays empty and the loop in Resume ends.
void Sequence::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
  const promise_type& promise = finished.promise();
  if (promise.continuation) promise.task->transfer = promise.continuation;
}

// The nested sequence joins the parent's task, so its waits are recorded there. It is not resumed
// here but left in `transfer` for Resume, which keeps the call stack flat however many sequences
// follow each other.
void Sequence::await_suspend(Handle parent) noexcept {
  handle_.promise().task = parent.promise().task;
  handle_.promise().continuation = parent;
  parent.promise().task->transfer = handle_;
}

// Rethrows inside the awaiting coroutine, so a fault climbs level by level to the root unless one
// of them catches it.
void Sequence::await_resume() const {
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

SequenceTask& SequenceRunner::TaskOf(Sequence::Handle waiting) {
  SequenceTask* task = waiting.promise().task;
  assert(task != nullptr && "a sequence waits only when started through SequenceOwner::StartSequence");
  task->resumePoint = waiting;
  return *task;
}

void NextFrame::await_suspend(Sequence::Handle waiting) const {
  SequenceTask& task = SequenceRunner::TaskOf(waiting);
  task.wait = SequenceTask::Wait::Frame;
  task.waitFrame = currentRunner ? currentRunner->Frame() : 0;
}

// Both frame and time are stored: at frame 10 and time 2.0, a wait of 0.5 ends at 2.5 or later and
// not before frame 11. A wait of 0 therefore still lasts until the next frame.
void WaitSeconds::await_suspend(Sequence::Handle waiting) const {
  SequenceTask& task = SequenceRunner::TaskOf(waiting);
  task.wait = SequenceTask::Wait::Time;
  task.waitFrame = currentRunner ? currentRunner->Frame() : 0;
  task.waitUntil = (currentRunner ? currentRunner->Time() : 0) + seconds;
}

void WaitUntil::await_suspend(Sequence::Handle waiting) const {
  SequenceTask& task = SequenceRunner::TaskOf(waiting);
  task.wait = SequenceTask::Wait::Condition;
  task.condition = condition;
}

bool SequenceHandle::IsRunning() const {
  const auto task = task_.lock();
  return task && !task->finished;
}

void SequenceHandle::Stop() {
  const auto task = task_.lock();
  if (task && !task->finished && currentRunner) currentRunner->Stop(*task);
}

void SequenceHandle::await_suspend(Sequence::Handle waiting) const {
  SequenceTask& task = SequenceRunner::TaskOf(waiting);
  task.wait = SequenceTask::Wait::Task;
  task.awaited = task_;
}

// Sequences may use their owner, so they are stopped before it is gone.
SequenceOwner::~SequenceOwner() {
  if (currentRunner) currentRunner->StopOwnedBy(this);
}

SequenceHandle SequenceOwner::StartSequence(Sequence sequence) {
  if (!currentRunner || !sequence.Valid() || !CanStartSequences()) return {};
  return currentRunner->Start(this, std::move(sequence));
}

void SequenceOwner::StopAllSequences() {
  if (currentRunner) currentRunner->StopOwnedBy(this);
}

SequenceRunner::SequenceRunner() {
  currentRunner = this;
}

SequenceRunner::~SequenceRunner() {
  StopAll();
  if (currentRunner == this) currentRunner = nullptr;
}

SequenceRunner* SequenceRunner::Current() {
  return currentRunner;
}

// The first stretch runs before this returns, so the handle may belong to a finished task, and an
// exception from that stretch reaches the caller. The task is listed before it runs, so that
// StopOwnedBy finds it even from inside.
SequenceHandle SequenceRunner::Start(SequenceOwner* owner, Sequence sequence) {
  auto task = std::make_shared<SequenceTask>();
  task->owner = owner;
  task->id = nextId_++;
  task->root = std::move(sequence);
  task->root.RawHandle().promise().task = task.get();
  task->resumePoint = task->root.RawHandle();
  tasks_.push_back(task);
  Resume(task);
  return SequenceHandle(task);
}

void SequenceRunner::Resume(const std::shared_ptr<SequenceTask>& task) {
  task->wait = SequenceTask::Wait::None;
  task->condition = nullptr;
  task->running = true;
  // Each pass runs one coroutine until it suspends. Starting or ending a nested sequence fills
  // `transfer` and the loop goes on; a real wait leaves it empty and the loop stops. The exchange
  // clears it so that no coroutine is resumed twice.
  for (std::coroutine_handle<> next = task->resumePoint; next; next = std::exchange(task->transfer, {})) {
    next.resume();
  }
  task->running = false;
  if (task->root.Done()) {
    task->finished = true;
    // The exception lives in the coroutine frame, so it is copied before the frame is destroyed.
    // The task is marked finished before the throw, so it is not resumed again.
    const auto exception = task->root.RawHandle().promise().exception;
    task->root = Sequence();
    if (exception) std::rethrow_exception(exception);
  } else if (task->stopRequested) {
    Stop(*task);
  }
}

// `finished` is set before the frame is destroyed, so a destructor in it that calls Stop again
// returns at once.
void SequenceRunner::Stop(SequenceTask& task) {
  if (task.finished) return;
  if (task.running) {
    task.stopRequested = true;
    return;
  }
  task.finished = true;
  task.condition = nullptr;
  task.root = Sequence();
}

void SequenceRunner::BeginFrame(uint64_t frame, double time) {
  frame_ = frame;
  time_ = time;
}

void SequenceRunner::Tick() {
  const uint64_t frame = frame_;
  const double time = time_;
  // Sequences started during this pass are absent from the copy and wait for the next Tick. The
  // copy also keeps each task alive while it runs.
  const auto snapshot = tasks_;
  for (const auto& task : snapshot) {
    if (task->finished) continue;
    bool ready = false;
    switch (task->wait) {
      // A task without a recorded wait is in the middle of running, so it must not be resumed from
      // here.
      case SequenceTask::Wait::None:
        ready = false;
        break;
      case SequenceTask::Wait::Frame:
        ready = frame > task->waitFrame;
        break;
      case SequenceTask::Wait::Time:
        // The small tolerance keeps rounding in the clock from costing another frame.
        ready = frame > task->waitFrame && time >= task->waitUntil - 1e-6;
        break;
      case SequenceTask::Wait::Condition:
        ready = task->condition && task->condition();
        break;
      case SequenceTask::Wait::Task: {
        const auto awaited = task->awaited.lock();
        ready = !awaited || awaited->finished;
        break;
      }
    }
    // The condition itself may have stopped the task, hence the second check.
    if (ready && !task->finished) Resume(task);
  }
  std::erase_if(tasks_, [](const auto& task) { return task->finished; });
}

void SequenceRunner::StopOwnedBy(const SequenceOwner* owner) {
  // Stopping destroys coroutine frames, and destructors in them may change `tasks_`, so a copy is
  // walked. Stopped tasks stay listed until Tick removes them.
  for (const auto& task : std::vector(tasks_)) {
    if (task->owner == owner) Stop(*task);
  }
}

void SequenceRunner::StopAll() {
  for (const auto& task : std::vector(tasks_)) Stop(*task);
  tasks_.clear();
}

// Zero means that a task needs the next frame, infinity that no timed wait is pending. At time 5,
// waits until 5.3 and 7 give 0.3; a wait already past gives 0, not a negative value.
double SequenceRunner::SecondsUntilWake() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& task : tasks_) {
    if (task->finished) continue;
    switch (task->wait) {
      case SequenceTask::Wait::None:
        break;
      case SequenceTask::Wait::Frame:
      case SequenceTask::Wait::Condition:
        return 0;
      case SequenceTask::Wait::Time:
        soonest = std::min(soonest, std::max(0.0, task->waitUntil - time_));
        break;
      case SequenceTask::Wait::Task: {
        // A task that waits for a running one wakes with it; the other is on the list itself.
        const auto awaited = task->awaited.lock();
        if (!awaited || awaited->finished) return 0;
        break;
      }
    }
  }
  return soonest;
}

size_t SequenceRunner::RunningCount() const {
  return std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->finished; });
}

}  // namespace Platform

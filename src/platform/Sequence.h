#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

struct SequenceTask;
class SequenceOwner;

// A timed sequence: a coroutine that runs in steps on the frame loop. Inside it,
// `co_await NextFrame{}`, `co_await WaitSeconds{s}`, `co_await WaitUntil{condition}`,
// `co_await otherSequence` (runs it to its end inside this one) and `co_await handle`
// (waits for a separately started sequence to end). Start one with SequenceOwner::StartSequence.
class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    SequenceTask* task = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // A finished nested sequence hands control back to the one that awaited it.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(Handle finished) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle RawHandle() const { return handle_; }

  // Awaiting a sequence runs it as a nested step of the awaiting one. Control passes between nested
  // sequences through the runner's loop rather than by symmetric transfer, which WebAssembly can
  // only do with tail calls that not every browser has.
  bool await_ready() const noexcept { return Done(); }
  void await_suspend(Handle parent) noexcept;
  void await_resume() const;

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const noexcept {}
};

// Waits until at least `seconds` of running time have passed, and at least one frame.
struct WaitSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const noexcept {}
};

// Waits, checking once a frame, until `condition` holds; a request's completion, for example.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const noexcept {}
};

// Refers to a started sequence: stop it or ask whether it still runs; `co_await` it to wait for its end.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceTask> task) : task_(std::move(task)) {}

  bool IsRunning() const;
  // Ends the sequence; it never resumes again. A sequence that stops itself ends at its next wait.
  void Stop();

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<SequenceTask> task_;
};

// An object that owns sequences; they end when it is destroyed.
class SequenceOwner {
 public:
  SequenceOwner() = default;
  // A copy owns no sequences of its own yet.
  SequenceOwner(const SequenceOwner&) {}
  SequenceOwner& operator=(const SequenceOwner&) { return *this; }
  virtual ~SequenceOwner();

  // Runs the sequence at once up to its first wait, then on the frame loop.
  SequenceHandle StartSequence(Sequence sequence);
  void StopAllSequences();

 protected:
  // An owner may refuse to start sequences (a behaviour on a hidden node does).
  virtual bool CanStartSequences() const { return true; }
};

// Steps every running sequence once a frame, in the order they were started.
class SequenceRunner {
 public:
  SequenceRunner();
  ~SequenceRunner();
  static SequenceRunner* Current();

  SequenceHandle Start(SequenceOwner* owner, Sequence sequence);
  // Marks the start of a frame: a sequence that waits from now on resumes in a later frame.
  void BeginFrame(uint64_t frame, double time);
  // Resumes the sequences whose wait is over.
  void Tick();
  void StopOwnedBy(const SequenceOwner* owner);
  void StopAll();
  size_t RunningCount() const;
  // Seconds from this frame's time until a sequence next resumes: 0 when one waits for the next
  // frame or checks a condition every frame, infinity when none waits at all.
  double SecondsUntilWake() const;

  uint64_t Frame() const { return frame_; }
  double Time() const { return time_; }

 private:
  friend struct NextFrame;
  friend struct WaitSeconds;
  friend struct WaitUntil;
  friend class SequenceHandle;

  void Resume(const std::shared_ptr<SequenceTask>& task);
  void Stop(SequenceTask& task);
  static SequenceTask& TaskOf(Sequence::Handle waiting);

  std::vector<std::shared_ptr<SequenceTask>> tasks_;
  uint64_t frame_ = 0;
  double time_ = 0;
  uint64_t nextId_ = 1;
};

}  // namespace Platform

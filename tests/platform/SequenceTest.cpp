/*
 * Checks how coroutine sequences are started, resumed frame by frame, nested, awaited and stopped,
 * and how long the loop may sleep between their wake-ups. The sequences write to a shared trace,
 * and a marker inside a coroutine frame writes when that frame is destroyed, so both progress and
 * cleanup can be compared in order. A sequence runs to its first wait inside StartSequence; after
 * that the app's Step moves it on. Sequences end by finishing, through their handle, or with the
 * owner, node or visibility they depend on.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/SceneManager.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;
using Trace = std::vector<std::string>;

struct Owner : SequenceOwner {};

// Records its own end, so that a test can see a coroutine frame being destroyed.
struct EndMarker {
  Trace& trace;
  std::string name;
  // Runs when the coroutine frame holding the marker goes, whether its body finished or was cut
  // off at a wait.
  ~EndMarker() { trace.push_back(name + " ended"); }
};

class SequenceTest : public ::testing::Test {
 protected:
  Trace trace;  // outlives the app, whose teardown ends sequences that report
  HeadlessApp app;
  // Declared last, so it is destroyed first and its sequences end while the app and the trace
  // still exist.
  Owner owner;
};

// The name is taken by value and so lives in the coroutine frame; the trace is a reference and
// must outlive the sequence.
Sequence Steps(Trace& trace, std::string name, int count) {
  for (int i = 1; i <= count; ++i) {
    trace.push_back(name + std::to_string(i));
    // No wait follows the last step, so the sequence ends in the frame that writes it: a count of
    // 3 needs two frames after the start.
    if (i < count) co_await NextFrame{};
  }
}

TEST_F(SequenceTest, RunsToItsFirstWaitAtOnceThenOneStepPerFrameInStartOrder) {
  owner.StartSequence(Steps(trace, "a", 3));
  owner.StartSequence(Steps(trace, "b", 2));
  EXPECT_EQ(trace, (Trace{"a1", "b1"}));
  app.Step();
  EXPECT_EQ(trace, (Trace{"a1", "b1", "a2", "b2"}));
  app.Step();
  app.Step();
  // The second of these steps finds both sequences finished and adds nothing.
  EXPECT_EQ(trace, (Trace{"a1", "b1", "a2", "b2", "a3"}));
  EXPECT_EQ(app.GetRuntime().Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
  // The coroutine takes its data as parameters, not captures: parameters are kept in its frame,
  // while captures would stay in the lambda object.
  auto wait = [](Trace& t, double seconds) -> Sequence {
    co_await WaitSeconds{seconds};
    t.push_back("resumed");
  };
  struct Case {
    double seconds;
    int frames;
  };
  // Frames last 1/60 s, so 0.5 s takes 30 and 0.4 s takes 24. Waits of 0 and 0.01 s still cost one
  // whole frame.
  for (const Case& c : {Case{0.5, 30}, Case{0.4, 24}, Case{1.0 / 60, 1}, Case{0, 1}, Case{0.01, 1}}) {
    trace.clear();
    owner.StartSequence(wait(trace, c.seconds));
    app.Step(c.frames - 1);
    EXPECT_TRUE(trace.empty()) << c.seconds << " s resumed too early";
    app.Step();
    EXPECT_EQ(trace, Trace{"resumed"}) << c.seconds << " s";
  }
}

Sequence Parent(Trace& trace) {
  trace.push_back("parent before");
  // The child's second step is its last, so it finishes in the next frame and the parent goes on
  // in that same frame.
  co_await Steps(trace, "child", 2);
  trace.push_back("parent after");
  co_await NextFrame{};
  trace.push_back("parent end");
}

TEST_F(SequenceTest, AwaitedSequenceRunsInsideTheAwaitingOneAndItContinuesInTheSameStep) {
  owner.StartSequence(Parent(trace));
  EXPECT_EQ(trace, (Trace{"parent before", "child1"}));
  app.Step();
  EXPECT_EQ(trace, (Trace{"parent before", "child1", "child2", "parent after"}));
  app.Step();
  EXPECT_EQ(trace.back(), "parent end");
}

// Never finishes by itself, so its marker can report only when something outside destroys the
// frame.
Sequence Guarded(Trace& trace, std::string name) {
  EndMarker marker{trace, name};
  while (true) {
    co_await WaitSeconds{0.1};
    trace.push_back(name + " tick");
  }
}

Sequence GuardedParent(Trace& trace) {
  EndMarker marker{trace, "parent"};
  co_await Guarded(trace, "child");
}

TEST_F(SequenceTest, StopEndsTheSequenceAndEveryNestedOne) {
  SequenceHandle handle = owner.StartSequence(GuardedParent(trace));
  // Six frames make 0.1 s, enough for exactly one tick.
  app.Step(6);
  EXPECT_EQ(trace, Trace{"child tick"});
  handle.Stop();
  EXPECT_FALSE(handle.IsRunning());
  // Stop destroys the frames before it returns, the inner one first.
  EXPECT_EQ(trace, (Trace{"child tick", "child ended", "parent ended"}));
  app.Step(20);
  EXPECT_EQ(trace.size(), 3u);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequencesButNotOthers) {
  Owner other;
  other.StartSequence(Guarded(trace, "other"));
  {
    Owner doomed;
    doomed.StartSequence(Guarded(trace, "doomed"));
    // Three frames are 0.05 s, too short for a tick.
    app.Step(3);
  }
  EXPECT_EQ(trace, Trace{"doomed ended"});
  // Nine frames in all are 0.15 s: past the tick at 0.1 s and short of the one at 0.2 s.
  app.Step(6);
  EXPECT_EQ(trace, (Trace{"doomed ended", "other tick"}));
}

class Waiter : public Behaviour {
 public:
  Trace* trace = nullptr;
  SequenceHandle handle;
  // The trace is dereferenced here, so it has to be set before this call.
  void Begin() { handle = StartSequence(Guarded(*trace, "behaviour")); }
};

TEST_F(SequenceTest, DestroyedNodeEndsItsBehavioursSequencesAtTheEndOfTheFrame) {
  SceneNode* node = SceneManager::Get().CreateNode("waiter");
  auto* waiter = node->AddBehaviour<Waiter>();
  waiter->trace = &trace;
  waiter->Begin();
  app.Step(3);
  node->Destroy();
  // The node goes at the end of this fourth frame, before the first tick would be due in the
  // sixth.
  app.Step();
  EXPECT_EQ(trace, Trace{"behaviour ended"});
}

TEST_F(SequenceTest, HidingANodeStopsItsSequencesAndAHiddenOneStartsNone) {
  SceneNode* node = SceneManager::Get().CreateNode("waiter");
  auto* waiter = node->AddBehaviour<Waiter>();
  waiter->trace = &trace;
  waiter->Begin();
  node->SetActive(false);
  // No step is needed: hiding ends the sequence at once.
  EXPECT_EQ(trace, Trace{"behaviour ended"});
  // Starting on a hidden node still returns a handle, but one that is not running.
  waiter->Begin();
  EXPECT_FALSE(waiter->handle.IsRunning());
  node->SetActive(true);
  waiter->Begin();
  EXPECT_TRUE(waiter->handle.IsRunning());
}

TEST_F(SequenceTest, AwaitingAHandleWaitsUntilThatSequenceEnds) {
  SequenceHandle worker = owner.StartSequence(Steps(trace, "work", 3));
  auto waiter = [](Trace& t, SequenceHandle h) -> Sequence {
    co_await h;
    t.push_back("waited");
  };
  owner.StartSequence(waiter(trace, worker));
  app.Step(2);
  // The worker ends in the second frame, and the waiter resumes in that frame too.
  EXPECT_EQ(trace, (Trace{"work1", "work2", "work3", "waited"}));
}

TEST_F(SequenceTest, ASequenceThatStopsItselfEndsAtItsNextWait) {
  SequenceHandle self;
  // The handle comes by reference because it is assigned only after StartSequence returns; the
  // first wait makes sure it is set before it is used.
  auto body = [](Trace& t, SequenceHandle& me) -> Sequence {
    EndMarker marker{t, "self"};
    co_await NextFrame{};
    // A running coroutine cannot be destroyed under itself, so the body goes on to its next wait
    // and ends there.
    me.Stop();
    t.push_back("after stop");
    co_await NextFrame{};
    t.push_back("never");
  };
  self = owner.StartSequence(body(trace, self));
  app.Step(3);
  EXPECT_EQ(trace, (Trace{"after stop", "self ended"}));
}

// Starts, on its first update, a sequence that notes the frames it runs in.
class Starter : public Behaviour {
 public:
  std::vector<uint64_t>* frames = nullptr;

 protected:
  void Update() override {
    // Update comes every frame, but a single sequence is wanted.
    if (started_) return;
    started_ = true;
    StartSequence(Note());
  }

 private:
  Sequence Note() {
    frames->push_back(Time::FrameCount());
    co_await NextFrame{};
    frames->push_back(Time::FrameCount());
  }
  bool started_ = false;
};

TEST_F(SequenceTest, ASequenceStartedDuringAFrameWaitsForTheNextOne) {
  std::vector<uint64_t> frames;
  SceneManager::Get().CreateNode("starter")->AddBehaviour<Starter>()->frames = &frames;
  app.Step(3);
  ASSERT_EQ(frames.size(), 2u);
  // The sequence is not resumed again in the frame that started it.
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(SequenceTest, WaitUntilChecksItsConditionOncePerFrame) {
  int checks = 0;
  bool ready = false;
  auto body = [](Trace& t, int& n, bool& r) -> Sequence {
    co_await WaitUntil{[&] {
      ++n;
      return r;
    }};
    t.push_back("ready");
  };
  owner.StartSequence(body(trace, checks, ready));
  app.Step(3);
  EXPECT_EQ(checks, 4);  // once when it starts, then once a frame
  ready = true;
  app.Step();
  EXPECT_EQ(trace, Trace{"ready"});
}

}  // namespace

namespace {

// How long the loop may sleep after the last frame, and what a sequence of each kind of wait says.
class FrameWorkTest : public SequenceTest {
 protected:
  double Idle() { return app.GetRuntime().SecondsUntilWork(); }
};

TEST_F(FrameWorkTest, TheLoopMaySleepUntilTheNextTimedWaitAndNotWhileASequenceWaitsForAFrame) {
  // Infinity means that no frame is needed for any sequence.
  EXPECT_EQ(Idle(), std::numeric_limits<double>::infinity()) << "nothing runs";

  auto waits = [](Trace& t) -> Sequence {
    co_await NextFrame{};
    t.push_back("frame");
    co_await WaitSeconds{2};
    t.push_back("two seconds");
    co_await WaitUntil{[&t] { return t.size() > 2; }};
  };
  owner.StartSequence(waits(trace));
  EXPECT_EQ(Idle(), 0);
  app.Step();
  EXPECT_EQ(trace, Trace{"frame"});
  // The two seconds count from the frame that reached the wait.
  EXPECT_NEAR(Idle(), 2, 1e-9);
  // Thirty frames take 0.5 s off the two seconds.
  app.Step(30);
  EXPECT_NEAR(Idle(), 1.5, 1e-9);

  // The loop sleeps the rest of the wait; the frame after it resumes the sequence on time.
  app.GetRuntime().SkipIdleTime(Idle() - HeadlessApp::FrameSeconds);
  // The skip left out one frame's length, and this step supplies it.
  app.Step();
  EXPECT_EQ(trace, (Trace{"frame", "two seconds"}));
  // The trace holds two entries and the condition wants more, so the sequence keeps polling.
  EXPECT_EQ(Idle(), 0) << "a condition is checked every frame";
}

TEST_F(FrameWorkTest, ASequenceAwaitingAnotherWakesWithItAndAHeldPointerKeepsFramesComing) {
  SequenceHandle timer = owner.StartSequence([]() -> Sequence { co_await WaitSeconds{1}; }());
  owner.StartSequence([](SequenceHandle awaited) -> Sequence { co_await awaited; }(timer));
  app.Step();
  // Awaiting the timer adds no wake-up of its own; the one second less the frame just run remains.
  EXPECT_NEAR(Idle(), 1 - HeadlessApp::FrameSeconds, 1e-9);

  app.PointerDown({10, 10});
  app.Step();
  EXPECT_EQ(Idle(), 0);
  app.PointerUp({10, 10});
  app.Step();
  // With the pointer released, the timed wait decides again.
  EXPECT_GT(Idle(), 0);
}

}  // namespace

/*
 * Runs a one-node scene on the headless backend and logs each stage with its frame and time.
 * RunHeadlessDemo registers and loads the scene, then steps the app; the node's behaviour starts a
 * sequence that moves, counts down and hides the node.
 */
#include "app/HeadlessDemo.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessApp.h"

namespace Kestrune::Zentavo {

namespace {

using namespace Platform;

std::string Stamp() {
  // Cuts the seconds to five characters without rounding: 1.016667 becomes "1.016".
  return "frame " + std::to_string(Time::FrameCount()) + " (" + std::to_string(Time::RunningTime()).substr(0, 5) + " s): ";
}

// Slides its node to the right for a second, then counts down and hides it.
class DemoMover : public Behaviour {
 protected:
  void Start() override {
    Log::Write(Stamp() + "mover starts at x = " + std::to_string(Node().LocalPosition().x));
    StartSequence(Run());
  }

  Sequence Run() {
    const Vec3 goal{10, 0, 0};
    while (Node().LocalPosition().x < goal.x) {
      // Waits first, so that DeltaTime belongs to the frame in which the node moves. At 10 units a
      // second, going from 0 to 10 takes about a second.
      co_await NextFrame{};
      Node().SetLocalPosition(MoveTowards(Node().LocalPosition(), goal, 10 * Time::DeltaTime()));
    }
    Log::Write(Stamp() + "mover reached x = 10");
    // The mover waits here until the count has ended: 3, 2 and 1 at half a second each, so about
    // 1.5 seconds.
    co_await CountDown(3);
    Node().SetActive(false);
    Log::Write(Stamp() + "mover hidden");
  }

  Sequence CountDown(int from) {
    for (int n = from; n > 0; --n) {
      Log::Write(Stamp() + "count down " + std::to_string(n));
      co_await WaitSeconds{0.5};
    }
  }
};

}  // namespace

int RunHeadlessDemo(int frames) {
  HeadlessApp::Options options;
  options.echoLog = true;
  HeadlessApp app(std::move(options));
  SceneManager::Get().Register("Demo", [] { SceneManager::Get().CreateNode("Mover")->AddBehaviour<DemoMover>(); });
  SceneManager::Get().Load("Demo");
  // Too few frames end the demo part way, and the result is still 0.
  app.Step(frames);
  Log::Write(Stamp() + "done after " + std::to_string(frames) + " frames");
  return 0;
}

}  // namespace Kestrune::Zentavo

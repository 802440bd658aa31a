/*
 * Checks which touch area gets a press, a drag and a release, with the same design-space scenes
 * run in four window sizes. Square builds a node with a picture, an area and a recorder; a test
 * then sends pointer events at design points turned into screen points, steps the app, and reads
 * the trace of node names. Events are delivered during Step, so the trace is compared after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Picture.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/TouchArea.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;
using Trace = std::vector<std::string>;

class PointerRecorder : public Behaviour {
 public:
  // Must be set before the first pointer event, since the handlers use it unchecked.
  Trace* trace = nullptr;

 protected:
  void OnPointerDown(Vec2) override { trace->push_back(Node().Name() + " down"); }
  void OnPointerDrag(Vec2) override { trace->push_back(Node().Name() + " drag"); }
  void OnPointerUp(Vec2) override { trace->push_back(Node().Name() + " up"); }
};

class SceneTouchTest : public ::testing::TestWithParam<Vec2> {
 protected:
  SceneTouchTest()
      : app([] {
          // The window size has to be known when the app is built, so the options are made inside
          // the initializer list.
          HeadlessApp::Options options;
          options.screenSize = GetParam();
          return options;
        }()) {}

  // A 200 × 200 design-pixel square centred on a design point, with an optional picture order.
  TouchArea* Square(const std::string& name, Vec2 designCenter, int order = 0) {
    SceneNode* node = SceneManager::Get().CreateNode(name);
    // A world unit is 100 design pixels and y points up: the design point (550, 550) becomes (5.5,
    // -5.5).
    node->SetLocalPosition({designCenter.x / 100, -designCenter.y / 100});
    auto* picture = node->AddBehaviour<Picture>();
    picture->size = {2, 2};
    picture->order = order;
    auto* area = node->AddBehaviour<TouchArea>();
    node->AddBehaviour<PointerRecorder>()->trace = &trace;
    return area;
  }
  Vec2 OnScreen(Vec2 design) { return Screen::FromDesign(design); }

  Trace trace;
  HeadlessApp app;
};

TEST_P(SceneTouchTest, PressGoesToTheTopmostEnabledAreaThroughTheCamera) {
  Square("below", {500, 500});
  TouchArea* above = Square("above", {550, 550});
  // The point lies in both squares: one spans 400 to 600, the other 450 to 650.
  app.PointerDown(OnScreen({540, 540}));
  app.Step();
  app.PointerUp(OnScreen({540, 540}));
  app.Step();
  EXPECT_EQ(trace, (Trace{"above down", "above up"}));

  trace.clear();
  above->SetEnabled(false);
  // Press and release come within one frame here, and both must still be delivered.
  app.PointerDown(OnScreen({540, 540}));
  app.PointerUp(OnScreen({540, 540}));
  app.Step();
  EXPECT_EQ(trace, (Trace{"below down", "below up"})) << "a disabled area gets nothing and hides nothing";

  trace.clear();
  app.PointerDown(OnScreen({900, 900}));
  app.PointerUp(OnScreen({900, 900}));
  app.Step();
  EXPECT_TRUE(trace.empty());
}

TEST_P(SceneTouchTest, AHigherPictureOrderWinsOverTreeOrder) {
  Square("raised", {500, 500}, 5);
  // Added later at the same spot with order 0, so tree order alone would put it on top.
  Square("later", {500, 500});
  app.PointerDown(OnScreen({500, 500}));
  app.Step();
  EXPECT_EQ(trace, Trace{"raised down"});
}

TEST_P(SceneTouchTest, HeldPointerDragsEveryFrameAndTheReleaseGoesToThePressedAreaAnywhere) {
  Square("block", {300, 300});
  app.PointerDown(OnScreen({300, 300}));
  app.Step();
  app.PointerMove(OnScreen({800, 1500}));
  app.Step();
  // The design point (800, 1500) is (8, -15) in the world whatever the window size.
  EXPECT_NEAR(Camera::Main().ScreenToWorldPoint(Input::PointerPosition()).x, 8, 1e-4);
  EXPECT_NEAR(Camera::Main().ScreenToWorldPoint(Input::PointerPosition()).y, -15, 1e-4);
  // The pointer does not move in this frame, yet a held one still reports a drag.
  app.Step();
  app.PointerUp(OnScreen({800, 1500}));
  app.Step();
  EXPECT_EQ(trace, (Trace{"block down", "block drag", "block drag", "block up"}));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, SceneTouchTest,
                         ::testing::Values(Vec2{1080, 1920}, Vec2{540, 960}, Vec2{1000, 1000},
                                           Vec2{1920, 1080}),
                         [](const ::testing::TestParamInfo<Vec2>& info) {
                           // Gives names such as 1080x1920, as test names may hold no spaces or
                           // punctuation.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace

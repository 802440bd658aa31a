/*
 * Checks when a node's behaviours get their lifecycle calls and where a node lands when its parent
 * changes. A recording behaviour appends its tag and the call to the fixture's trace, and the
 * tests compare that trace with the expected order. Waking, enabling and disabling show up at
 * once, while start, update and destruction need a frame from the app's Step, so the place of each
 * Step matters. The transform tests leave the trace alone and compare local and world values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SceneManager.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;
using Trace = std::vector<std::string>;

// Writes every lifecycle call it gets into a shared trace.
class Lifecycle : public CloneableBehaviour<Lifecycle> {
 public:
  Lifecycle(Trace* trace_, std::string tag_) : trace(trace_), tag(std::move(tag_)) {}
  Trace* trace;
  std::string tag;

 protected:
  void Awake() override { Note("awake"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* what) {
    // A null trace turns the recording off.
    if (trace) trace->push_back(tag + " " + what);
  }
};

class SceneGraphTest : public ::testing::Test {
 protected:
  Lifecycle* Add(SceneNode* node, std::string tag) {
    return node->AddBehaviour<Lifecycle>(&trace, std::move(tag));
  }
  Trace trace;  // outlives the app, whose teardown still reports
  HeadlessApp app;
};

TEST_F(SceneGraphTest, BehavioursWakeWhenAddedStartBeforeTheirFirstUpdateAndEndWithTheFrame) {
  SceneNode* node = SceneManager::Get().CreateNode("n");
  Add(node, "n");
  EXPECT_EQ(trace, (Trace{"n awake", "n enable"}));
  app.Step();
  // One step brings both the start and the first update, in that order.
  EXPECT_EQ(trace, (Trace{"n awake", "n enable", "n start", "n update"}));
  trace.clear();
  node->Destroy();
  EXPECT_TRUE(node->IsDestroyed());
  EXPECT_TRUE(trace.empty()) << "destruction waits for the end of the frame";
  app.Step();
  EXPECT_EQ(trace, (Trace{"n disable", "n destroy"}));
}

TEST_F(SceneGraphTest, HidingAParentDisablesTheWholeSubtreeAndAHiddenNodeWakesOnlyWhenShown) {
  SceneNode* parent = SceneManager::Get().CreateNode("parent");
  SceneNode* child = SceneManager::Get().CreateNode("child");
  child->SetParent(parent);
  SceneNode* hidden = SceneManager::Get().CreateNode("hidden");
  // Hidden before it gets its behaviour, so adding the behaviour does not wake it.
  hidden->SetActive(false);
  hidden->SetParent(parent);
  Add(child, "child");
  Add(hidden, "hidden");
  trace.clear();

  parent->SetActive(false);
  // The other node was never enabled, so it has no disable to report.
  EXPECT_EQ(trace, Trace{"child disable"});
  EXPECT_FALSE(child->ActiveInHierarchy());
  app.Step();
  EXPECT_EQ(trace.size(), 1u) << "nothing updates below a hidden node";

  trace.clear();
  // Showing the parent enables the child again, but the other node's own flag is still off; the
  // next call turns it on and gives the delayed awake, then the enable.
  parent->SetActive(true);
  hidden->SetActive(true);
  EXPECT_EQ(trace, (Trace{"child enable", "hidden awake", "hidden enable"}));
}

TEST_F(SceneGraphTest, LoadingASceneReplacesItsNodesAndKeepsTheOnesMarkedToSurvive) {
  SceneManager& scenes = SceneManager::Get();
  scenes.Register("A", [&] { Add(scenes.CreateNode("fromA"), "a"); });
  scenes.Register("B", [&] { Add(scenes.CreateNode("fromB"), "b"); });
  SceneNode* kept = scenes.CreateNode("kept");
  SceneNode* keptChild = scenes.CreateNode("keptChild");
  keptChild->SetParent(kept);
  scenes.KeepAcrossLoads(keptChild);  // marks its root
  scenes.Load("A");
  app.Step();
  scenes.Load("B");
  app.Step();
  std::vector<std::string> names;
  for (const auto& root : scenes.Roots()) names.push_back(root->Name());
  // The kept child is no root, so its parent stands here for both; fromA went when B was loaded.
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "fromB"}));
  EXPECT_EQ(scenes.ActiveName(), "B");
  EXPECT_NE(std::find(trace.begin(), trace.end(), "a destroy"), trace.end());
}

TEST_F(SceneGraphTest, ReparentingCanKeepTheWorldTransformOrTheLocalOne) {
  SceneNode* board = SceneManager::Get().CreateNode("board");
  board->SetLocalPosition({100, 50});
  board->SetLocalScale({100, 100, 1});
  SceneNode* marker = SceneManager::Get().CreateNode("marker");
  marker->SetLocalPosition({150, 50});

  marker->SetParent(board, true);
  // In the board's space the place is (150 - 100) / 100 = 0.5, and a local scale of 1 / 100 = 0.01
  // cancels the board's.
  EXPECT_NEAR(marker->LocalPosition().x, 0.5f, 1e-5);
  EXPECT_NEAR(marker->LocalScale().x, 0.01f, 1e-6) << "its size in the world stays";
  EXPECT_NEAR(marker->WorldPosition().x, 150, 1e-3);

  SceneNode* block = SceneManager::Get().CreateNode("block");
  block->SetParent(board, false);
  block->SetLocalPosition({1.66f, -0.83f});
  // The local position counts in board units: 100 + 1.66 * 100 = 266 and 50 - 0.83 * 100 = -33.
  EXPECT_NEAR(block->WorldPosition().x, 266, 1e-3);
  EXPECT_NEAR(block->WorldPosition().y, -33, 1e-3);
  EXPECT_EQ(board->FindChild("block"), block);
}

TEST_F(SceneGraphTest, RotatedParentTurnsItsChildrenCounterClockwise) {
  SceneNode* arrow = SceneManager::Get().CreateNode("arrow");
  arrow->SetLocalRotation(90);
  SceneNode* tip = SceneManager::Get().CreateNode("tip");
  tip->SetParent(arrow, false);
  tip->SetLocalPosition({1, 0});
  // A quarter turn counter-clockwise takes (1, 0) to (0, 1).
  EXPECT_NEAR(tip->WorldPosition().x, 0, 1e-5);
  EXPECT_NEAR(tip->WorldPosition().y, 1, 1e-5);
  EXPECT_NEAR(tip->WorldRotation(), 90, 1e-4);
}

}  // namespace

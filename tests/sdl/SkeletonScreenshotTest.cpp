/*
 * Renders the chest skeleton offscreen and compares single pixels of the captured frame with
 * expected colours. The fixture loads the skeleton's template, hosts an instance of it in a UI
 * graph and keeps a pointer to its animation behaviour. A test then calls ShotAt to pose the chest
 * and capture a frame, and ColourAt to find the pixel where a point of a bone landed. ColourAt
 * reads the current bone transforms, so a capture has to be examined before the next ShotAt
 * changes the pose.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/SceneManager.h"
#include "platform/Skeleton.h"
#include "platform/Templates.h"
#include "platform/UiGraph.h"
#include "platform/UiRoot.h"
#include "platform/sdl/SdlApp.h"

namespace {

using namespace Platform;

// The shipped chest skeleton drawn by the software renderer, posed at a moment of one animation.
class ChestScreenshotTest : public ::testing::Test {
 protected:
  ChestScreenshotTest()
      : app([] {
          SdlApp::Options options;
          options.offscreen = true;
          options.windowSize = Vec2{1080, 1920};
          options.dataDir = std::filesystem::temp_directory_path() / "zentavo-skeleton-screenshot-test";
          return options;
        }()) {
    prototype = Templates::LoadFile("Skeletons/ChestSkeleton.json");
    auto* graph = UiRoot::Get().Add(std::make_unique<UiGraph>());
    graph->SetPosition({140, 1000});
    graph->SetSize({800, 800});
    node = SceneManager::Get().Instantiate(*prototype);
    node->SetLocalScale({100, 100, 1});
    graph->SetHostedNode(node);
    chest = node->GetBehaviour<SkeletonAnimation>();
  }

  SdlApp::Capture ShotAt(const char* animation, float seconds) {
    chest->SetAnimation(animation, false);
    chest->Advance(0);
    chest->Advance(seconds);
    app.GetRuntime().RunFrame(0, {});
    return app.CaptureFrame();
  }

  // The colour of the screen at a point of a bone's space in the current pose.
  uint32_t ColourAt(const SdlApp::Capture& shot, const char* bone, Vec2 local) const {
    const auto& bones = chest->Data().bones;
    // A name that no bone has leaves the index at bones.size(); with one transform per bone, the
    // checked at() below then throws instead of reading a wrong one.
    size_t index = 0;
    while (index < bones.size() && bones[index].name != bone) ++index;
    // The transforms apply from right to left: bone to node, node to world, then world to design
    // units at 100 per unit with y flipped. World (5.4, -10) becomes (540, 1000). The result
    // indexes the capture directly, so one design unit has to be one captured pixel.
    const Vec2 design =
        (Affine2D::Scale(100, -100) * node->LocalToWorld() * chest->BoneTransforms().at(index)).Apply(local);
    return shot.At(static_cast<int>(design.x), static_cast<int>(design.y)) & 0xFFFFFF;
  }

  // Each colour byte may differ by up to 30: an expected red of 0xa0 (160) accepts 130 to 190.
  static bool Near(uint32_t pixel, uint32_t rgb) {
    for (int shift : {16, 8, 0}) {
      if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 30)
        return false;
    }
    return true;
  }

  SdlApp app;
  std::unique_ptr<SceneNode> prototype;
  SceneNode* node = nullptr;
  SkeletonAnimation* chest = nullptr;
};

TEST_F(ChestScreenshotTest, TheSlotsAreDrawnWhereTheirBonesAreAndTheStarChestWearsItsOwnPictures) {
  // Stops the test before ShotAt would call through a null pointer.
  ASSERT_NE(chest, nullptr);
  const SdlApp::Capture level = ShotAt("fall", 0.9f);
  EXPECT_PRED2(Near, ColourAt(level, "chest", {0.6f, 1.2f}), 0xa0622du) << "the wooden body";
  EXPECT_PRED2(Near, ColourAt(level, "lock", {0.3f, 0.3f}), 0xf7c548u) << "the golden lock";
  EXPECT_PRED2(Near, ColourAt(level, "chest", {0.6f, 3.0f}), 0xb97a3fu) << "the closed lid";

  const SdlApp::Capture star = ShotAt("StarChest_fall", 0.9f);
  EXPECT_PRED2(Near, ColourAt(star, "chest", {0.6f, 1.2f}), 0x6c5ce7u) << "the star chest's body";
}

TEST_F(ChestScreenshotTest, AnOpenedChestHasItsLidOutOfTheWay) {
  ASSERT_NE(chest, nullptr);
  const SdlApp::Capture open = ShotAt("open2", 1.6f);
  EXPECT_FALSE(Near(ColourAt(open, "chest", {0.6f, 3.0f}), 0xb97a3fu)) << "the lid has left its place";
  EXPECT_PRED2(Near, ColourAt(open, "lid", {0, 0.8f}), 0xb97a3fu) << "and is drawn where its bone went";
  EXPECT_PRED2(Near, ColourAt(open, "chest", {0.6f, 1.2f}), 0xa0622du) << "the body stays";
}

}  // namespace

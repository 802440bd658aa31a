#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameBoot.h"
#include "game/GameController.h"
#include "platform/DisplayChange.h"
#include "platform/Screen.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlFonts.h"
#include "shell/MainUI.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::GameController;
using Kestrune::Zentavo::MainUI;

constexpr Vec2 kOutput{540, 960};

// The largest share of the output that one frame of a looping animation draws again, the box
// around it and the parts it is drawn in.
struct LargestChange {
  float share = 0;
  Rect area;
  size_t parts = 0;
};

// The game drawn offscreen by the software renderer, which draws each frame only where its display
// list changed: a looping animation must change only the part that moves, however long it plays.
class ChangedAreaTest : public ::testing::Test {
 protected:
  // The game from its start, run for `frames` frames.
  void Start(int level, int frames) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dataDir_ = std::filesystem::temp_directory_path() /
               ("zentavo-changed-area-test-" + std::to_string(getpid()) + "-" + std::to_string(++starts_));
    std::filesystem::remove_all(dataDir_);
    SdlApp::Options options;
    options.offscreen = true;
    options.renderer = "software";
    options.windowSize = kOutput;
    options.dataDir = dataDir_;
    app_ = std::make_unique<SdlApp>(std::move(options));
    ASSERT_TRUE(app_->Ready());
    Kestrune::Zentavo::StartApp(level);
    Run(frames);
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      app_->GetRuntime().RunFrame(1.0 / 60, {});
      app_->Present();
    }
  }

  // Over `frames` frames, the largest area where a frame's list differs from the one before, in the
  // parts the renderer draws again.
  LargestChange Measure(int frames) {
    const Vec2 origin = Screen::FromDesign({0, 0});
    const float scale = Screen::ContentScale();
    const Affine2D toOutput = Affine2D::Translate(origin.x, origin.y) * Affine2D::Scale(scale, scale);
    LargestChange largest;
    DisplayList before = app_->GetRuntime().BuildDisplayList();
    for (int i = 0; i < frames; ++i) {
      app_->GetRuntime().RunFrame(1.0 / 60, {});
      DisplayList after = app_->GetRuntime().BuildDisplayList();
      const DisplayChange::Difference difference = DisplayChange::Compare(before, after, toOutput, fonts_);
      // Only what lies on the output is drawn.
      float share = 0;
      for (const Rect& part : difference.parts) {
        const float width = std::min(part.x + part.width, kOutput.x) - std::max(part.x, 0.0f);
        const float height = std::min(part.y + part.height, kOutput.y) - std::max(part.y, 0.0f);
        share += std::max(width, 0.0f) * std::max(height, 0.0f) / (kOutput.x * kOutput.y);
      }
      if (share > largest.share) largest = {share, difference.area, difference.parts.size()};
      app_->Present();
      before = std::move(after);
    }
    return largest;
  }

  SdlFonts fonts_;
  std::filesystem::path dataDir_;
  std::unique_ptr<SdlApp> app_;
  int starts_ = 0;
};

TEST_F(ChangedAreaTest, ALoopingAnimationChangesOnlyTheSmallPartThatMoves) {
  struct Case {
    const char* what;
    int level;
    // Frames from the start before `start`: the start-up (its loading scene waits a second) and the
    // level's opening take 300.
    int startFrame;
    std::function<void()> start;
    // Frames from `start` to the measure, until what it opened or closed has settled (the hint's
    // tip hides itself).
    int settleFrames;
    // Of the output; a chest's whole button pulses.
    float largestShare;
  };
  auto chestsCall = [](bool level, bool star) {
    MainUI& ui = *MainUI::Instance();
    ui.ShowMainPage(Kestrune::Zentavo::MainPageTab::Home);
    if (level) ui.totalLevelNum = ui.boxLevelNum;
    if (star) ui.boxStarNum = 1000;
    ui.SetBoxLevelStatus();
    ui.SetBoxStarStatus();
  };
  const Case cases[] = {
      // A fresh installation's first level strokes the hand over the goal block.
      {"the drag cue", 1, 300, [] {}, 300, 0.10f},
      {"the hint hand", 2, 300,
       [] {
         ASSERT_NE(GameController::Instance(), nullptr);
         GameController::Instance()->HintBlock();
       },
       300, 0.10f},
      {"the level chest calling to be opened", 2, 300, [&] { chestsCall(true, false); }, 300, 0.10f},
      {"the star chest calling to be opened", 2, 300, [&] { chestsCall(false, true); }, 300, 0.10f},
      // Two buttons' worth, not the page between them: one box around both is 16 % of it.
      {"both chests calling to be opened", 2, 300, [&] { chestsCall(true, true); }, 300, 0.15f},
      // The loading page's logo breathes through its second of waiting: all of it, a fifth of the page,
      // scales; the bar beneath fills.
      {"the loading logo", 2, 5, [] {}, 0, 0.25f},
  };
  for (const Case& c : cases) {
    Start(c.level, c.startFrame);
    c.start();
    Run(c.settleFrames);
    const LargestChange largest = Measure(c.settleFrames > 0 ? 180 : 40);
    EXPECT_GT(largest.share, 0.0f) << c.what << " does not move";
    EXPECT_LT(largest.share, c.largestShare)
        << c.what << " changes " << largest.parts << " parts within " << largest.area.width << "x"
        << largest.area.height << " at " << largest.area.x << "," << largest.area.y;
    TearDown();
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameBoot.h"
#include "platform/UiComponent.h"
#include "platform/UiTransition.h"
#include "platform/sdl/SdlApp.h"
#include "shell/MainUI.h"
#include "support/UiDriver.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::MainUI;

// The whole game drawn by the software renderer, which draws each frame only where it changed (over
// what the frames before left, or over a kept backdrop of the still layers beneath): once the
// screen stands still it must show what a full drawing shows. Offscreen, and in a window of the
// window system, whose surface SDL keeps apart from the renderer's textures.
class PartialDrawingTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    const bool windowed = GetParam();
    if (windowed && std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no window system";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A folder of this process's own: with a window system at hand, both cases may run at once.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("zentavo-partial-drawing-test-" + std::to_string(getpid()) + "-" + std::to_string(windowed));
    std::filesystem::remove_all(dataDir_);
    SdlApp::Options options;
    options.offscreen = !windowed;
    options.renderer = "software";
    options.windowSize = Vec2{540, 960};
    options.dataDir = dataDir_;
    app_ = std::make_unique<SdlApp>(std::move(options));
    ASSERT_TRUE(app_->Ready());
    Kestrune::Zentavo::StartApp(2);
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  // Frames as the loop runs them, each drawn where it changed, until the screen has stood still for
  // a while (or `frames` have run).
  void RunUntilStill(int frames = 900) {
    int still = 0;
    for (int i = 0; i < frames && still < 20; ++i) {
      app_->GetRuntime().RunFrame(1.0 / 60, {});
      still = app_->Present() ? 0 : still + 1;
    }
  }

  // What the output shows against a full drawing of the same frame: the pixels that differ, and
  // their box.
  std::string Difference() {
    const SdlApp::Capture shown = app_->ShownFrame();
    const SdlApp::Capture full = app_->CaptureFrame();
    if (shown.pixels.size() != full.pixels.size()) return "the captures differ in size";
    int count = 0, left = shown.width, top = shown.height, right = -1, bottom = -1;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        if ((shown.At(x, y) & 0xFFFFFF) == (full.At(x, y) & 0xFFFFFF)) continue;
        ++count;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ within x " + std::to_string(left) + ".." +
           std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom);
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<SdlApp> app_;
};

TEST_P(PartialDrawingTest, WhatStandsStillAfterAnimationsIsWhatAFullDrawingShows) {
  struct Step {
    const char* what;
    std::function<void()> make;
  };
  const Step steps[] = {
      {"the level after the start", [] {}},
      {"the game-over window with its stars", [] { MainUI::Instance()->ShowGameOver(3); }},
      {"the stars popping again",
       [] {
         const auto* title = dynamic_cast<const UiComponent*>(TestSupport::UiDriver::Find("title"));
         ASSERT_NE(title, nullptr);
         title->GetTransition("aniStar")->Play();
       }},
      {"the main page", [] { MainUI::Instance()->ShowMainPage(Kestrune::Zentavo::MainPageTab::Home); }},
      {"a window over the main page",
       [] { MainUI::Instance()->ShowTipsWin("Searching for a solution", true); }},
      {"the window closing", [] { MainUI::Instance()->ShowTipsWin("Searching for a solution", false); }},
  };
  for (const Step& step : steps) {
    step.make();
    RunUntilStill();
    EXPECT_EQ(Difference(), "") << step.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, PartialDrawingTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Window" : "Offscreen";
                         });

}  // namespace

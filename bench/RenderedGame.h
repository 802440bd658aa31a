#pragma once

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "platform/Screen.h"
#include "platform/UiTransition.h"
#include "platform/UiWindow.h"
#include "platform/sdl/SdlApp.h"
#include "shell/MainUI.h"
#include "support/UiDriver.h"

namespace BenchSupport {

constexpr double kFrame = 1.0 / 60;

// The screens the drawing benchmarks look at. Each has a still state and a moving one.
enum class Scene {
  // Level 2: the board standing still; moving, the goal block held and slid to and fro.
  GameScreen,
  // Level 1 of a fresh installation: the hand that shows the first move strokes over the goal block.
  DragCue,
  // The game-over window with three stars; moving, the stars pop again and again.
  GameOver,
  // A window over the main page; moving, it opens again and again.
  WindowOverMainPage,
};

// The game drawn by SDL's software renderer, in memory or in a real window, showing one of the scenes.
class RenderedGame {
 public:
  RenderedGame(Scene scene, Platform::Vec2 size, bool inWindow) : scene_(scene), dataDir_(TemporaryFolder()) {
    Platform::SdlApp::Options options;
    options.offscreen = !inWindow;
    options.windowSize = size;
    options.dataDir = dataDir_;
    app_ = std::make_unique<Platform::SdlApp>(std::move(options));
    if (!app_->Ready()) return;
    // The whole start-up (its loading scene waits a second), then the level over the main page.
    Kestrune::Zentavo::StartApp(scene == Scene::DragCue ? 1 : 2);
    Run(240);
    using Kestrune::Zentavo::MainUI;
    if (scene == Scene::GameOver) {
      MainUI::Instance()->ShowGameOver(3);
      const auto* title = dynamic_cast<const Platform::UiComponent*>(TestSupport::UiDriver::Find("title"));
      stars_ = title != nullptr ? title->GetTransition("aniStar") : nullptr;
    }
    if (scene == Scene::WindowOverMainPage) {
      MainUI::Instance()->ShowMainPage(Kestrune::Zentavo::MainPageTab::Home);
      MainUI::Instance()->ShowTipsWin("Searching for a solution", true);
    }
    // Until every opening animation and star has settled.
    Run(300);
  }
  ~RenderedGame() {
    app_.reset();
    std::filesystem::remove_all(dataDir_);
  }
  RenderedGame(const RenderedGame&) = delete;
  RenderedGame& operator=(const RenderedGame&) = delete;

  bool Ready() const { return app_->Ready(); }
  // Why the scene cannot be measured, or empty when it can.
  std::string Fault() const {
    if (!app_->Ready()) return "no renderer (a window needs a display: run under xvfb-run)";
    if (scene_ == Scene::GameOver && stars_ == nullptr) return "the game-over window's stars were not found";
    return {};
  }
  // One frame of the loop; with `animate`, the scene's own movement goes on. True when it was drawn.
  bool Frame(bool animate) {
    std::vector<Platform::PointerEvent> events;
    if (animate) Animate(events);
    app_->GetRuntime().RunFrame(kFrame, events);
    return app_->Present();
  }
  // Seconds until a frame has work to do again (0: the next one), as the game loop asks before sleeping.
  double SecondsUntilWork() const { return app_->GetRuntime().SecondsUntilWork(); }
  // The time of a sleep passes at once, as after the game loop's sleep.
  void SkipIdleTime(double seconds) { app_->GetRuntime().SkipIdleTime(seconds); }

 private:
  static std::filesystem::path TemporaryFolder() {
    static int count = 0;
    return std::filesystem::temp_directory_path() /
           ("zentavo-render-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame(false);
  }

  void Animate(std::vector<Platform::PointerEvent>& events) {
    ++step_;
    if (scene_ == Scene::GameScreen) {
      // The goal block (row 2, columns 0 and 1) held and slid to and fro along its row.
      const Platform::Vec2 design{210 + 60 * std::sin(static_cast<float>(step_) * 0.1f), 985};
      events.push_back({step_ == 1 ? Platform::PointerEvent::Kind::Down : Platform::PointerEvent::Kind::Move,
                        Platform::Screen::FromDesign(design)});
    } else if (scene_ == Scene::GameOver && stars_ != nullptr && !stars_->Playing()) {
      // The three stars pop again, each with its burst of sparkles.
      stars_->Play();
    } else if (scene_ == Scene::WindowOverMainPage && step_ % 30 == 1) {
      // The window opens again.
      Kestrune::Zentavo::MainUI::Instance()->ShowTipsWin("Searching for a solution", step_ % 60 == 1);
    }
  }

  Scene scene_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Platform::SdlApp> app_;
  Platform::UiTransition* stars_ = nullptr;
  int step_ = 0;
};

}  // namespace BenchSupport

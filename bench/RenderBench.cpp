#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "platform/Screen.h"
#include "platform/UiTransition.h"
#include "platform/UiWindow.h"
#include "platform/sdl/SdlApp.h"
#include "shell/MainUI.h"
#include "support/UiDriver.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::MainUI;

constexpr double kFrame = 1.0 / 60;

enum class Scene { GameScreen, GameOver, WindowOverMainPage };

// The game at level 2 in memory, drawn by the software renderer, showing one of the scenes.
class RenderedGame {
 public:
  RenderedGame(Scene scene, Vec2 size) : scene_(scene), dataDir_(TemporaryFolder()) {
    SdlApp::Options options;
    options.offscreen = true;
    options.windowSize = size;
    options.dataDir = dataDir_;
    app_ = std::make_unique<SdlApp>(std::move(options));
    // The whole start-up (its loading scene waits a second), then level 2 over the main page.
    Kestrune::Zentavo::StartApp(2);
    Run(240);
    if (scene == Scene::GameOver) {
      MainUI::Instance()->ShowGameOver(3);
      const auto* title = dynamic_cast<const UiComponent*>(TestSupport::UiDriver::Find("title"));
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

  bool Ready() const { return app_->Ready(); }
  // One frame of the loop; with `animate`, the scene's animation moves. True when it was drawn.
  bool Frame(bool animate) {
    std::vector<PointerEvent> events;
    if (animate) Animate(events);
    app_->GetRuntime().RunFrame(kFrame, events);
    return app_->Present();
  }

 private:
  static std::filesystem::path TemporaryFolder() {
    static int count = 0;
    return std::filesystem::temp_directory_path() / ("zentavo-render-bench-" + std::to_string(++count));
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame(false);
  }

  void Animate(std::vector<PointerEvent>& events) {
    ++step_;
    if (scene_ == Scene::GameScreen) {
      // The goal block (row 2, columns 0 and 1) held and slid to and fro along its row.
      const Vec2 design{210 + 60 * std::sin(static_cast<float>(step_) * 0.1f), 985};
      events.push_back(
          {step_ == 1 ? PointerEvent::Kind::Down : PointerEvent::Kind::Move, Screen::FromDesign(design)});
    } else if (scene_ == Scene::GameOver && stars_ != nullptr && !stars_->Playing()) {
      // The three stars pop again, each with its burst of sparkles.
      stars_->Play();
    } else if (scene_ == Scene::WindowOverMainPage && step_ % 30 == 1) {
      // The window opens again.
      MainUI::Instance()->ShowTipsWin("Searching for a solution", step_ % 60 == 1);
    }
  }

  Scene scene_;
  std::filesystem::path dataDir_;
  std::unique_ptr<SdlApp> app_;
  UiTransition* stars_ = nullptr;
  int step_ = 0;
};

// Milliseconds of one frame: the game's frame, its display list and, when it differs from the one
// shown, the drawing. A still frame should cost no drawing at all.
void BM_Frame(benchmark::State& state, Scene scene, bool animate) {
  const Vec2 size{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
  RenderedGame game(scene, size);
  if (!game.Ready()) {
    state.SkipWithError("no renderer");
    return;
  }
  int64_t drawn = 0;
  for (auto _ : state) drawn += game.Frame(animate);
  state.counters["drawn"] =
      benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

const bool registered = [] {
  struct Case {
    const char* name;
    Scene scene;
    bool animate;
  };
  for (const Case& c :
       {Case{"GameScreen/Still", Scene::GameScreen, false},
        Case{"GameScreen/BlockGliding", Scene::GameScreen, true},
        Case{"GameOver/Still", Scene::GameOver, false}, Case{"GameOver/StarsPopping", Scene::GameOver, true},
        Case{"WindowOverMainPage/Still", Scene::WindowOverMainPage, false},
        Case{"WindowOverMainPage/Opening", Scene::WindowOverMainPage, true}}) {
    benchmark::RegisterBenchmark((std::string("BM_Frame/") + c.name).c_str(), BM_Frame, c.scene, c.animate)
        ->Args({1080, 1920})
        ->Args({540, 960})
        ->ArgNames({"w", "h"})
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

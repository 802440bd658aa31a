#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/GameBoot.h"
#include "game/GameController.h"
#include "platform/sdl/SdlApp.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

// From the desktop program's start (SDL, window, services) to the first frame that shows a board that
// takes touches: the whole start-up, with the loading scene's one second, on a fresh installation.
// Needs a display (run it under xvfb-run).
void BM_StartToTouchableScreen(benchmark::State& state) {
  for (auto _ : state) {
    std::string pattern = (fs::temp_directory_path() / "zentavo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      state.SkipWithError("no temporary folder");
      return;
    }
    const auto begin = std::chrono::steady_clock::now();
    std::chrono::duration<double> touchable{0};
    SdlApp::Options options;
    options.dataDir = pattern;
    // Enough frames at 60 a second for the start-up; the run goes on a little past the board.
    options.frames = 150;
    options.scriptedInput = [&](std::vector<PointerEvent>&) {
      const auto* board = Kestrune::Zentavo::GameController::Instance();
      if (touchable.count() > 0 || board == nullptr || board->DicBlock.empty()) return;
      touchable = std::chrono::steady_clock::now() - begin;
    };
    {
      SdlApp app(std::move(options));
      if (!app.Ready()) {
        state.SkipWithError("no display");
        return;
      }
      Kestrune::Zentavo::StartApp(0);
      app.Run();
    }
    fs::remove_all(pattern);
    if (touchable.count() == 0) {
      state.SkipWithError("the board was never shown");
      return;
    }
    state.SetIterationTime(touchable.count());
  }
}
BENCHMARK(BM_StartToTouchableScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

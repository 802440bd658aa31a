#include <benchmark/benchmark.h>

#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameBoot.h"
#include "platform/UiLookup.h"
#include "platform/sdl/SdlApp.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

// A benchmark that cannot reach its state says so and fails the run, so that no figure stands for it.
[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
  std::exit(1);
}

// The main page's play button is shown and takes touches.
bool MainPageTouchable() {
  const UiObject* play = UiLookup::Find("btnPlay");
  return play != nullptr && play->VisibleInHierarchy() && play->TouchableInHierarchy();
}

// From the desktop program's start (SDL, window, renderer, services) to the first presented frame of a
// main page that takes touches: the whole start-up, with the loading scene's one second, on a fresh
// installation. Needs a display (run it under xvfb-run).
void BM_StartToTouchableMainPage(benchmark::State& state) {
  for (auto _ : state) {
    std::string pattern = (fs::temp_directory_path() / "zentavo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("no temporary folder");
    const auto begin = std::chrono::steady_clock::now();
    std::chrono::duration<double> touchable{0};
    SdlApp::Options options;
    options.dataDir = pattern;
    // At 60 frames a second, five seconds at most; the run ends at the first touchable frame.
    options.frames = 300;
    // Called before each frame: the frame before it was presented.
    options.scriptedInput = [&](std::vector<PointerEvent>&) {
      if (touchable.count() > 0 || !MainPageTouchable()) return;
      touchable = std::chrono::steady_clock::now() - begin;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    };
    {
      SdlApp app(std::move(options));
      if (!app.Ready()) Fail("no window (a display is needed: run under xvfb-run)");
      Kestrune::Zentavo::StartApp(0);
      app.Run();
    }
    fs::remove_all(pattern);
    if (touchable.count() == 0) Fail("the main page never took touches within 300 frames");
    state.SetIterationTime(touchable.count());
  }
}
BENCHMARK(BM_StartToTouchableMainPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

#include <benchmark/benchmark.h>

#include <string>

#include "RenderedGame.h"

namespace {

using BenchSupport::RenderedGame;
using BenchSupport::Scene;
using Platform::Vec2;

// Milliseconds of one frame: the game's frame, its display list and, when it differs from the one
// shown, the drawing. A still frame should cost no drawing at all.
void BM_Frame(benchmark::State& state, Scene scene, bool animate) {
  const Vec2 size{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
  RenderedGame game(scene, size, false);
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

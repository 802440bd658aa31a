/*
 * Loads one prototype and hosts twelve instances of it in UI graphs before timing starts. Each
 * timed iteration then advances the effects and rebuilds the display list from the UI root that
 * holds those graphs.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/DisplayList.h"
#include "platform/Particles.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/UiGraph.h"
#include "platform/UiRoot.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;

// A dozen star bursts playing at once in UI graphs: one frame of simulation and of drawing.
void BM_TwelveEffectsOneFrame(benchmark::State& state) {
  HeadlessApp app;
  auto prototype = Templates::LoadFile("Particles/WinStarParticle.json");
  std::vector<ParticleEffect*> effects;
  for (int i = 0; i < 12; ++i) {
    auto* graph = UiRoot::Get().Add(std::make_unique<UiGraph>());
    // Left edges run from 0 to 880 in steps of 80, so the 200-wide graphs overlap their neighbours
    // by 120.
    graph->SetPosition({80.0f * i, 600});
    graph->SetSize({200, 200});
    SceneNode* node = SceneManager::Get().Instantiate(*prototype);
    graph->SetHostedNode(node);
    effects.push_back(node->GetBehaviour<ParticleEffect>());
  }
  size_t particles = 0;
  for (auto _ : state) {
    for (ParticleEffect* effect : effects) {
      // Keeps every effect busy: a finished one starts again.
      if (!effect->IsPlaying()) effect->Play();
      // A fixed step keeps the simulated time per iteration independent of how fast the machine
      // runs.
      effect->Simulate(1.0f / 60);
      particles += effect->Particles().size();
    }
    DisplayList list = UiRoot::Get().BuildDisplayList();
    benchmark::DoNotOptimize(list.items.data());
  }
  // The sum over all frames is divided by the iterations: 6000 particles in 100 frames report 60,
  // the mean for the twelve effects together.
  state.counters["particles"] =
      benchmark::Counter(static_cast<double>(particles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TwelveEffectsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

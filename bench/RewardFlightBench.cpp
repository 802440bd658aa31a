#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "economy/Economy.h"
#include "economy/RewardFlight.h"
#include "platform/DisplayList.h"
#include "platform/Runtime.h"
#include "shell/MainUI.h"
#include "shell/ParticleEffects.h"
#include "support/GameDriver.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::MainUI;

constexpr int kCoins = 200;
// Long enough for the fifteen coins to burst, drop and land, and for the stars to reach the chest.
constexpr int kFramesPerFlight = 180;
constexpr int kFramesPerBurst = 30;

// Fifteen coins and three stars with their trails in flight, with every particle effect of the main page
// playing: one frame of the headless game (sequences, transitions, particles, UI) and its display list.
void BM_RewardFlightFrame(benchmark::State& state) {
  TestSupport::GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  const auto startFlight = [&ui] {
    ui.totalCoinNum += kCoins;
    ui.deltaStarNum = 3;
    ui.StartSequence(ui.economy->rewardFlight->GenerateCoins(kCoins, ui.totalCoinNum - kCoins));
    ui.StartSequence(ui.economy->rewardFlight->StartRewardStarAnim());
  };
  const auto playEffects = [&ui] {
    for (const auto& wrapper : ui.particles->Kept()) ui.PlayParticle(wrapper);
  };
  int frame = 0;
  std::vector<double> frameMicros;
  frameMicros.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    if (frame % kFramesPerFlight == 0) startFlight();
    if (frame % kFramesPerBurst == 0) playEffects();
    ++frame;
    const auto begin = std::chrono::steady_clock::now();
    game.App().Step();
    DisplayList list = game.App().GetRuntime().BuildDisplayList();
    benchmark::DoNotOptimize(list.items.data());
    frameMicros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
  }
  state.counters["effects"] = static_cast<double>(ui.particles->Kept().size());
  // The slow frames matter for a steady 60 a second, not only the mean.
  std::sort(frameMicros.begin(), frameMicros.end());
  state.counters["p99_frame_us"] = frameMicros[frameMicros.size() * 99 / 100];
  state.counters["worst_frame_us"] = frameMicros.back();
}
BENCHMARK(BM_RewardFlightFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

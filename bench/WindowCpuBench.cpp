// What a player's machine pays for each screen in a real window: the frames run at 60 a second in
// real time, each drawn and presented into the window as the game loop does, and the process's CPU
// time is measured over a few seconds of each screen. Needs a display (run it under xvfb-run); pin it
// with taskset to compare builds.
//
//   window_cpu_bench [--size WxH] [--seconds S] [--screen NAME]...

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "RenderedGame.h"

namespace {

using BenchSupport::RenderedGame;
using BenchSupport::Scene;

struct Screen {
  const char* name;
  Scene scene;
  bool animate;
  // Whether the screen must draw frames while it is measured (a moving one) or almost none (a still one).
  bool moves;
};

constexpr Screen kScreens[] = {
    {"still", Scene::GameScreen, false, false},     {"drag-cue", Scene::DragCue, false, true},
    {"dragging", Scene::GameScreen, true, true},    {"window-opening", Scene::WindowOverMainPage, true, true},
    {"stars-popping", Scene::GameOver, true, true},
};

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the screen for `seconds` of real time; false (with the reason printed) when it cannot be measured.
bool Measure(const Screen& screen, Platform::Vec2 size, double seconds) {
  RenderedGame game(screen.scene, size, true);
  if (const std::string fault = game.Fault(); !fault.empty()) {
    std::fprintf(stderr, "%s: %s\n", screen.name, fault.c_str());
    return false;
  }
  using Clock = std::chrono::steady_clock;
  const auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(BenchSupport::kFrame));
  const auto begin = Clock::now();
  const double cpuBegin = ProcessCpuSeconds();
  const auto end =
      begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  int frames = 0, drawn = 0;
  // The game loop's pacing: a frame every 1/60 s, and when a frame drew nothing, a sleep until the
  // next one with work (at most a quarter of a second).
  for (auto next = begin; next < end; ++frames) {
    const bool changed = game.Frame(screen.animate);
    drawn += changed;
    const double idle = changed || screen.animate ? 0 : game.SecondsUntilWork();
    if (idle > 0) {
      const double slept = std::min(idle, 0.25);
      std::this_thread::sleep_for(std::chrono::duration<double>(slept));
      game.SkipIdleTime(slept - BenchSupport::kFrame);
      next = Clock::now();
    } else {
      next += frame;
      std::this_thread::sleep_until(next);
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  const double cpu = ProcessCpuSeconds() - cpuBegin;
  std::printf("%-15s cpu %6.2f %% of a core   drawn %5.1f frames/s   %6.2f ms CPU a drawn frame\n",
              screen.name, 100 * cpu / wall, drawn / wall, drawn > 0 ? 1000 * cpu / drawn : 0.0);
  std::fflush(stdout);
  if (screen.moves && drawn < frames / 4) {
    std::fprintf(stderr, "%s: only %d of %d frames were drawn; the screen does not move\n", screen.name,
                 drawn, frames);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Platform::Vec2 size{540, 960};
  double seconds = 4;
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    int w = 0, h = 0;
    if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2) {
      size = {static_cast<float>(w), static_cast<float>(h)};
      ++i;
    } else if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (arg == "--screen" && i + 1 < argc) {
      wanted.emplace_back(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--size WxH] [--seconds S] [--screen NAME]...\n", argv[0]);
      return 2;
    }
  }
  bool ok = true;
  for (const Screen& screen : kScreens) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), screen.name) == wanted.end()) continue;
    ok = Measure(screen, size, seconds) && ok;
  }
  return ok ? 0 : 1;
}

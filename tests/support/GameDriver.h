#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "board/DoubleIndex.h"
#include "board/SolveMove.h"
#include "game/GameController.h"
#include "platform/headless/HeadlessApp.h"
#include "support/UiDriver.h"

namespace TestSupport {

// Seconds in a day, for tests that move the device clock by days.
inline constexpr int kDay = 86400;

// Lays out a returning player with `open` levels open, each won with `stars` stars except the newest:
// a `beforeStart` step of GameDriver.
std::function<void()> ReturningPlayer(int open, int stars);

// The whole game on the headless backend, opened at a level of the test catalogue, with the means to
// drag blocks by cells and tap the screen's buttons the way a player would.
class GameDriver {
 public:
  // Frames enough for the whole start-up to reach a level.
  static constexpr int kStartUpFrames = 300;

  // Starts the app through the whole start-up, on level `level` or, with 0, on the main page;
  // `catalogueFolder` holds Texts/Map.json (the test catalogue by default). `beforeStart` runs on the
  // fresh backend first, to lay out stored data. `dataDir` (empty: a fresh one) lets several runs share
  // one installation's data.
  explicit GameDriver(int level, std::string catalogueFolder = TEST_CATALOGUE,
                      const std::function<void()>& beforeStart = {}, std::filesystem::path dataDir = {});
  // The same on a run made with `options` (the test catalogue added to its asset folders); each frame
  // that RunUntil runs also lets `frameDelay` of real time pass, so that a real server can answer
  // within the requests' time-out on the frame clock.
  GameDriver(int level, Platform::HeadlessApp::Options options, std::chrono::milliseconds frameDelay,
             const std::function<void()>& beforeStart = {});

  Platform::HeadlessApp& App() { return *app_; }
  UiDriver& Ui() { return ui_; }
  Kestrune::Zentavo::GameController& Board() const;
  // The record of the block anchored at `cell`, or null.
  std::shared_ptr<BlockInfo> BlockAt(DoubleIndex cell) const;
  // Where a cell's centre is on the screen.
  Platform::Vec2 CellOnScreen(DoubleIndex cell) const;

  // Presses on `cell`, drags by `cells` (x: columns to the right, y: rows down) in `steps` frames and
  // releases; `settle` frames follow so that the block can glide into place.
  void Drag(DoubleIndex cell, Platform::Vec2 cells, int steps = 8, int settle = 30);
  void Press(DoubleIndex cell);
  void MoveBy(DoubleIndex cell, Platform::Vec2 cells, int steps);
  void Release();
  // From the main page: starts the newest level with the play button, wins it with a shortest solution
  // and waits for the game-over window; whether the level opened.
  bool WinNewestLevel();
  // Runs frames until `condition` holds, at most `maxFrames`; whether it holds.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);
  // Presses on `cell` and drags by `cells` over `frames` frames, releasing in the frame of the last
  // move; with 0 frames the press, the move and the release all come in one frame.
  void Flick(DoubleIndex cell, Platform::Vec2 cells, int frames);
  // Makes one move the way a player would: drags the block at its start by whole cells to its end.
  void Play(const SolveMove& move, int settle = 30);
  // The moves of a shortest solution of the position on the board.
  std::vector<SolveMove> Solve() const;
  // The names of the sound clips played since the start, in order.
  std::vector<std::string> Clips() const;

 private:
  std::unique_ptr<Platform::HeadlessApp> app_;
  UiDriver ui_;
  Platform::Vec2 pointer_;
  std::chrono::milliseconds frameDelay_{0};
};

}  // namespace TestSupport

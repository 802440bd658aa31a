/*
 * Boots the whole game on the headless backend and plays it with simulated pointer input.
 * Construction sets up the services and the stored data, starts the app and steps frames until the
 * main page or a filled board is there. The gestures turn board cells into screen points and
 * advance the app frame by frame, since the game reacts to input as frames run. They share one
 * remembered pointer position, so a release lifts the finger where the last press or move left it.
 * Whole moves and level wins are built from these gestures and from the solver's answer for the
 * current board.
 */
#include "support/GameDriver.h"

#include <stdexcept>
#include <thread>

#include "app/GameBoot.h"
#include "app/ServiceSettings.h"
#include "board/PuzzleSolver.h"
#include "data/PlayerDataKey.h"
#include "platform/DataFolder.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Preferences.h"
#include "platform/Screen.h"
#include "platform/core/HouseAdNetwork.h"
#include "platform/core/RecordingAudio.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"

namespace TestSupport {

using namespace Platform;
using Kestrune::Zentavo::GameController;

namespace {

HeadlessApp::Options Options(const std::string& catalogue, std::filesystem::path dataDir) {
  HeadlessApp::Options options;
  options.extraAssetRoots = {catalogue};
  options.dataDir = std::move(dataDir);
  return options;
}

// The test catalogue goes in when the options name no asset root of their own; a list that already
// has entries is kept as it is.
HeadlessApp::Options WithCatalogue(HeadlessApp::Options options) {
  if (options.extraAssetRoots.empty()) options.extraAssetRoots = {TEST_CATALOGUE};
  return options;
}

}  // namespace

// Nothing is written until the returned function is called, which GameDriver does once the backend
// exists and before the app starts.
std::function<void()> ReturningPlayer(int open, int stars) {
  return [open, stars] {
    Json records = Json::array();
    // The last record gets 0 stars because it is the newest level, open but not yet won: with 3
    // open and 2 stars the records hold 2, 2 and 0.
    for (int i = 0; i < open; ++i)
      records.push_back(Json::array({i, i + 1 < open ? stars : 0, 0, 0, 1602761149}));
    DataFolder& folder = DataFolder::Get();
    folder.Write(folder.Path() + "PlayerLocalData.json", Json{{"stagesInfo", records}}.dump());
    using Kestrune::Zentavo::PlayerDataKey;
    Preferences::Get().SetInt(PlayerDataKey::totalLevelNum, open);
    Preferences::Get().SetString(PlayerDataKey::playerName, "Tester");
    // Started earlier today and took the day's reward, so that no daily window stands over the page.
    const std::string today = DateTime::NowLocal().DatePart().ToText();
    Preferences::Get().SetString(PlayerDataKey::loginDateTime, today);
    Preferences::Get().SetString(PlayerDataKey::dailyDateTime, today);
    Preferences::Get().SetInt(PlayerDataKey::isDailyReward, 1);
  };
}

GameDriver::GameDriver(int level, std::string catalogueFolder, const std::function<void()>& beforeStart,
                       std::filesystem::path dataDir)
    : GameDriver(level, Options(catalogueFolder, std::move(dataDir)), std::chrono::milliseconds(0),
                 beforeStart) {}

// The driver ui_ is built from *app_, so app_ has to stay declared before it in the class.
GameDriver::GameDriver(int level, HeadlessApp::Options options, std::chrono::milliseconds frameDelay,
                       const std::function<void()>& beforeStart)
    : app_(std::make_unique<HeadlessApp>(WithCatalogue(std::move(options)))),
      ui_(*app_),
      frameDelay_(frameDelay) {
  // This comes before the fill rate is changed, so that the copy taken below keeps the other ad
  // settings.
  Kestrune::Zentavo::ApplyServiceSettings(app_->HouseAds(), app_->Analytics());
  // A test has no ad to show unless it makes the loads fill.
  HouseAdSettings noFill = app_->HouseAds().Settings();
  noFill.fillRate = 0;
  app_->HouseAds().Configure(noFill);
  // At this point the backend is up and ads are set to no fill, but the app has not started: the
  // step can turn fills on again, and the start-up finds the data it stored.
  if (beforeStart) beforeStart();
  Kestrune::Zentavo::StartApp(level);
  // The whole start-up runs first (its loading scene waits one second), then the main page is built and
  // the game scene opens over it.
  const bool ready = RunUntil(
      [level] {
        if (level == 0) {
          const auto* mainUI = Kestrune::Zentavo::MainUI::Instance();
          return mainUI != nullptr && mainUI->page->mainPage != nullptr;
        }
        // The controller can exist before its blocks do, so a filled DicBlock is what counts as a
        // built board.
        return GameController::Instance() != nullptr && !GameController::Instance()->DicBlock.empty();
      },
      kStartUpFrames);
  if (!ready) {
    // Throwing keeps a half-started game out of the tests, as Board() dereferences the controller
    // without a check.
    throw std::runtime_error(level == 0 ? "the main page was not built"
                                        : "the board of level " + std::to_string(level) + " was not built");
  }
}

bool GameDriver::WinNewestLevel() {
  ui_.Tap("btnPlay");
  const bool opened = RunUntil(
      [] { return GameController::Instance() != nullptr && !GameController::Instance()->DicBlock.empty(); },
      120);
  if (!opened) return false;
  // Solve() is evaluated once, on the starting position, and its moves are then played in order
  // while the board changes under them.
  for (const SolveMove& move : Solve()) Play(move, 10);
  // The window opens a second after the win; its stars take another second and a half.
  app_->RunSeconds(3);
  // True says that the level opened and the moves were played; the win itself is not checked here.
  return true;
}

// The condition is tested before each frame, so one that already holds costs no frame.
bool GameDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    app_->Step();
    if (frameDelay_.count() > 0) std::this_thread::sleep_for(frameDelay_);
  }
  // The last step may have made the condition true, after the loop's own final test.
  return condition();
}

// Valid only while a level is open: the instance is null on the main page before a level has
// started.
GameController& GameDriver::Board() const {
  return *GameController::Instance();
}

std::shared_ptr<BlockInfo> GameDriver::BlockAt(DoubleIndex cell) const {
  const auto it = Board().DicBlock.find(cell);
  return it == Board().DicBlock.end() ? nullptr : it->second;
}

// Goes from cell to board position, to world and then to screen, afresh on each call, so the
// result follows the current board node and camera.
Vec2 GameDriver::CellOnScreen(DoubleIndex cell) const {
  const GameController& board = Board();
  return Camera::Main().WorldToScreenPoint(board.Node().TransformPoint(board.GetPosByIndex(cell)));
}

void GameDriver::Press(DoubleIndex cell) {
  pointer_ = CellOnScreen(cell);
  app_->PointerDown(pointer_);
  app_->Step();
}

// Points are measured from the centre of `cell`, not from the current pointer, so `cell` should be
// the one that was pressed.
void GameDriver::MoveBy(DoubleIndex cell, Vec2 cells, int steps) {
  const Vec2 from = CellOnScreen(cell);
  // One cell's spacing in screen pixels. At a content scale of 1, dragging 2 cells in 8 steps
  // covers 332 pixels, 41.5 a frame.
  const float pitch = 166 * Screen::ContentScale();
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    pointer_ = from + Vec2{cells.x * pitch * t, cells.y * pitch * t};
    app_->PointerMove(pointer_);
    app_->Step();
  }
}

void GameDriver::Release() {
  app_->PointerUp(pointer_);
  app_->Step();
}

void GameDriver::Flick(DoubleIndex cell, Vec2 cells, int frames) {
  pointer_ = CellOnScreen(cell);
  app_->PointerDown(pointer_);
  if (frames > 0) {
    app_->Step();
    // The last share of the way is left for the release frame. With 4 frames, three moves reach
    // 1/4, 2/4 and 3/4 of the distance, and the jump to the full distance shares its frame with
    // the release.
    MoveBy(cell, cells * (static_cast<float>(frames - 1) / static_cast<float>(frames)), frames - 1);
  }
  pointer_ = CellOnScreen(cell) + cells * (166 * Screen::ContentScale());
  app_->PointerMove(pointer_);
  app_->PointerUp(pointer_);
  app_->Step();
}

void GameDriver::Drag(DoubleIndex cell, Vec2 cells, int steps, int settle) {
  Press(cell);
  MoveBy(cell, cells, steps);
  Release();
  app_->Step(settle);
}

void GameDriver::Play(const SolveMove& move, int settle) {
  const DoubleIndex d = move.EndIndex - move.StartIndex;
  // X is the row and Y the column, while the drag takes columns first, hence the swap: a move from
  // 2,1 to 2,3 gives d = 0,2 and a drag of 2 to the right.
  Drag(move.StartIndex, {static_cast<float>(d.Y), static_cast<float>(d.X)}, 6, settle);
}

std::vector<SolveMove> GameDriver::Solve() const {
  PuzzleSolver solver(Board().GetMapByDicBlock());
  solver.Run();
  return solver.Solution();
}

std::vector<std::string> GameDriver::Clips() const {
  return app_->Audio().PlayedClips();
}

}  // namespace TestSupport

// The memory a player's session takes in a real window: from the start to the main page, three
// levels won and their game-over windows, and a window of each kind over the main page. Prints the
// resident size after each step, the peak, and what the drawing caches hold. Needs a display (run it
// under xvfb-run); fails when a step does not come.
//
//   memory_bench [--size WxH] [--mappings]
//
// --mappings also prints, at the end, the resident size of each mapped file and of the anonymous
// memory, largest first: where the rest of the resident size lies.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "board/PuzzleSolver.h"
#include "game/GameController.h"
#include "platform/Screen.h"
#include "platform/UiLookup.h"
#include "platform/UiWindow.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlRenderer.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/MyWindow.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace {

using namespace Platform;
using Kestrune::Zentavo::GameController;
using Kestrune::Zentavo::MainUI;

constexpr double kFrame = 1.0 / 60;
constexpr double kMegabyte = 1024.0 * 1024.0;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "memory_bench: %s\n", why.c_str());
  std::exit(1);
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / kMegabyte;
}

double PeakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The game in a window, driven frame by frame as a player would drive it.
class Session {
 public:
  Session(Vec2 size, std::filesystem::path dataDir) {
    SdlApp::Options options;
    options.windowSize = size;
    options.dataDir = std::move(dataDir);
    app_ = std::make_unique<SdlApp>(std::move(options));
    if (!app_->Ready()) Fail("no window (a display is needed: run under xvfb-run)");
    Kestrune::Zentavo::StartApp(0);
  }

  const SdlApp& App() const { return *app_; }

  void Frame(std::vector<PointerEvent> events = {}) {
    app_->GetRuntime().RunFrame(kFrame, events);
    app_->Present();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until `condition` holds, at most `frames`; fails the run with `what` otherwise.
  void Until(const std::function<bool()>& condition, int frames, const std::string& what) {
    for (int i = 0; i < frames && !condition(); ++i) Frame();
    if (condition()) return;
    const std::filesystem::path shown =
        std::filesystem::temp_directory_path() / "zentavo-memory-bench-failed.png";
    app_->SaveScreenshot(shown);
    Fail(what + " did not come within " + std::to_string(frames) + " frames; the screen is in " +
         shown.string());
  }
  void Tap(std::string_view name) {
    const UiObject* object = UiLookup::Find(name);
    if (object == nullptr) Fail(std::string(name) + " is not shown");
    const Vec2 at = UiLookup::CentreOnScreen(*object);
    Frame({{PointerEvent::Kind::Down, at}});
    Frame({{PointerEvent::Kind::Up, at}});
  }
  // Plays the board's shortest solution with drags of six frames a move.
  void Solve() {
    const GameController& board = *GameController::Instance();
    PuzzleSolver solver(board.GetMapByDicBlock());
    solver.Run();
    if (solver.Solution().empty()) Fail("the level has no solution");
    for (const SolveMove& move : solver.Solution()) {
      const Vec2 from = CellOnScreen(move.StartIndex);
      const Vec2 to = CellOnScreen(move.EndIndex);
      Frame({{PointerEvent::Kind::Down, from}});
      for (int i = 1; i <= 6; ++i) Frame({{PointerEvent::Kind::Move, from + (to - from) * (i / 6.0f)}});
      Frame({{PointerEvent::Kind::Up, to}});
      Frames(10);
    }
  }

 private:
  static Vec2 CellOnScreen(DoubleIndex cell) {
    const GameController& board = *GameController::Instance();
    return Camera::Main().WorldToScreenPoint(board.Node().TransformPoint(board.GetPosByIndex(cell)));
  }

  std::unique_ptr<SdlApp> app_;
};

bool Shown(std::string_view name) {
  const UiObject* object = UiLookup::Find(name);
  return object != nullptr && object->VisibleInHierarchy() && object->TouchableInHierarchy();
}

bool BoardShown() {
  return GameController::Instance() != nullptr && !GameController::Instance()->DicBlock.empty();
}

void Report(const Session& session, const std::string& step) {
  const SdlRenderer::CacheSizes caches = session.App().Drawing().Caches();
  std::printf(
      "%-28s resident %6.1f MB  (caches: shapes %5.1f MB, pictures %5.1f MB, texts %5.1f MB, %zu faces)\n",
      step.c_str(), ResidentMegabytes(), static_cast<double>(caches.shapePixels) * 4 / kMegabyte,
      static_cast<double>(caches.picturePixels) * 4 / kMegabyte,
      static_cast<double>(caches.textPixels) * 4 / kMegabyte, caches.fontFaces);
  std::fflush(stdout);
}

// The resident size of each mapping's file (or "[anonymous]", "[heap]"), summed over its mappings.
void ReportMappings() {
  std::ifstream smaps("/proc/self/smaps");
  std::map<std::string, long> kilobytes;
  std::string line, mapping;
  while (std::getline(smaps, line)) {
    if (line.rfind("Rss:", 0) == 0) {
      kilobytes[mapping] += std::atol(line.c_str() + 4);
    } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
               line.find(' ') < line.find(':')) {
      // "start-end perms offset dev inode   path"
      std::istringstream fields(line);
      std::string range, perms, offset, device, inode, path;
      fields >> range >> perms >> offset >> device >> inode >> path;
      mapping = path.empty() ? "[anonymous]" : path;
    }
  }
  std::vector<std::pair<long, std::string>> largest;
  for (const auto& [name, size] : kilobytes) largest.emplace_back(size, name);
  std::sort(largest.rbegin(), largest.rend());
  for (const auto& [size, name] : largest) {
    if (size >= 256) std::printf("%8.1f MB  %s\n", static_cast<double>(size) / 1024.0, name.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Vec2 size{540, 960};
  bool mappings = false;
  for (int i = 1; i < argc; ++i) {
    int w = 0, h = 0;
    if (std::string(argv[i]) == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2) {
      size = {static_cast<float>(w), static_cast<float>(h)};
      ++i;
    } else if (std::string(argv[i]) == "--mappings") {
      mappings = true;
    } else {
      std::fprintf(stderr, "usage: %s [--size WxH] [--mappings]\n", argv[0]);
      return 2;
    }
  }
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("zentavo-memory-bench-" + std::to_string(::getpid()));
  {
    Session session(size, dataDir);
    session.Until([] { return Shown("btnPlay"); }, 600, "the main page");
    Report(session, "main page");
    for (int level = 1; level <= 3; ++level) {
      session.Tap("btnPlay");
      session.Until(BoardShown, 300, "the board of level " + std::to_string(level));
      session.Solve();
      session.Until([] { return Shown("btnContinue"); }, 600,
                    "the game-over window of level " + std::to_string(level));
      // Its stars pop for a second and a half.
      session.Frames(120);
      Report(session, "game-over window, level " + std::to_string(level));
      session.Tap("btnContinue");
      // The coin and star flights, the level-up and the pop-ups, until the page takes touches again.
      session.Frames(600);
      session.Until([] { return Shown("btnPlay"); }, 600,
                    "the main page after level " + std::to_string(level));
      // The first won level shows the star chest guide, which the chest's own tap ends.
      if (level == 1) {
        session.Until(
            [] {
              return Kestrune::Zentavo::TransformHelper::GFindChildByName(MainUI::Instance()->page->mainPage,
                                                                          "GuideDialogueNode") != nullptr;
            },
            300, "the star chest guide");
        session.Tap("btnStarChest");
        // It opens the chest's window, which closes with its button.
        session.Until([] { return Shown("closeBtn"); }, 120, "the star chest window");
        session.Frames(60);
        session.Tap("closeBtn");
        session.Frames(60);
      }
    }
    Report(session, "after three levels");
    MainUI& ui = *MainUI::Instance();
    for (const char* window :
         {"PopUpSetting", "PopUpStore", "PopUpDaily", "PopUpRoulette", "PopUpTask", "PopUpRank",
          "PopUpEditName", "PopUpChestTips", "PopUpComment", "PopUpPublic", "PopUpNoAd"}) {
      Kestrune::Zentavo::MyWindow* shown = nullptr;
      ui.windows->Build(shown, "Main", window);
      if (shown == nullptr || shown->ContentPane() == nullptr)
        Fail(std::string("the window ") + window + " cannot be made");
      shown->Show();
      session.Frames(90);
      shown->Hide();
      session.Frames(60);
    }
    ui.ShowTipsWin("Searching for a solution", true);
    session.Frames(120);
    Report(session, "after a window of each kind");
    if (mappings) ReportMappings();
  }
  std::filesystem::remove_all(dataDir);
  std::printf("peak resident size %.1f MB\n", PeakMegabytes());
  return 0;
}

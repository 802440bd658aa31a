// Pictures of the ranking and name windows for the documentation: zentavo-server on 127.0.0.1 (a
// temporary SQLite file and a clock this program sets) is filled with 25 players, and the game,
// rendered offscreen, shows the running period, the finished one and the name window.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "GameServer.h"
#include "GameService.h"
#include "GameStore.h"
#include "ServerClock.h"
#include "ServerConfig.h"
#include "app/GameBoot.h"
#include "data/ServerClock.h"
#include "net/WebRequestHelper.h"
#include "platform/Device.h"
#include "platform/UiList.h"
#include "platform/sdl/SdlApp.h"
#include "shell/MainUI.h"
#include "shell/NameWindow.h"
#include "shell/RankingWindow.h"

namespace {

namespace Server = Kestrune::Zentavo::Server;
using Kestrune::Zentavo::MainUI;
using Json = nlohmann::ordered_json;

constexpr const char* kKey = "ScreensKey0123456789abcdefghijkl";
constexpr std::int64_t kRankStart = 1767571200;  // Monday 2026-01-05, 00:00 UTC
constexpr std::int64_t kWeek = 7 * 24 * 3600;

constexpr const char* kNames[] = {"NovaFox", "Pixel_Pia", "Tomo-88",  "QuietKoi", "LunaByte", "Ravi_R",
                                  "Mika_03", "BlueMoss",  "Drift-9",  "Amber_K",  "Zed_Z",    "Kiri",
                                  "Oskar_B", "Saffi",     "Juno-Ray", "Tess_77",  "Hugo",     "Wren_W",
                                  "Ivo-42",  "Pelle",     "Nadia_S",  "Orla",     "Bram_07",  "Yuki-Yo"};

// The upload record of a player who won one more level with three stars for each of `levels` levels.
std::string Record(const std::string& name, int levels, int periodStars) {
  Json stages = Json::array();
  for (int k = 0; k <= levels; ++k)
    stages.push_back({k, k < levels ? 3 : 0, 0, k < levels ? 3 : 0, kRankStart});
  return Json{{"uuid", 0},
              {"stagesInfoStatus", "update"},
              {"name", name},
              {"rename", 0},
              {"coin", 120},
              {"stage", levels + 1},
              {"items", {3, 0, 0}},
              {"signDay", 1},
              {"signTime", 0},
              {"levelReward", 10},
              {"starReward", periodStars},
              {"starSchedule", 0},
              {"is_get_rank", 0},
              {"background", 0},
              {"backgourndList", {0}},
              {"onlyGold", false},
              {"stagesInfo", stages}}
      .dump();
}

// A player past the entry level who then wins `wins` levels of the running period.
void Join(Server::GameService& service, const std::string& device, const std::string& name, int wins) {
  service.UploadData(device, Record(name, 3, 0));
  service.UploadData(device, Record(name, 3 + wins, 3 * wins));
}

class Screens {
 public:
  Screens(std::filesystem::path dataDir, int port) {
    Kestrune::Zentavo::WebRequestHelper::UseServer("http://127.0.0.1:" + std::to_string(port) + "/api/",
                                                   kKey);
    Platform::SdlApp::Options options;
    options.offscreen = true;
    options.windowSize = Platform::Vec2{1080, 1920};
    options.dataDir = std::move(dataDir);
    app = std::make_unique<Platform::SdlApp>(std::move(options));
  }
  bool Ready() const { return app->Ready(); }
  // Runs frames, giving the server real time to answer, until `condition` holds.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frames(1);
    }
    return condition();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      app->GetRuntime().RunFrame(1.0 / 60, {});
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
  }
  bool Save(const std::filesystem::path& file) {
    const bool saved = app->SaveScreenshot(file);
    std::cout << (saved ? "wrote " : "could not write ") << file.string() << "\n";
    return saved;
  }

 private:
  std::unique_ptr<Platform::SdlApp> app;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zentavo-rank-screens OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("zentavo-screens-" + std::to_string(getpid()));
  std::filesystem::create_directories(work / "data");

  Server::ServerConfig config;
  config.key = kKey;
  config.threads = 2;
  config.rank.startTime = kRankStart;
  config.rank.userLevel = 2;
  config.deviceRate = {};
  config.addressRate = {};
  Server::ServerClock clock;
  clock.Set(kRankStart + 3 * 24 * 3600 + 5 * 3600 + 17 * 60);
  auto store = Server::GameStore::Open("sqlite:" + (work / "server.db").string());
  Server::GameServer server(config, *store, clock, false);
  const int port = server.Bind("127.0.0.1", 0);
  if (port <= 0) return 1;
  std::thread serving([&] { server.Run(); });

  int code = 1;
  {
    Screens screens(work / "data", port);
    if (screens.Ready()) {
      Server::GameService service(config, *store, clock);
      for (int k = 0; k < 24; ++k) Join(service, "screens-player-" + std::to_string(k), kNames[k], 30 - k);
      // The player of this device, eighth in the running period, comes back on a fresh installation.
      Join(service, Platform::DeviceInfo::Get().DeviceId(), "Kestrel_7", 24);
      Kestrune::Zentavo::StartApp(0);
      if (screens.RunUntil(
              [] { return MainUI::Instance() != nullptr && MainUI::Instance()->loadingPage == nullptr; })) {
        MainUI& mainUI = *MainUI::Instance();
        // The count-down as the main page starts it.
        mainUI.clock->rankRemain = Kestrune::Zentavo::ServerClock::GetRemainSecond(
            mainUI.clock->rankStartTime, mainUI.clock->rankPeriod, mainUI.clock->nowServerTime);
        mainUI.StartSequence(mainUI.RankCountDown());
        screens.Frames(30);

        Platform::UiEventContext pressed;
        Platform::UiObject sender;
        pressed.sender = &sender;
        mainUI.BtnRank_OnClick(pressed);
        screens.RunUntil(
            [&] { return mainUI.ranking->rankWin != nullptr && mainUI.ranking->rankWin->IsShowing(); });
        screens.Frames(30);
        // A first scroll lets the pinned own row take the place of the player's row below the view.
        mainUI.ranking->rankList->SetScrollPosition(1);
        screens.Frames(2);
        bool saved = screens.Save(out / "ranking-running.png");
        mainUI.ranking->rankWin->Hide();
        screens.Frames(30);

        clock.Advance(kWeek);
        mainUI.SendUploadData();
        screens.RunUntil(
            [&] { return mainUI.star_rank_list.contains("data") && !mainUI.star_rank_list["data"].empty(); });
        mainUI.PopupRankWin();
        screens.RunUntil(
            [&] { return mainUI.ranking->rankWin != nullptr && mainUI.ranking->rankWin->IsShowing(); });
        screens.Frames(30);
        saved = screens.Save(out / "ranking-finished.png") && saved;
        mainUI.ranking->rankWin->Hide();
        screens.Frames(30);

        mainUI.BtnEdit_OnClick(pressed);
        screens.Frames(20);
        mainUI.nameWindow->editInput->Type("Kestrel_8");
        screens.Frames(20);
        saved = screens.Save(out / "name-window.png") && saved;
        code = saved ? 0 : 1;
      }
    }
  }
  server.Stop();
  serving.join();
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return code;
}

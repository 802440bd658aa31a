#include "platform/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/core/FileAnalytics.h"
#include "platform/core/FileDataFolder.h"
#include "platform/core/FilePreferences.h"
#include "platform/core/HouseAdNetwork.h"
#include "platform/web/BrowserServices.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/PageVisibility.h"
#include "platform/web/SyncedDataFolder.h"
#include "platform/web/WebAudio.h"

namespace Platform {

namespace {

// Where the page's files system keeps the player's files.
constexpr const char* kDataFolder = "/zentavo";
// Frames further apart than this (a tab in the background) count as one long frame, not a leap.
constexpr double kLongestFrameSeconds = 0.25;

class ConsoleLog : public LogSink {
 public:
  void Write(std::string_view line) override {
    std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
  }
};

}  // namespace

WebApp::WebApp() {
  PlatformServices services;
  services.log = std::make_unique<ConsoleLog>();
  auto folder = std::make_unique<SyncedDataFolder>(std::make_unique<FileDataFolder>(kDataFolder));
  services.preferences = std::make_unique<FilePreferences>(*folder, folder->Path() + "preferences.json");
  services.dataFolder = std::move(folder);
  services.audio = std::make_unique<WebAudio>();
  services.clock = std::make_unique<BrowserClock>();
  services.device = std::make_unique<BrowserDevice>();
  services.locale = std::make_unique<BrowserLocale>();
  services.crashReporter = std::make_unique<BrowserCrashReporter>();
  services.social = std::make_unique<BrowserSocialService>();
  services.http = std::make_unique<FetchHttpClient>();
  services.ads = std::make_unique<HouseAdNetwork>();
  services.analytics = std::make_unique<FileAnalytics>();

  RuntimeSettings settings;
  settings.assetRoots = {"/assets", "/generated-assets"};
  settings.randomSeed =
      static_cast<uint32_t>(std::time(nullptr)) ^ static_cast<uint32_t>(emscripten_get_now() * 1000);
  runtime_ = std::make_unique<Runtime>(std::move(services), std::move(settings));
  PageVisibility::Watch();
}

WebApp::~WebApp() = default;

void WebApp::Run() {
  emscripten_request_animation_frame_loop(
      [](double nowMs, void* app) -> EM_BOOL {
        static_cast<WebApp*>(app)->Frame(nowMs);
        return EM_TRUE;
      },
      this);
}

void WebApp::Frame(double nowMs) {
  const double delta =
      lastFrameMs_ < 0 ? 1.0 / 60 : std::min((nowMs - lastFrameMs_) / 1000, kLongestFrameSeconds);
  lastFrameMs_ = nowMs;
  runtime_->RunFrame(delta, {});
}

}  // namespace Platform

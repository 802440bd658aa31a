/*
 * Runs the game's runtime without a window, on a clock that moves by a fixed amount per frame. The
 * constructor builds the services, keeps plain pointers to several of them for inspection and
 * control, and hands ownership to the runtime. Pointer calls queue events; Step advances the
 * clock, passes the queue through the optional script and runs the frame with it. Log lines and
 * opened URLs are recorded so that a caller can examine them afterwards.
 */
#include "platform/headless/HeadlessApp.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "platform/Screen.h"
#include "platform/UiRoot.h"

#include "platform/core/FileAnalytics.h"
#include "platform/core/FileDataFolder.h"
#include "platform/core/HouseAdNetwork.h"
#include "platform/core/OfflineHttpClient.h"
#include "platform/core/RecordingAudio.h"
#include "platform/desktop/CrashFileReporter.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/TemporaryFolder.h"
#if ZENTAVO_DESKTOP_SERVICES
#include "platform/desktop/SqlitePreferences.h"
#else
#include "platform/core/FilePreferences.h"
#endif

namespace Platform {

int64_t VirtualClock::NowUnixSeconds() const {
  // Fractions stay in elapsed_ and only the result is rounded down, so short frames add up: base
  // 100 with 1.5 elapsed reads 101.
  return base_ + static_cast<int64_t>(std::floor(elapsed_));
}

void VirtualClock::SetNow(int64_t unixSeconds) {
  // The elapsed part is reset as well, so the clock reads exactly the given second until it is
  // advanced.
  base_ = unixSeconds;
  elapsed_ = 0;
}

void VirtualClock::Advance(double seconds) {
  elapsed_ += seconds;
}

void LogCapture::Write(std::string_view line) {
  lines.emplace_back(line);
  if (echo_) std::cout << line << '\n';
}

std::string HeadlessDevice::Version() const {
  return ZENTAVO_VERSION;
}

// Records the address and reports success without starting a program.
bool HeadlessDevice::OpenUrl(const std::string& url) {
  openedUrls.push_back(url);
  return true;
}

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(Options options) {
  dataDir_ = options.dataDir;
  if (dataDir_.empty()) {
    // Without a given folder the run gets a temporary one, which this object owns and which must
    // outlive the services that keep files in it.
    ownDataDir_ = std::make_unique<TemporaryFolder>();
    dataDir_ = ownDataDir_->Path();
  }

  PlatformServices services;
  auto log = std::make_unique<LogCapture>(options.echoLog);
  // The plain pointer is taken before the move. Moving the unique_ptr leaves the object where it
  // is, so the pointer stays good for as long as the new owner keeps the service; the same holds
  // for the pointers below.
  log_ = log.get();
  services.log = std::move(log);
  services.dataFolder = std::make_unique<FileDataFolder>(dataDir_ / "data");
#if ZENTAVO_DESKTOP_SERVICES
  services.preferences = std::make_unique<SqlitePreferences>(dataDir_ / "preferences.db");
#else
  // A build without the native services keeps the preferences in a file of the data folder.
  services.preferences = std::make_unique<FilePreferences>(*services.dataFolder,
                                                           services.dataFolder->Path() + "preferences.json");
#endif
  auto clock = std::make_unique<VirtualClock>();
  clock_ = clock.get();
  services.clock = std::move(clock);
  auto device = std::make_unique<HeadlessDevice>();
  device_ = device.get();
  services.device = std::move(device);
  auto locale = std::make_unique<HeadlessLocale>();
  locale_ = locale.get();
  services.locale = std::move(locale);
  auto ads = std::make_unique<HouseAdNetwork>();
  ads_ = ads.get();
  services.ads = std::move(ads);
  auto analytics = std::make_unique<FileAnalytics>();
  analytics_ = analytics.get();
  services.analytics = std::move(analytics);
  services.crashReporter = std::make_unique<CrashFileReporter>(dataDir_ / "data");
  services.social = std::make_unique<DesktopSocialService>();
  auto audio = std::make_unique<RecordingAudio>();
  audio_ = audio.get();
  services.audio = std::move(audio);
  // Requests go to the offline client unless the caller supplied one of its own.
  services.http = options.http ? std::move(options.http) : std::make_unique<OfflineHttpClient>();

  RuntimeSettings settings;
  settings.assetRoots = AssetRoots(std::move(options.extraAssetRoots));
  settings.screenSize = options.screenSize;
  settings.randomSeed = options.randomSeed;
  scriptedInput_ = std::move(options.scriptedInput);
  realTime_ = options.realTime;
  runtime_ = std::make_unique<Runtime>(std::move(services), std::move(settings));
}

HeadlessApp::~HeadlessApp() {
  // The run closes its store before its own data folder goes.
  runtime_.reset();
  ownDataDir_.reset();
}

void HeadlessApp::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Time moves before the frame runs, so code in the frame already reads the new time.
    clock_->Advance(FrameSeconds);
    std::vector<PointerEvent> events = std::move(pending_);
    // The queue is emptied before the script and the frame run, so input queued while they run
    // waits for the next frame. A moved-from vector has no promised content, hence the explicit
    // clear.
    pending_.clear();
    if (scriptedInput_) scriptedInput_(events);
    runtime_->RunFrame(FrameSeconds, events);
    // The pause comes on top of the time the frame itself took; without realTime_ the frames
    // follow each other at once.
    if (realTime_) std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds));
  }
}

void HeadlessApp::RunSeconds(double seconds) {
  // A part of a frame counts as a whole one, but the small subtraction absorbs rounding error: a
  // quotient of 60.0000000001 gives 60 frames instead of 61, while 60.5 still gives 61.
  Step(static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-9)));
}

// The event takes effect in the next Step, in the order in which it was queued; several calls
// before one Step land in the same frame.
void HeadlessApp::PointerDown(Vec2 screen, int64_t pointer) {
  pending_.push_back({PointerEvent::Kind::Down, screen, pointer});
}
void HeadlessApp::Wheel(Vec2 screen, float notches) {
  // Unlike the pointer calls this reaches the interface at once, without waiting for a Step, and
  // the position is converted here first.
  runtime_->Ui().Wheel(Screen::ToDesign(screen), notches);
}
void HeadlessApp::PointerMove(Vec2 screen, int64_t pointer) {
  pending_.push_back({PointerEvent::Kind::Move, screen, pointer});
}
void HeadlessApp::PointerUp(Vec2 screen, int64_t pointer) {
  pending_.push_back({PointerEvent::Kind::Up, screen, pointer});
}

// Finds the text anywhere within a single captured line, case included; a text that spans two
// lines is not found.
bool HeadlessApp::Logged(std::string_view text) const {
  for (const std::string& line : log_->lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace Platform

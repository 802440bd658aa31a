#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

namespace Platform {

// A device clock that a test sets and advances; it also moves forward with the frames.
class VirtualClock : public DeviceClock {
 public:
  int64_t NowUnixSeconds() const override;
  int UtcOffsetSeconds(int64_t) const override { return utcOffset_; }

  void SetNow(int64_t unixSeconds);
  void Advance(double seconds);
  void SetUtcOffset(int seconds) { utcOffset_ = seconds; }

 private:
  int64_t base_ = 1767268800;  // 2026-01-01 12:00:00 UTC, a Thursday
  double elapsed_ = 0;
  int utcOffset_ = 0;
};

// A log that keeps every line for the test to read.
class LogCapture : public LogSink {
 public:
  explicit LogCapture(bool echo) : echo_(echo) {}
  void Write(std::string_view line) override;
  std::vector<std::string> lines;

 private:
  bool echo_;
};

// The device as a headless run reports it; the URLs it was asked to open are kept.
class HeadlessDevice : public DeviceInfo {
 public:
  std::string DeviceId() const override { return deviceId; }
  std::string PackageId() const override { return "com.kestrune.zentavo"; }
  std::string ProductName() const override { return "Zentavo"; }
  std::string Version() const override;
  bool OpenUrl(const std::string& url) override;

  std::string deviceId = "headless-device-0001";
  std::vector<std::string> openedUrls;
};

// The device's language and country, as a test sets them.
class HeadlessLocale : public LocaleInfo {
 public:
  std::string Language() const override { return language; }
  std::string Country() const override { return country; }

  std::string language = "en";
  std::string country = "US";
};

class FileAnalytics;
class HouseAdNetwork;
class RecordingAudio;
class TemporaryFolder;

// A run of the game without a window, for tests and the command line: fixed frames of 1/60 s, a
// virtual device clock, pointer input scripted at screen positions and a data folder of its own. The
// preferences are kept in that folder, or in memory in a build without the desktop services.
class HeadlessApp {
 public:
  static constexpr double FrameSeconds = 1.0 / 60.0;

  struct Options {
    // Empty: a new temporary folder, removed when the app ends.
    std::filesystem::path dataDir;
    Vec2 screenSize{1080, 1920};
    uint32_t randomSeed = 1;
    bool echoLog = false;
    // Asset folders searched before the shipped ones (small packages of a test, say).
    std::vector<std::filesystem::path> extraAssetRoots;
    // Services that the run should use instead of the headless ones (a real HTTP client, say).
    std::unique_ptr<HttpClient> http;
    // Adds pointer events of its own to each frame (a scripted player).
    std::function<void(std::vector<PointerEvent>&)> scriptedInput;
    // Each frame also lets its length of real time pass, so that a real server answers within the
    // requests' time-outs, which count frame time.
    bool realTime = false;
  };

  HeadlessApp();
  explicit HeadlessApp(Options options);
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  Runtime& GetRuntime() { return *runtime_; }
  void Step(int frames = 1);
  // Runs whole frames until at least `seconds` have passed.
  void RunSeconds(double seconds);

  // Pointer events at screen positions, delivered with the next frame; `pointer` tells fingers apart.
  void PointerDown(Vec2 screen, int64_t pointer = 0);
  void PointerMove(Vec2 screen, int64_t pointer = 0);
  void PointerUp(Vec2 screen, int64_t pointer = 0);
  // Turns the mouse wheel by `notches` over a screen point, at once.
  void Wheel(Vec2 screen, float notches);

  VirtualClock& Clock() { return *clock_; }
  HeadlessDevice& Device() { return *device_; }
  HeadlessLocale& Locale() { return *locale_; }
  RecordingAudio& Audio() { return *audio_; }
  // The run's ad network and analytics, for a test to configure before the app starts.
  HouseAdNetwork& HouseAds() { return *ads_; }
  FileAnalytics& Analytics() { return *analytics_; }
  const RecordingAudio& Audio() const { return *audio_; }
  const std::vector<std::string>& LogLines() const { return log_->lines; }
  bool Logged(std::string_view text) const;
  void ClearLog() { log_->lines.clear(); }
  const std::filesystem::path& DataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
  // The data folder of a run that was given none.
  std::unique_ptr<TemporaryFolder> ownDataDir_;
  VirtualClock* clock_ = nullptr;
  HeadlessDevice* device_ = nullptr;
  HeadlessLocale* locale_ = nullptr;
  RecordingAudio* audio_ = nullptr;
  HouseAdNetwork* ads_ = nullptr;
  FileAnalytics* analytics_ = nullptr;
  LogCapture* log_ = nullptr;
  std::vector<PointerEvent> pending_;
  std::function<void(std::vector<PointerEvent>&)> scriptedInput_;
  bool realTime_ = false;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace Platform

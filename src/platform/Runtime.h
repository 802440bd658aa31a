#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/DisplayList.h"
#include "platform/Http.h"
#include "platform/Input.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Preferences.h"
#include "platform/Sdks.h"

namespace Platform {

class SceneManager;
class SequenceRunner;
class UiRoot;

// The services a backend supplies for a run. Services a build does not have stay empty.
struct PlatformServices {
  std::unique_ptr<LogSink> log;
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<DataFolder> dataFolder;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<DeviceClock> clock;
  std::unique_ptr<DeviceInfo> device;
  std::unique_ptr<LocaleInfo> locale;
  std::unique_ptr<AdNetwork> ads;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<CrashReporter> crashReporter;
  std::unique_ptr<SocialService> social;
};

// Where a run finds its resources and how it starts.
struct RuntimeSettings {
  // Searched in order for resource files: the shipped assets first, then generated ones.
  std::vector<std::filesystem::path> assetRoots;
  Vec2 screenSize{1080, 1920};
  uint32_t randomSeed = 1;
};

// One run of the game: the frame loop and everything that lives as long as the run.
class Runtime {
 public:
  Runtime(PlatformServices services, RuntimeSettings settings);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool Exists();

  // Runs one frame of `deltaSeconds` with the pointer events that arrived since the last frame:
  // pointer events (UI first, then the scene's touch areas), finished requests, behaviours' updates,
  // timed sequences, UI animations, then the end of frame (disposed UI, destroyed nodes, a scene load).
  void RunFrame(double deltaSeconds, const std::vector<PointerEvent>& events);
  // What the frame shows.
  DisplayList BuildDisplayList() const;
  // How long the loop may sleep after this frame before the next one has work: 0 while something
  // plays (a sequence that waits a frame or a condition, a UI animation, a behaviour that animates)
  // or the pointer is held, the time until the next timed wait otherwise, and infinity when only
  // input can change anything.
  double SecondsUntilWork() const;
  // The loop slept for `seconds` with nothing to do: the running time moves on without a frame,
  // so that timed waits end on time.
  void SkipIdleTime(double seconds);

  void SetScreenSize(Vec2 size);
  const RuntimeSettings& Settings() const;
  PlatformServices& Services();
  SceneManager& Scenes();
  SequenceRunner& Sequences();
  UiRoot& Ui();

  struct State;
  State& Internal();

 private:
  std::unique_ptr<State> state_;
};

}  // namespace Platform

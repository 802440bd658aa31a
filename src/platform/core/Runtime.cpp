/*
 * Holds the one live run of the game and drives it frame by frame. The static functions of Time,
 * Random, Input, Screen, Camera, Log and Application, and the Get functions of the services, reach
 * its State through Runtime::Current. RunFrame takes in pointer events first, then polls HTTP,
 * updates the scene behaviours, ticks the sequences and advances the UI. Apart from
 * Runtime::Exists and Log::Write, these static functions need a live Runtime.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <cassert>
#include <iostream>
#include <random>
#include <unordered_map>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/RunStorage.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/UiRoot.h"

namespace Platform {

namespace {
// Set by the constructor and cleared at the end of the destructor; it does not own the run.
Runtime* currentRuntime = nullptr;
}

struct Runtime::State {
  PlatformServices services;
  RuntimeSettings settings;
  // Declared before the scene so that game state outlives the nodes that use it.
  std::unordered_map<const void*, std::shared_ptr<void>> storage;
  // Keys in order of creation, which the unordered map does not keep; the destructor releases game
  // state in reverse.
  std::vector<const void*> storageOrder;
  SequenceRunner sequences;
  SceneManager scenes;
  // Built after the scene, and cleared before it, as it shows (and destroys) scene nodes.
  std::unique_ptr<UiRoot> ui;
  Camera camera;

  float deltaTime = 0;
  double runningTime = 0;
  uint64_t frame = 0;
  // The last accepted pointer position, in screen rather than design coordinates.
  Vec2 pointer;
  bool pointerHeld = false;
  // Has a meaning only while `pointerHeld` is true.
  int64_t heldPointer = 0;

  std::mt19937 random;
  bool logEnabled = true;
  int targetFrameRate = 60;
  int glideStepRate = 30;
  Application::PauseListener pauseListener;
};

Runtime::Runtime(PlatformServices services, RuntimeSettings settings) : state_(std::make_unique<State>()) {
  assert(currentRuntime == nullptr && "one run at a time");
  state_->services = std::move(services);
  state_->settings = std::move(settings);
  state_->random.seed(state_->settings.randomSeed);
  // Set before UiRoot is built, so that its construction can already use Runtime::Current.
  currentRuntime = this;
  state_->ui = std::make_unique<UiRoot>();
}

Runtime::~Runtime() {
  // The UI and the scene first (their objects use everything else), then the game's static state,
  // then the services.
  state_->ui->Clear();
  state_->scenes.Clear();
  state_->sequences.StopAll();
  for (auto it = state_->storageOrder.rbegin(); it != state_->storageOrder.rend(); ++it) {
    // Only the object is released here; its slot stays in the map, so a destructor can still look
    // up the slots of other types.
    state_->storage.at(*it).reset();
  }
  state_->storage.clear();
  // Stops sequences that the destructors of the game state may have started.
  state_->sequences.StopAll();
  // From here on Log::Write goes to std::cerr, also for services that log while `state_` is
  // destroyed.
  currentRuntime = nullptr;
}

Runtime& Runtime::Current() {
  assert(currentRuntime != nullptr);
  return *currentRuntime;
}

bool Runtime::Exists() {
  return currentRuntime != nullptr;
}

const RuntimeSettings& Runtime::Settings() const {
  return state_->settings;
}
PlatformServices& Runtime::Services() {
  return state_->services;
}
SceneManager& Runtime::Scenes() {
  return state_->scenes;
}
SequenceRunner& Runtime::Sequences() {
  return state_->sequences;
}
UiRoot& Runtime::Ui() {
  return *state_->ui;
}
DisplayList Runtime::BuildDisplayList() const {
  return state_->ui->BuildDisplayList();
}
Runtime::State& Runtime::Internal() {
  return *state_;
}

void Runtime::SetScreenSize(Vec2 size) {
  state_->settings.screenSize = size;
}

// Returns 0 when the next frame is needed at once. A held pointer counts as work because RunFrame
// reports the hold to the UI even in frames without events.
double Runtime::SecondsUntilWork() const {
  const State& s = *state_;
  if (s.pointerHeld || s.ui->Animating() || s.scenes.Animating()) return 0;
  return s.sequences.SecondsUntilWake();
}

// Moves only the running time; the frame count and the delta time stay. After skipping 5 seconds,
// a frame of 0.02 seconds ends 5.02 seconds later on the clock. Negative values are ignored.
void Runtime::SkipIdleTime(double seconds) {
  state_->runningTime += std::max(0.0, seconds);
}

void Runtime::RunFrame(double deltaSeconds, const std::vector<PointerEvent>& events) {
  State& s = *state_;
  ++s.frame;
  s.deltaTime = static_cast<float>(deltaSeconds);
  s.runningTime += deltaSeconds;
  // Comes after the counters are raised, so that sequences see this frame's number and time.
  s.sequences.BeginFrame(s.frame, s.runningTime);

  // The pointer that pressed owns the press until it lifts; other fingers are ignored meanwhile.
  bool draggedThisFrame = false;
  for (const PointerEvent& event : events) {
    // If pointer 7 holds the press, events of pointer 9 are skipped whole and do not even move the
    // stored position.
    if (s.pointerHeld && event.pointer != s.heldPointer) continue;
    s.pointer = event.screen;
    const Vec2 design = Screen::ToDesign(event.screen);
    switch (event.kind) {
      case PointerEvent::Kind::Down:
        if (s.pointerHeld) break;
        s.pointerHeld = true;
        s.heldPointer = event.pointer;
        draggedThisFrame = true;
        s.ui->PointerDown(design);
        break;
      case PointerEvent::Kind::Move:
        // A move without a press, such as a hovering mouse, updates the position only.
        if (!s.pointerHeld) break;
        draggedThisFrame = true;
        s.ui->PointerMove(design);
        break;
      case PointerEvent::Kind::Up:
        if (!s.pointerHeld) break;
        // Cleared before the UI is told, so that a handler of the release finds
        // Input::IsPointerHeld false.
        s.pointerHeld = false;
        s.ui->PointerUp(design);
        break;
    }
  }
  // For a press with neither a down nor a move event in this frame, such as a finger resting
  // still.
  if (s.pointerHeld && !draggedThisFrame) s.ui->PointerHeld();

  // Polled before behaviours and sequences, so that they can use an answer in the frame it
  // arrives.
  if (s.services.http) s.services.http->Poll();
  s.scenes.UpdateBehaviours();
  s.sequences.Tick();
  s.ui->Advance(s.deltaTime);
  s.ui->EndFrame();
  s.scenes.EndFrame();
}

// Gives the storage slot for a type key, empty on first use for the caller to fill. The reference
// stays valid when further slots are added, as an unordered map does not move its elements.
std::shared_ptr<void>& RunStorage::Slot(const void* type) {
  Runtime::State& s = Runtime::Current().Internal();
  auto [it, inserted] = s.storage.try_emplace(type);
  if (inserted) s.storageOrder.push_back(type);
  return it->second;
}

float Time::DeltaTime() {
  return Runtime::Current().Internal().deltaTime;
}
double Time::RunningTime() {
  return Runtime::Current().Internal().runningTime;
}
uint64_t Time::FrameCount() {
  return Runtime::Current().Internal().frame;
}

void Random::Seed(uint32_t seed) {
  Runtime::Current().Internal().random.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 6) gives 0 to 5. An empty
  // range returns above without drawing a number.
  std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
  return distribution(Runtime::Current().Internal().random);
}

float Random::Value() {
  std::uniform_real_distribution<float> distribution(0.0f, 1.0f);
  // Shares one generator with Range, so an added or removed call changes all random results after
  // it.
  return distribution(Runtime::Current().Internal().random);
}

Vec2 Input::PointerPosition() {
  return Runtime::Current().Internal().pointer;
}
bool Input::IsPointerHeld() {
  return Runtime::Current().Internal().pointerHeld;
}

Vec2 Screen::Size() {
  return Runtime::Current().Settings().screenSize;
}

float Screen::ContentScale() {
  const Vec2 size = Size();
  // The smaller ratio lets the whole design area fit; the other direction may have room to spare.
  return std::min(size.x / DesignWidth, size.y / DesignHeight);
}

Vec2 Screen::ToDesign(Vec2 screen) {
  const Vec2 size = Size();
  const float scale = ContentScale();
  // Half of the spare room on each side centres the design area. On a screen of twice DesignWidth
  // by DesignHeight the scale is 1 and offset.x is DesignWidth / 2, so that screen x becomes
  // design x 0. Both screen sides must be above zero, as the scale is a divisor.
  const Vec2 offset{(size.x - DesignWidth * scale) / 2, (size.y - DesignHeight * scale) / 2};
  return (screen - offset) * (1.0f / scale);
}

// The inverse of ToDesign; scale and offset must be worked out the same way in both.
Vec2 Screen::FromDesign(Vec2 design) {
  const Vec2 size = Size();
  const float scale = ContentScale();
  const Vec2 offset{(size.x - DesignWidth * scale) / 2, (size.y - DesignHeight * scale) / 2};
  return design * scale + offset;
}

// The visible area in design coordinates, at least as large as the design itself. A screen of
// twice DesignWidth by DesignHeight gives a width of 2 * DesignWidth starting at x = -DesignWidth
// / 2. Extra height counts only up to TallestHeight and is shared equally above and below.
Rect Screen::Area() {
  const Vec2 size = Size();
  const float scale = ContentScale();
  const float width = std::max(DesignWidth, size.x / scale);
  const float height = std::clamp(size.y / scale, DesignHeight, TallestHeight);
  return {(DesignWidth - width) / 2, (DesignHeight - height) / 2, width, height};
}

Camera& Camera::Main() {
  return Runtime::Current().Internal().camera;
}

Vec3 Camera::DesignToWorldPoint(Vec2 design) const {
  // The y axis is turned round, so a design y of DesignPixelsPerUnit is a world y of -1.
  return {design.x / DesignPixelsPerUnit, -design.y / DesignPixelsPerUnit, 0};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  return DesignToWorldPoint(Screen::ToDesign(screen));
}

// Undoes ScreenToWorldPoint for x and y; the depth of the point has no effect.
Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  return Screen::FromDesign({world.x * DesignPixelsPerUnit, -world.y * DesignPixelsPerUnit});
}

void Log::Write(std::string_view line) {
  // Keeps logging usable before a run and after it; the enabled switch belongs to a run and does
  // not count here.
  if (!Runtime::Exists()) {
    std::cerr << line << '\n';
    return;
  }
  Runtime::State& s = Runtime::Current().Internal();
  if (!s.logEnabled) return;
  if (s.services.log) {
    s.services.log->Write(line);
  } else {
    std::cerr << line << '\n';
  }
}

void Log::SetEnabled(bool enabled) {
  Runtime::Current().Internal().logEnabled = enabled;
}
bool Log::IsEnabled() {
  return Runtime::Current().Internal().logEnabled;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  Runtime::Current().Internal().targetFrameRate = framesPerSecond;
}
int Application::TargetFrameRate() {
  return Runtime::Current().Internal().targetFrameRate;
}
void Application::SetGlideStepRate(int stepsPerSecond) {
  Runtime::Current().Internal().glideStepRate = stepsPerSecond;
}
int Application::GlideStepRate() {
  return Runtime::Current().Internal().glideStepRate;
}
void Application::SetPauseListener(PauseListener listener) {
  Runtime::Current().Internal().pauseListener = std::move(listener);
}
void Application::NotifyPause(bool paused) {
  // Does nothing when no listener is set.
  if (const auto& listener = Runtime::Current().Internal().pauseListener) listener(paused);
}

namespace {
// Turns an owned service into a reference for the Get functions below, which need a backend that
// supplies it. RunFrame and Log::Write test their service for null themselves and so work without
// one.
template <class Service>
Service& Require(const std::unique_ptr<Service>& service) {
  assert(service && "this backend does not supply the service");
  return *service;
}
}  // namespace

// Like the other services, owned by the current run, so the reference must not be kept past its
// end.
Preferences& Preferences::Get() {
  return Require(Runtime::Current().Services().preferences);
}
DataFolder& DataFolder::Get() {
  return Require(Runtime::Current().Services().dataFolder);
}
HttpClient& HttpClient::Get() {
  return Require(Runtime::Current().Services().http);
}
AudioDevice& AudioDevice::Get() {
  return Require(Runtime::Current().Services().audio);
}
DeviceClock& DeviceClock::Get() {
  return Require(Runtime::Current().Services().clock);
}
DeviceInfo& DeviceInfo::Get() {
  return Require(Runtime::Current().Services().device);
}
LocaleInfo& LocaleInfo::Get() {
  return Require(Runtime::Current().Services().locale);
}
AdNetwork& AdNetwork::Get() {
  return Require(Runtime::Current().Services().ads);
}
AnalyticsService& AnalyticsService::Get() {
  return Require(Runtime::Current().Services().analytics);
}
CrashReporter& CrashReporter::Get() {
  return Require(Runtime::Current().Services().crashReporter);
}
SocialService& SocialService::Get() {
  return Require(Runtime::Current().Services().social);
}

}  // namespace Platform

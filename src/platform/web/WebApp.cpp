#include "platform/web/WebApp.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/Application.h"
#include "platform/DisplayChange.h"
#include "platform/Screen.h"
#include "platform/UiRoot.h"
#include "platform/core/FileAnalytics.h"
#include "platform/core/FileDataFolder.h"
#include "platform/core/FilePreferences.h"
#include "platform/core/HouseAdNetwork.h"
#include "platform/web/BrowserServices.h"
#include "platform/web/CanvasBridge.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/PageKeyboard.h"
#include "platform/web/PageVisibility.h"
#include "platform/web/SyncedDataFolder.h"
#include "platform/web/WebAudio.h"

namespace Platform {

namespace {

// Where the page's files system keeps the player's files.
constexpr const char* kDataFolder = "/zentavo";
// A frame never covers more than a tenth of a second, so that a stall does not jump the game ahead.
constexpr double kLongestFrameSeconds = 0.1;
// The positions a second of a slow, steady movement (the drag cue's hand): each costs the page a
// frame of its own, which is several times a desktop window's.
constexpr int kGlideStepsPerSecond = 15;
// The input records taken in one frame at most; the rest wait for the next.
constexpr int kMostRecords = 256;
// What changed on the page since the last poll: the canvas needs drawing again (resized, a picture
// decoded), and the page's font came.
constexpr int32_t kPageFontsChanged = 2;

// The kinds of the page's input records.
enum Record {
  kDown = 0,
  kMove = 1,
  kUp = 2,
  kWheel = 3,
  kKey = 4,
  kCharacter = 5,
  kBackspace = 6,
  kKeyboardClosed = 7
};

// A typed character as the UI takes text.
std::string Utf8(uint32_t code) {
  std::string text;
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return text;
}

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
  settings.assetRoots = {"/assets"};
  settings.randomSeed =
      static_cast<uint32_t>(std::time(nullptr)) ^ static_cast<uint32_t>(emscripten_get_now() * 1000);
  runtime_ = std::make_unique<Runtime>(std::move(services), std::move(settings));
  Application::SetGlideStepRate(kGlideStepsPerSecond);
  PageVisibility::Watch();
}

WebApp::~WebApp() = default;

namespace {

// The game the page's frame loop runs (CanvasLibrary.js calls zentavo_frame).
WebApp* running = nullptr;

}  // namespace

void WebApp::Run() {
  running = this;
  zentavo_canvas_run();
}

double WebApp::Frame(double nowMs) {
  float records[kMostRecords * 4];
  int32_t page[3] = {};
  const int count = zentavo_canvas_poll(records, kMostRecords, page);
  if ((page[2] & kPageFontsChanged) != 0) drawing_.FontsChanged();
  if (page[2] != 0) redraw_ = true;
  const Vec2 size{static_cast<float>(page[0]), static_cast<float>(page[1])};
  if (size != screenSize_) {
    screenSize_ = size;
    runtime_->SetScreenSize(size);
    redraw_ = true;
  }
  if (count == 0 && !redraw_ && nowMs < wakeMs_) {
    slept_ = true;
    zentavo_canvas_stats(0, 0, 0, 0);
    return wakeMs_ - nowMs;
  }
  // The frame the loop slept until: its work is a timed wait's, which the wait's own time paces.
  const bool timed = count == 0 && !redraw_ && wakeMs_ > lastFrameMs_;
  const double started = emscripten_get_now();
  const std::vector<PointerEvent> events = TakeInput(records, count);
  const double target = 1.0 / std::max(1, Application::TargetFrameRate());
  const double elapsed = lastFrameMs_ < 0 ? target : (nowMs - lastFrameMs_) / 1000;
  lastFrameMs_ = nowMs;
  // After skipped frames nothing moved in the meantime: the frame is an ordinary one and the rest of
  // the time passes at once.
  double delta = std::clamp(elapsed, 0.0, kLongestFrameSeconds);
  if (slept_) {
    runtime_->SkipIdleTime(elapsed - target);
    delta = target;
  }
  runtime_->RunFrame(delta, events);
  PageKeyboard::Update(runtime_->Ui());
  const double presented = emscripten_get_now();
  const Shown shown = Present();
  const double finished = emscripten_get_now();
  zentavo_canvas_stats(1, finished - started, static_cast<int>(shown), finished - presented);
  // A frame that changed something may be the start of a movement that nothing else announces; a
  // layer moved in a timed wait's frame is that wait's step.
  const bool changed = shown == Shown::Drawn || (shown == Shown::Moved && !timed);
  const double idle = changed ? 0 : runtime_->SecondsUntilWork();
  slept_ = false;
  wakeMs_ = std::isinf(idle) ? std::numeric_limits<double>::infinity() : nowMs + idle * 1000;
  return wakeMs_ - nowMs;
}

std::vector<PointerEvent> WebApp::TakeInput(const float* records, int count) {
  std::vector<PointerEvent> events;
  for (int i = 0; i < count; ++i) {
    const float* r = records + 4 * i;
    const auto kind = static_cast<Record>(r[0]);
    switch (kind) {
      case kDown:
      case kMove:
      case kUp:
        events.push_back({kind == kDown   ? PointerEvent::Kind::Down
                          : kind == kMove ? PointerEvent::Kind::Move
                                          : PointerEvent::Kind::Up,
                          {r[1], r[2]},
                          static_cast<int64_t>(r[3])});
        break;
      case kWheel:
        runtime_->Ui().Wheel(Screen::ToDesign({r[1], r[2]}), r[3]);
        break;
      case kKey:
        runtime_->Ui().KeyDown({static_cast<KeyPress::Key>(static_cast<int>(r[1])), r[2] != 0});
        break;
      case kCharacter:
        runtime_->Ui().TypeText(Utf8(static_cast<uint32_t>(r[1])));
        break;
      case kBackspace:
        runtime_->Ui().TypeBackspace();
        break;
      case kKeyboardClosed:
        runtime_->Ui().ReleaseFocus();
        break;
    }
  }
  return events;
}

WebApp::Shown WebApp::Present() {
  DisplayList list = runtime_->BuildDisplayList();
  if (!redraw_ && list == shown_) return Shown::Nothing;
  const Vec2 origin = Screen::FromDesign({0, 0});
  const float scale = Screen::ContentScale();
  const Affine2D toOutput = Affine2D::Translate(origin.x, origin.y) * Affine2D::Scale(scale, scale);
  Shown result = Shown::Drawn;
  if (redraw_) {
    layer_.Drop();
    drawing_.Draw(list, toOutput);
  } else if (const MovingLayer::Followed followed = layer_.Follow(shown_, list, toOutput, drawing_);
             followed != MovingLayer::Followed::No) {
    if (followed == MovingLayer::Followed::Moved) result = Shown::Moved;
  } else {
    // The canvas keeps what it showed, but for what the layer held.
    Rect area = DisplayChange::Compare(shown_, list, toOutput, drawing_.Fonts()).area;
    if (const std::optional<Rect> held = layer_.Land())
      area = area.width <= 0 ? *held : Rect::Union(area, *held);
    drawing_.Draw(list, toOutput, area);
  }
  shown_ = std::move(list);
  redraw_ = false;
  return result;
}

}  // namespace Platform

// One animation frame of the page: the milliseconds until the game has work again, 0 for the next
// frame, infinity when only the page's input or a change of the page can bring some.
extern "C" EMSCRIPTEN_KEEPALIVE double zentavo_frame(double nowMs) {
  return Platform::running != nullptr ? Platform::running->Frame(nowMs) : 0;
}

#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Application.h"
#include "platform/DisplayChange.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/UiRoot.h"
#include "platform/core/FileDataFolder.h"
#include "platform/core/RecordingAudio.h"
#include "platform/desktop/CrashFileReporter.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/SqlitePreferences.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlRenderer.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

// The mouse's pointer number, apart from the fingers' ids, which SDL counts from 0.
constexpr int64_t kMousePointer = -1;

// The game's icon on the window's frame and in the task bar.
void SetWindowIcon(SDL_Window* window) {
  const std::filesystem::path path = Resources::Locate("icon.svg");
  // Without the file, or if it cannot be read, the window keeps its default icon.
  SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

class StreamLog : public LogSink {
 public:
  // std::endl flushes, so the log is complete up to its last line even if the process dies
  // abruptly.
  void Write(std::string_view line) override { std::cout << line << std::endl; }
};

// What a GL_RENDERER string is asked with; glGetString needs no header of its own.
std::string CurrentGlRenderer() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's and others' OpenGL on the processor, which is slower here than SDL's own software renderer.
bool IsSoftwareGl(std::string_view implementation) {
  for (std::string_view rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
    if (implementation.find(rasteriser) != std::string_view::npos) return true;
  }
  return false;
}

// Whether the machine has a device a hardware OpenGL driver could draw with: Mesa's drivers open the
// nodes of /dev/dri, NVIDIA's its own. Without one OpenGL can only run on the processor, and finding
// that out by making a context would load and start the whole software rasteriser for nothing.
bool HasGraphicsDevice() {
  std::error_code error;
  for (const fs::directory_entry& node : fs::directory_iterator("/dev/dri", error)) {
    const std::string name = node.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return fs::exists("/dev/nvidiactl", error);
}

// The OpenGL implementation a context on `window` (made with SDL_WINDOW_OPENGL) gets; empty without
// one. The context is only a question: the renderer makes its own.
std::string ProbeGl(SDL_Window* window) {
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) return {};
  std::string implementation = CurrentGlRenderer();
  SDL_GL_DeleteContext(context);
  return implementation;
}

// SDL's software renderer draws into the window's surface. Unless told otherwise SDL keeps that surface
// in an OpenGL texture and presents through OpenGL, which on a processor's OpenGL costs ten times the
// drawing; the plain surface goes to the window system as it is. The hint must come before the
// surface exists, and it leaves a choice made in the environment (SDL_FRAMEBUFFER_ACCELERATION) alone.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

std::string DriverName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "?";
}

// The driver asked for by name (--renderer, or else SDL_RENDER_DRIVER); empty when none is.
std::string RequestedDriver(const std::string& requested) {
  const char* environment = std::getenv("SDL_RENDER_DRIVER");
  return !requested.empty() ? requested : environment != nullptr ? environment : "";
}

// The renderer of the driver `wanted`, which --renderer (`requested`) or SDL_RENDER_DRIVER named.
SDL_Renderer* CreateNamedRenderer(SDL_Window* window, const std::string& wanted, const std::string& requested,
                                  std::string& choice) {
  std::string known;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
    if (wanted == info.name) {
      choice = "Renderer: " + wanted + (requested.empty() ? " (SDL_RENDER_DRIVER)" : " (--renderer)");
      return wanted == "software" ? CreateSoftwareRenderer(window)
                                  : SDL_CreateRenderer(window, i, SDL_RENDERER_PRESENTVSYNC);
    }
    known += (known.empty() ? "" : ", ") + std::string(info.name);
  }
  choice = "Renderer " + wanted + " is not available here (" + known + ")";
  return nullptr;
}

// The window's renderer when none is named: a hardware one unless OpenGL runs on the processor (no
// graphics device, or a context says so), or else the software renderer. Only the renderer that
// draws is made. `choice` says which and why, for the log.
SDL_Renderer* ChooseRenderer(SDL_Window* window, bool probeGl, std::string& choice) {
  std::string reason = "no graphics device";
  if (probeGl) {
    const std::string gl = ProbeGl(window);
    if (!gl.empty() && !IsSoftwareGl(gl)) {
      if (SDL_Renderer* renderer =
              SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        choice = "Renderer: " + DriverName(renderer) + " (" + gl + ")";
        return renderer;
      }
    }
    reason = gl.empty()         ? "no OpenGL"
             : IsSoftwareGl(gl) ? "OpenGL is " + gl + ", which draws on the processor"
                                : "no hardware renderer";
  }
  choice = "Renderer: software (" + reason + ")";
  return CreateSoftwareRenderer(window);
}

Vec2 DefaultWindowSize() {
  // These bounds stay in use if SDL cannot report the display's own.
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  // A usable height of 1080 gives 993.6 and so a window of 559 × 994. Below a usable height of
  // about 696 the minimum takes over, with 360 × 640.
  const float height = std::max(640.0f, static_cast<float>(usable.h) * 0.92f);
  return {std::round(height * 9 / 16), std::round(height)};
}

}  // namespace

fs::path SdlApp::DefaultDataDir() {
  // A variable that is set but empty counts as unset; the folder would otherwise be relative to
  // the working directory. The temporary folder is the last resort.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != 0)
    return fs::path(xdg) / "zentavo";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
    return fs::path(home) / ".local/share/zentavo";
  }
  return fs::temp_directory_path() / "zentavo";
}

SdlApp::SdlApp(Options options) : options_(std::move(options)) {
  if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
  if (options_.offscreen && std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (options_.offscreen) setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::cerr << "SDL cannot start: " << SDL_GetError() << '\n';
    return;
  }
  input_ = std::make_unique<SdlInput>();
  IMG_Init(IMG_INIT_PNG);

  const Vec2 size = options_.windowSize.value_or(options_.offscreen ? Vec2{1080, 1920} : DefaultWindowSize());
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  std::string rendererChoice;
  if (options_.offscreen) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
  } else {
    const std::string wanted = RequestedDriver(options_.renderer);
    // A window that may get a hardware renderer is made for OpenGL at once, so that neither the
    // question nor the renderer has to make it again.
    const bool probeGl = wanted.empty() && HasGraphicsDevice();
    window_ =
        SDL_CreateWindow("Zentavo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (probeGl ? SDL_WINDOW_OPENGL : 0));
    if (window_ == nullptr) {
      std::cerr << "The window cannot be opened: " << SDL_GetError() << '\n';
      return;
    }
    renderer_ = wanted.empty() ? ChooseRenderer(window_, probeGl, rendererChoice)
                               : CreateNamedRenderer(window_, wanted, options_.renderer, rendererChoice);
  }
  if (renderer_ == nullptr) {
    const std::string error = SDL_GetError();
    std::cerr << (rendererChoice.empty() ? "No renderer" : rendererChoice)
              << (error.empty() ? "" : ": " + error) << '\n';
    return;
  }

  PlatformServices services;
  services.log = std::make_unique<StreamLog>();
  services.preferences = std::make_unique<SqlitePreferences>(options_.dataDir / "preferences.db");
  services.dataFolder = std::make_unique<FileDataFolder>(options_.dataDir);
  services.http = std::make_unique<CurlHttpClient>();
  SdlAudio* sdlAudio = nullptr;
  if (auto audio = options_.offscreen ? nullptr : SdlAudio::Open()) {
    sdlAudio = audio.get();
    services.audio = std::move(audio);
  } else {
    services.audio = std::make_unique<RecordingAudio>();
  }
  services.clock = std::make_unique<SystemClock>();
  services.device = std::make_unique<DesktopDevice>(options_.dataDir);
  services.locale = std::make_unique<EnvironmentLocale>();
  auto ads = std::make_unique<HouseAdNetwork>();
  ads_ = ads.get();
  services.ads = std::move(ads);
  auto analytics = std::make_unique<FileAnalytics>();
  analytics_ = analytics.get();
  services.analytics = std::move(analytics);
  services.crashReporter = std::make_unique<CrashFileReporter>(options_.dataDir);
  services.social = std::make_unique<DesktopSocialService>();

  RuntimeSettings settings;
  settings.assetRoots = AssetRoots(options_.extraAssetRoots);
  settings.randomSeed = static_cast<uint32_t>(SDL_GetPerformanceCounter());
  runtime_ = std::make_unique<Runtime>(std::move(services), std::move(settings));
  runtime_->SetScreenSize(OutputSize());
  if (window_ != nullptr) {
    SetWindowIcon(window_);
    desktopWindow_ = std::make_unique<DesktopWindow>(window_, sdlAudio);
    desktopWindow_->RestoreFullscreen();
  }
  if (!rendererChoice.empty()) Log::Write(rendererChoice);
  SDL_RendererInfo info{};
  keepsPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  drawing_ = std::make_unique<SdlRenderer>(renderer_);
}

SdlApp::~SdlApp() {
  drawing_.reset();
  runtime_.reset();
  input_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (target_ != nullptr) SDL_FreeSurface(target_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  IMG_Quit();
  SDL_Quit();
}

// Measured in real pixels, not window units; 0 × 0 if SDL cannot tell.
Vec2 SdlApp::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Draws the whole list and does not present it, so that a capture can read the pixels straight
// afterwards. The screen size comes first because the origin and the scale depend on it.
void SdlApp::Render() {
  runtime_->SetScreenSize(OutputSize());
  const Vec2 origin = Screen::FromDesign({0, 0});
  drawing_->Draw(runtime_->BuildDisplayList(), Screen::ContentScale(), {origin.x, origin.y});
}

int SdlApp::Run() {
  if (!Ready()) return 1;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  int frame = 0;
  bool paused = false;
  bool slept = false;
  while (running && (options_.frames == 0 || frame < options_.frames)) {
    std::vector<PointerEvent> events;
    const Vec2 output = OutputSize();
    int windowWidth = 1, windowHeight = 1;
    if (window_ != nullptr) SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Mouse positions come in window coordinates, which differ from pixels on high-density screens.
    const Vec2 mouseScale{output.x / static_cast<float>(windowWidth),
                          output.y / static_cast<float>(windowHeight)};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
          events.push_back(
              {event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
               {event.button.x * mouseScale.x, event.button.y * mouseScale.y},
               kMousePointer});
          break;
        case SDL_MOUSEMOTION:
          if (event.motion.which == SDL_TOUCH_MOUSEID) break;
          events.push_back({PointerEvent::Kind::Move,
                            {event.motion.x * mouseScale.x, event.motion.y * mouseScale.y},
                            kMousePointer});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          const PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                          : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                       : PointerEvent::Kind::Move;
          events.push_back(
              {kind, {event.tfinger.x * output.x, event.tfinger.y * output.y}, event.tfinger.fingerId});
          break;
        }
        case SDL_MOUSEWHEEL: {
          int x = 0, y = 0;
          SDL_GetMouseState(&x, &y);
          const float notches =
              event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
          runtime_->Ui().Wheel(Screen::ToDesign({x * mouseScale.x, y * mouseScale.y}), -notches);
          break;
        }
        case SDL_TEXTINPUT:
          runtime_->Ui().TypeText(event.text.text);
          break;
        case SDL_KEYDOWN:
          if (desktopWindow_ && event.key.repeat == 0 && desktopWindow_->HandleKey(event.key)) break;
          if (event.key.keysym.sym == SDLK_BACKSPACE) runtime_->Ui().TypeBackspace();
          [[fallthrough]];
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
          if (const auto press = input_->Translate(event)) runtime_->Ui().KeyDown(*press);
          break;
        case SDL_WINDOWEVENT:
          redraw_ = true;
          if (desktopWindow_) desktopWindow_->Update();
          if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !paused) {
            paused = true;
            Application::NotifyPause(true);
          } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED ||
                      event.window.event == SDL_WINDOWEVENT_SHOWN) &&
                     paused) {
            paused = false;
            Application::NotifyPause(false);
          }
          break;
        default:
          break;
      }
    }
    runtime_->SetScreenSize(output);
    if (options_.scriptedInput) options_.scriptedInput(events);
    if (options_.logPointer) {
      for (const PointerEvent& e : events) {
        const Vec2 design = Screen::ToDesign(e.screen);
        const char* kind = e.kind == PointerEvent::Kind::Down ? "down"
                           : e.kind == PointerEvent::Kind::Up ? "up"
                                                              : "move";
        Log::Write("pointer " + std::string(kind) + " " +
                   std::to_string(static_cast<int>(std::lround(design.x))) + "," +
                   std::to_string(static_cast<int>(std::lround(design.y))));
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
    last = now;
    const double target = 1.0 / std::max(1, Application::TargetFrameRate());
    // A frame never covers more than a tenth of a second, so that a stall does not jump the game ahead.
    // After a sleep nothing moved in the meantime: the frame is an ordinary one and the rest of
    // the time passes at once.
    double dt = std::clamp(elapsed, 0.0, 0.1);
    if (slept) {
      runtime_->SkipIdleTime(elapsed - target);
      dt = target;
    }
    if (options_.offscreen) dt = 1.0 / 60;
    runtime_->RunFrame(dt, events);
    ++frame;
    if (options_.offscreen) continue;
    const bool changed = Present();
    // A frame that changed something may be the start of a movement that nothing else announces.
    const double idle = changed || options_.scriptedInput ? 0 : runtime_->SecondsUntilWork();
    slept = idle > 0;
    if (slept) {
      // Until the next event, or until the next frame with work. A quit on a signal may reach another
      // thread and not wake the wait, so the wait is also cut every quarter of a second.
      constexpr double kLongestSleep = 0.25;
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(idle, kLongestSleep) * 1000)));
      continue;
    }
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
  }
  return 0;
}

bool SdlApp::Present() {
  runtime_->SetScreenSize(OutputSize());
  DisplayList list = runtime_->BuildDisplayList();
  // What the last drawing showed from a picture of another size is drawn again once it stands still.
  const SDL_Rect unsettled = drawing_->Unsettled();
  // A frame that shows what the output already shows is neither drawn nor presented.
  if (!redraw_ && list == shown_ && SDL_RectEmpty(&unsettled)) return false;
  const Vec2 origin = Screen::FromDesign({0, 0});
  const float scale = Screen::ContentScale();
  std::optional<SdlRenderer::Change> change;
  if (keepsPixels_ && !redraw_) {
    // Two equal lists compare in one pass and differ nowhere.
    const DisplayChange::Difference difference = DisplayChange::Compare(
        shown_, list, Affine2D::Translate(origin.x, origin.y) * Affine2D::Scale(scale, scale),
        drawing_->Fonts());
    change = SdlRenderer::Change{{}, difference.unchanged};
    for (const Rect& box : difference.parts) {
      change->areas.push_back({static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
                               static_cast<int>(box.height)});
    }
    if (!SDL_RectEmpty(&unsettled)) change->areas.push_back(unsettled);
  }
  drawing_->Draw(list, scale, {origin.x, origin.y}, change);
  if (change && window_ != nullptr) {
    // The software renderer drew straight into the window's surface: only the part that changed goes
    // to the window system.
    const Vec2 output = OutputSize();
    const SDL_Rect whole{0, 0, static_cast<int>(output.x), static_cast<int>(output.y)};
    std::vector<SDL_Rect> areas;
    for (const SDL_Rect& changed : change->areas) {
      SDL_Rect area;
      if (SDL_IntersectRect(&changed, &whole, &area)) areas.push_back(area);
    }
    SDL_RenderFlush(renderer_);
    if (!areas.empty()) SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
  } else {
    SDL_RenderPresent(renderer_);
  }
  shown_ = std::move(list);
  redraw_ = false;
  return true;
}

SdlApp::Capture SdlApp::CaptureFrame(std::optional<Rect> designArea) {
  // Checked before Render(), which uses the runtime and the drawing without testing them.
  if (!Ready()) return {};
  Render();
  return ShownFrame(designArea);
}

SdlApp::Capture SdlApp::ShownFrame(std::optional<Rect> designArea) {
  Capture capture;
  if (!Ready()) return capture;
  const Vec2 output = OutputSize();
  SDL_Rect area{0, 0, static_cast<int>(output.x), static_cast<int>(output.y)};
  if (designArea) {
    const Vec2 a = Screen::FromDesign({designArea->x, designArea->y});
    const Vec2 b =
        Screen::FromDesign({designArea->x + designArea->width, designArea->y + designArea->height});
    // Subtracting the corners cancels the letterbox offset and leaves the scaled size: 100 design
    // pixels at a scale of 0.5 give 50.
    area = {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
            static_cast<int>(std::lround(b.x - a.x)), static_cast<int>(std::lround(b.y - a.y))};
  }
  capture.width = area.w;
  capture.height = area.h;
  capture.pixels.resize(static_cast<size_t>(area.w) * area.h);
  // The last argument is the length of a row in bytes, at four bytes per pixel without padding.
  if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, capture.pixels.data(), area.w * 4) !=
      0) {
    std::cerr << "The frame cannot be read: " << SDL_GetError() << '\n';
    return {};
  }
  return capture;
}

bool SdlApp::SaveScreenshot(const fs::path& file, std::optional<Rect> designArea) {
  Capture capture = CaptureFrame(designArea);
  if (capture.pixels.empty()) return false;
  // The surface borrows the capture's pixels instead of copying them, so `capture` has to outlive
  // it.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(capture.pixels.data(), capture.width, capture.height,
                                                         32, capture.width * 4, SDL_PIXELFORMAT_ARGB8888);
  const bool saved = shot != nullptr && IMG_SavePNG(shot, file.c_str()) == 0;
  if (!saved) std::cerr << "The screenshot cannot be saved: " << SDL_GetError() << '\n';
  // SDL accepts null here, so a surface that could not be created needs no check.
  SDL_FreeSurface(shot);
  return saved;
}

}  // namespace Platform

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/core/FileAnalytics.h"
#include "platform/core/HouseAdNetwork.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

namespace Platform {

class DesktopWindow;
class SdlInput;
class SdlRenderer;

// The desktop program on SDL2: a portrait window that the UI covers (UiObject::Anchor), mouse,
// touch, keyboard and game pad input, a frame loop paced at 60 frames per second, and the pause notification
// when the window is minimised and restored. Without a window it renders into memory (screenshots, previews).
class SdlApp {
 public:
  struct Options {
    // The window's size in pixels; by default 9:16, as large as the display comfortably allows.
    std::optional<Vec2> windowSize;
    // Render into memory with the software renderer instead of opening a window.
    bool offscreen = false;
    // Frames to run before the loop ends by itself (0: until the window closes). Offscreen runs use
    // a fixed frame time of 1/60 s.
    int frames = 0;
    std::filesystem::path dataDir;
    // Asset folders searched before the shipped ones.
    std::vector<std::filesystem::path> extraAssetRoots;
    // Writes every pointer event to the log in design pixels.
    bool logPointer = false;
    // An SDL render driver by name ("opengl", "software", ...) for the window; empty: the one that
    // SDL_RENDER_DRIVER names, or else the one the app finds fastest here.
    std::string renderer;
    // Adds pointer events of its own to each frame (a scripted player).
    std::function<void(std::vector<PointerEvent>&)> scriptedInput;
  };

  explicit SdlApp(Options options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  bool Ready() const { return renderer_ != nullptr; }
  Runtime& GetRuntime() { return *runtime_; }
  // The run's ad network and analytics, which take the deployment's settings before the app starts.
  HouseAdNetwork& HouseAds() { return *ads_; }
  FileAnalytics& Analytics() { return *analytics_; }
  // What draws the frames, for the benchmarks' look at its caches.
  const SdlRenderer& Drawing() const { return *drawing_; }
  // Runs the frame loop; returns the process exit code.
  int Run();
  // Draws and presents the current frame unless the output already shows it; true when it drew.
  bool Present();
  // What the current frame shows (or a part of it, in design pixels), as 0xAARRGGBB pixels row by row.
  struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  };
  Capture CaptureFrame(std::optional<Rect> designArea = std::nullopt);
  // What the output shows as the last drawing left it, without drawing.
  Capture ShownFrame(std::optional<Rect> designArea = std::nullopt);
  // Draws the current frame and saves what it shows (or a part of it) as a PNG file.
  bool SaveScreenshot(const std::filesystem::path& file, std::optional<Rect> designArea = std::nullopt);

  // The data folder a desktop run uses unless told otherwise: $XDG_DATA_HOME/zentavo.
  static std::filesystem::path DefaultDataDir();

 private:
  void Render();
  Vec2 OutputSize() const;

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawing_;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<Runtime> runtime_;
  // The window's full screen and the sound's pause while it is out of sight; none off screen.
  std::unique_ptr<DesktopWindow> desktopWindow_;
  // What the output shows, and whether the window system lost it (exposed, resized).
  DisplayList shown_;
  bool redraw_ = true;
  // The software renderer keeps what it drew, so a frame can draw only what changed.
  bool keepsPixels_ = false;
  HouseAdNetwork* ads_ = nullptr;
  FileAnalytics* analytics_ = nullptr;
};

}  // namespace Platform

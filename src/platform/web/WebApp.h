#pragma once

#include <memory>
#include <vector>

#include "platform/Runtime.h"
#include "platform/web/CanvasRenderer.h"

namespace Platform {

// The game in a browser page: the frame loop on the page's animation frames, the page's canvas and
// its pointer, wheel and keys, a phone's keyboard for the text fields, and the browser's storage, network and
// sound as the run's services. Frames with nothing to do are skipped, and a frame that shows what the canvas
// shows is not drawn.
class WebApp {
 public:
  WebApp();
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  Runtime& GetRuntime() { return *runtime_; }
  // Hands the page's frames to the game; returns at once, the browser calls back for every frame.
  void Run();

 private:
  void Frame(double nowMs);
  // Hands the page's wheel, keys and typed text to the UI and returns its pointer events.
  std::vector<PointerEvent> TakeInput(const float* records, int count);
  // Draws the current frame unless the canvas already shows it; true when it drew.
  bool Present();

  std::unique_ptr<Runtime> runtime_;
  CanvasRenderer drawing_;
  // What the canvas shows, and whether the page lost it (resized, a picture decoded, the font came).
  DisplayList shown_;
  bool redraw_ = true;
  Vec2 screenSize_;
  double lastFrameMs_ = -1;
  // While the game has nothing to do, frames before this time are skipped unless input arrives.
  double wakeMs_ = 0;
  bool slept_ = false;
};

}  // namespace Platform

#pragma once

#include <memory>
#include <vector>

#include "platform/Runtime.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/MovingLayer.h"

namespace Platform {

// The game in a browser page: the frame loop on the page's animation frames, the page's canvas and
// its pointer, wheel and keys, a phone's keyboard for the text fields, and the browser's storage, network and
// sound as the run's services. While the game has nothing to do the page runs no frames, and a frame that
// shows what the canvas shows is not drawn.
class WebApp {
 public:
  WebApp();
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  Runtime& GetRuntime() { return *runtime_; }
  // Hands the page's frames to the game; returns at once, the browser calls back for the frames.
  void Run();
  // Runs the frame of the page's animation frame at `nowMs`; returns the milliseconds until the game
  // next has work (0: at the next frame; infinity: only input can bring some).
  double Frame(double nowMs);

 private:
  // Hands the page's wheel, keys and typed text to the UI and returns its pointer events.
  std::vector<PointerEvent> TakeInput(const float* records, int count);
  // What a frame did to the page (the numbers the page's frame statistics count).
  enum class Shown { Nothing = 0, Drawn = 1, Moved = 2 };
  // Shows the current frame unless the canvas already shows it: draws it, or moves the layer.
  Shown Present();

  std::unique_ptr<Runtime> runtime_;
  CanvasRenderer drawing_;
  MovingLayer layer_;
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

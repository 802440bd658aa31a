#pragma once

#include <memory>

#include "platform/Runtime.h"

namespace Platform {

// The game in a browser page: the frame loop on the page's animation frames, the page's canvas, and
// the browser's storage, network and sound as the run's services.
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

  std::unique_ptr<Runtime> runtime_;
  double lastFrameMs_ = -1;
};

}  // namespace Platform

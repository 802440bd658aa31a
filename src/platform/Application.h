#pragma once

#include <functional>

namespace Platform {

// The running app: frame rate, and the notification when it goes to or comes back from the background.
class Application {
 public:
  using PauseListener = std::function<void(bool paused)>;

  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
  // Called with true when the app goes to the background and false when it returns.
  static void SetPauseListener(PauseListener listener);
  // For backends: reports a change of the app's foreground state.
  static void NotifyPause(bool paused);
};

}  // namespace Platform

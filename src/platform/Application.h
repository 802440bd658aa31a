#pragma once

#include <functional>

namespace Platform {

// The running app: frame rate, and the notification when it goes to or comes back from the background.
class Application {
 public:
  using PauseListener = std::function<void(bool paused)>;

  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
  // How many times a second a slow, steady movement (the drag cue's hand) takes a new position (30
  // unless the backend sets it): a backend whose frames cost much takes fewer.
  static void SetGlideStepRate(int stepsPerSecond);
  static int GlideStepRate();
  // Called with true when the app goes to the background and false when it returns.
  static void SetPauseListener(PauseListener listener);
  // For backends: reports a change of the app's foreground state.
  static void NotifyPause(bool paused);
};

}  // namespace Platform

#pragma once

#include <SDL.h>

namespace Platform {

class SdlAudio;

// The player's window on a desktop: full screen on F11 or Alt+Enter, remembered in the preferences
// for the next start, and the sound paused while the window is minimised, hidden or in the
// background, back when it is in front again.
class DesktopWindow {
 public:
  // `audio` may be null (no audio device): then only the full screen is handled.
  DesktopWindow(SDL_Window* window, SdlAudio* audio) : window_(window), audio_(audio) {}

  // Goes full screen when the last run left it so.
  void RestoreFullscreen();
  // Toggles the full screen on F11 or Alt+Enter; true when the key was one of them.
  bool HandleKey(const SDL_KeyboardEvent& key);
  // After a window event: pauses or resumes the sound as the window left or came into sight.
  void Update();

  static bool IsFullscreenKey(SDL_Keycode key, Uint16 modifiers);
  // Whether a window with these flags is out of the player's sight or not the one being used.
  static bool OutOfSight(Uint32 windowFlags);

 private:
  SDL_Window* window_;
  SdlAudio* audio_;
};

}  // namespace Platform

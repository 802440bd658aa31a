/*
 * Switches the window's full screen and keeps the sound in step with its visibility. SDL's window
 * flags and the audio's own paused state are read afresh on each call, so no second copy of either
 * can drift. Only a switch made by key is written to the preferences.
 */
#include "platform/sdl/DesktopWindow.h"

#include <string>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/sdl/SdlAudio.h"

namespace Platform {

namespace {

// The preference that keeps the window's full screen across runs: 1 full screen, 0 a window.
constexpr const char* kFullscreenKey = "desktopFullscreen";

bool SetFullscreen(SDL_Window* window, bool fullscreen) {
  if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    Log::Write(fullscreen ? "Full screen: on" : "Full screen: off");
    return true;
  }
  Log::Write(std::string("The full screen cannot be switched: ") + SDL_GetError());
  return false;
}

}  // namespace

void DesktopWindow::RestoreFullscreen() {
  if (Preferences::Get().GetInt(kFullscreenKey, 0) == 1) SetFullscreen(window_, true);
}

bool DesktopWindow::HandleKey(const SDL_KeyboardEvent& key) {
  if (!IsFullscreenKey(key.keysym.sym, key.keysym.mod)) return false;
  // Both full screen modes of SDL share a bit with this mask, so either counts as on and the key
  // leaves it.
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  // A failed switch keeps the old preference, yet the key still counts as handled.
  if (SetFullscreen(window_, fullscreen)) Preferences::Get().SetInt(kFullscreenKey, fullscreen ? 1 : 0);
  return true;
}

void DesktopWindow::Update() {
  if (audio_ == nullptr) return;
  const bool outOfSight = OutOfSight(SDL_GetWindowFlags(window_));
  // Acting only on a difference keeps repeated window events from logging or pausing again.
  if (outOfSight != audio_->Paused()) {
    Log::Write(outOfSight ? "The window is out of sight: the sound pauses"
                          : "The window is back: the sound resumes");
    audio_->SetPaused(outOfSight);
  }
}

bool DesktopWindow::IsFullscreenKey(SDL_Keycode key, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt);
}

bool DesktopWindow::OutOfSight(Uint32 windowFlags) {
  return (windowFlags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 ||
         (windowFlags & SDL_WINDOW_INPUT_FOCUS) == 0;
}

}  // namespace Platform

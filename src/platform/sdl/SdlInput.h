#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/Input.h"

namespace Platform {

// Reads SDL's keyboard and game controller events as the keys the game answers, and keeps the game
// controllers open while they are attached.
//
// Keyboard: Esc, Z, R, H, the arrows (Shift held: shift), Space and Enter (Select), Tab, PageUp and
// PageDown. Pad: the d-pad and the left stick are the arrows (a shoulder button held: shift), A is
// Select, B and Start are Esc, X is H (hint), Y is Ctrl+Z (undo), a shoulder button alone pages. A push of
// the stick is one press until it comes back to the middle.
class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The key an event stands for, if any. A controller that is attached is opened, one that goes is
  // closed; a key held down long enough to repeat counts once.
  std::optional<KeyPress> Translate(const SDL_Event& event);

 private:
  std::optional<KeyPress> FromButton(const SDL_ControllerButtonEvent& button) const;
  std::optional<KeyPress> FromStick(const SDL_ControllerAxisEvent& axis);

  std::vector<SDL_GameController*> controllers_;
  // Which way the stick is pushed on each of its axes, x and y: -1, 0 or 1.
  std::array<int, 2> stick_{};
};

}  // namespace Platform

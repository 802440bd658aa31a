#pragma once

#include "platform/Input.h"

namespace Kestrune::Zentavo {

// The desktop's shortcuts: Esc closes the top window (or pauses the game), Ctrl+Z undoes, R restarts
// and H asks for a hint; the arrows, Shift and Select play the board (BoardFocus), and elsewhere Tab,
// the arrows and Select move a focus ring over the buttons and tap them (UiRoot::NavigateFocus). Each stands
// for a tap on its button and is taken only where that tap would reach the button, so a key can do nothing
// that a finger could not do at that moment.
class GameKeys {
 public:
  static void Answer(Platform::KeyPress press);
};

}  // namespace Kestrune::Zentavo

/*
 * Turns SDL events into the game's key presses, one event at a time. Translate sends each event to
 * the reader for keys, pad buttons or the stick, and handles controllers coming and going itself.
 * Keys and buttons are read from the event and the modifiers held at that moment, while the stick
 * depends on the side remembered from earlier motion. Events that mean nothing to the game give no
 * press.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace Platform {

namespace {

// How far the stick must be pushed to count as an arrow, and how far back it must come before the
// next push counts: apart, so that a stick held near the edge does not chatter.
constexpr Sint16 kStickPushed = 16000;
// Values between the two limits change nothing: at 12000 a stick that was pushed stays pushed, and
// one at rest stays at rest.
constexpr Sint16 kStickReleased = 8000;

std::optional<KeyPress> FromKey(const SDL_KeyboardEvent& key) {
  // The system's key repeat sends further key-down events, which are dropped here so that holding
  // a key acts once.
  if (key.repeat != 0) return std::nullopt;
  const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
  const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  const auto press = [control, shift](KeyPress::Key k) { return KeyPress{k, control, shift}; };
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
      return press(KeyPress::Key::Escape);
    case SDLK_z:
      return press(KeyPress::Key::Z);
    case SDLK_r:
      return press(KeyPress::Key::R);
    case SDLK_h:
      return press(KeyPress::Key::H);
    case SDLK_LEFT:
      return press(KeyPress::Key::Left);
    case SDLK_RIGHT:
      return press(KeyPress::Key::Right);
    case SDLK_UP:
      return press(KeyPress::Key::Up);
    case SDLK_DOWN:
      return press(KeyPress::Key::Down);
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return press(KeyPress::Key::Select);
    case SDLK_TAB:
      return press(KeyPress::Key::Tab);
    case SDLK_PAGEUP:
      return press(KeyPress::Key::PageUp);
    case SDLK_PAGEDOWN:
      return press(KeyPress::Key::PageDown);
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlInput::~SdlInput() {
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
}

std::optional<KeyPress> SdlInput::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return FromKey(event.key);
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index, while the removal and button events carry an
      // instance id. SDL also sends it for controllers already attached at the start, so no
      // separate scan is needed.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        controllers_.push_back(controller);
      }
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // This is null for a controller that was not opened. The list holds no null pointers, so the
      // search then finds nothing and nothing is closed.
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
      const auto it = std::find(controllers_.begin(), controllers_.end(), gone);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(*it);
        controllers_.erase(it);
      }
      return std::nullopt;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      return FromButton(event.cbutton);
    case SDL_CONTROLLERAXISMOTION:
      return FromStick(event.caxis);
    default:
      return std::nullopt;
  }
}

// Reads the shoulder buttons' state at the time of the press, since a button event carries no
// modifiers. If the controller is no longer open, the press counts as unshifted.
std::optional<KeyPress> SdlInput::FromButton(const SDL_ControllerButtonEvent& button) const {
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(button.which);
  const bool shift = controller != nullptr &&
                     (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0 ||
                      SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0);
  const auto press = [shift](KeyPress::Key k) { return KeyPress{k, false, shift}; };
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return press(KeyPress::Key::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return press(KeyPress::Key::Right);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return press(KeyPress::Key::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return press(KeyPress::Key::Down);
    case SDL_CONTROLLER_BUTTON_A:
      return press(KeyPress::Key::Select);
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      return press(KeyPress::Key::Escape);
    case SDL_CONTROLLER_BUTTON_X:
      return press(KeyPress::Key::H);
    case SDL_CONTROLLER_BUTTON_Y:
      // Control and shift are fixed here, so a held shoulder button does not turn undo into a
      // shifted key.
      return KeyPress{KeyPress::Key::Z, true, false};
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return press(KeyPress::Key::PageUp);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return press(KeyPress::Key::PageDown);
    default:
      return std::nullopt;
  }
}

// Gives a press only when the stick arrives at a new side. On the x axis, 9000 from rest gives
// nothing, 17000 gives Right, 12000 and 17000 again give nothing, 5000 clears the side, and the
// next 17000 gives Right once more. A jump from 20000 to -20000 gives Left at once, without a stop
// in the middle.
std::optional<KeyPress> SdlInput::FromStick(const SDL_ControllerAxisEvent& axis) {
  // The right stick and the triggers arrive as axis motion too and must not touch the left stick's
  // state.
  if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
  const bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
  int& side = stick_[horizontal ? 0 : 1];
  if (axis.value > -kStickReleased && axis.value < kStickReleased) {
    side = 0;
    return std::nullopt;
  }
  const int pushed = axis.value >= kStickPushed ? 1 : axis.value <= -kStickPushed ? -1 : 0;
  // Zero means the stick is between the limits. The remembered side has to stay as it is there, or
  // wavering around 16000 would press again and again.
  if (pushed == 0 || pushed == side) return std::nullopt;
  side = pushed;
  // The stick's y axis points down, as the rows count.
  if (horizontal) return KeyPress{pushed < 0 ? KeyPress::Key::Left : KeyPress::Key::Right};
  return KeyPress{pushed < 0 ? KeyPress::Key::Up : KeyPress::Key::Down};
}

}  // namespace Platform

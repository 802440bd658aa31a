#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "app/ServiceSettings.h"
#include "game/GameController.h"
#include "game/GameDataManager.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlInput.h"

// The board played through SDL's own events: key presses pushed into its queue and a virtual game
// controller's buttons and stick, read by the desktop program's event loop as a player's would be.
namespace {

using namespace Platform;
using Kestrune::Zentavo::GameController;
using Kestrune::Zentavo::GameDataManager;

// Frames between two steps of a player's input, and how long a pad button stays down.
constexpr int kStepFrames = 8;
constexpr int kButtonFrames = 3;

// Runs the offscreen desktop program on level 1 of the test catalogue; once the board is built,
// `step` is called every kStepFrames frames with the number of the step (from 0) and, kButtonFrames
// frames later, `release` with the same number. Once the run is over, `check` looks at the game while
// the program and SDL still stand.
void PlayLevelOne(const std::string& name, int steps, const std::function<void(int)>& step,
                  const std::function<void(int)>& release, const std::function<void()>& check) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("zentavo-" + name);
  std::filesystem::remove_all(data);
  int frame = 0;
  int first = -1;
  SdlApp::Options options;
  options.offscreen = true;
  options.extraAssetRoots = {TEST_CATALOGUE};
  options.dataDir = data;
  options.frames = 900;
  options.scriptedInput = [&](std::vector<PointerEvent>&) {
    ++frame;
    const GameController* board = GameController::Instance();
    if (first < 0 && board != nullptr && !board->DicBlock.empty()) first = frame + 30;
    if (first < 0 || frame < first) return;
    const int since = frame - first;
    if (since % kStepFrames == 0 && since / kStepFrames < steps) step(since / kStepFrames);
    if (since % kStepFrames == kButtonFrames && since / kStepFrames < steps) release(since / kStepFrames);
  };
  SdlApp app(std::move(options));
  ASSERT_TRUE(app.Ready());
  Kestrune::Zentavo::ApplyServiceSettings(app.HouseAds(), app.Analytics());
  Kestrune::Zentavo::StartApp(1);
  app.Run();
  ASSERT_GE(first, 0) << "the board was built";
  ASSERT_LT(first + steps * kStepFrames + 180, frame) << "the run ended before the steps and the win";
  check();
  std::filesystem::remove_all(data);
}

void ExpectWonInTwoMoves() {
  ASSERT_NE(GameController::Instance(), nullptr);
  EXPECT_EQ(GameController::Instance()->MoveNum(), 2);
  EXPECT_EQ(GameDataManager::Instance()->GetMoveData(0), 2) << "the win was recorded";
}

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

TEST(KeyAndPadTest, LevelOneIsWonWithTheKeyboardThroughSdlsEvents) {
  // Focus, to the block in the way, pick it up, one cell up, drop; back to the goal block, pick it up,
  // carry it to the exit, drop.
  const std::vector<SDL_Keycode> keys = {SDLK_RIGHT,  SDLK_RIGHT, SDLK_SPACE, SDLK_UP,
                                         SDLK_RETURN, SDLK_LEFT,  SDLK_SPACE, SDLK_RIGHT,
                                         SDLK_RIGHT,  SDLK_RIGHT, SDLK_RIGHT, SDLK_KP_ENTER};
  PlayLevelOne(
      "keys", static_cast<int>(keys.size()), [&](int i) { PushKey(keys[i]); }, [](int) {},
      ExpectWonInTwoMoves);
}

TEST(KeyAndPadTest, LevelOneIsWonWithAVirtualGamePadsDpadStickAndA) {
  SDL_Joystick* pad = nullptr;
  // A button press or a push of the stick, with the value that lets it go again.
  struct Input {
    bool stick;
    int control;
    Sint16 value;
  };
  const Input right{false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1};
  const Input a{false, SDL_CONTROLLER_BUTTON_A, 1};
  const Input stickUp{true, SDL_CONTROLLER_AXIS_LEFTY, -30000};
  const Input stickRight{true, SDL_CONTROLLER_AXIS_LEFTX, 30000};
  const Input left{false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1};
  const std::vector<Input> inputs = {right, right,      a,          stickUp,    a,          left,
                                     a,     stickRight, stickRight, stickRight, stickRight, a};
  const auto set = [&pad](const Input& input, bool down) {
    if (pad == nullptr) {
      // Attached once SDL runs; the program opens it as a game controller when SDL says it came.
      SDL_VirtualJoystickDesc desc{};
      desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      desc.name = "virtual pad";
      pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
      ASSERT_NE(pad, nullptr) << SDL_GetError();
    }
    if (input.stick) {
      SDL_JoystickSetVirtualAxis(pad, input.control, down ? input.value : 0);
    } else {
      SDL_JoystickSetVirtualButton(pad, input.control, down ? 1 : 0);
    }
  };
  // The pad is attached on the first step, a few frames before its first press.
  PlayLevelOne(
      "pad", static_cast<int>(inputs.size()) + 1,
      [&](int i) {
        if (i == 0) return set(Input{false, SDL_CONTROLLER_BUTTON_BACK, 0}, false);
        set(inputs[i - 1], true);
      },
      [&](int i) {
        if (i > 0) set(inputs[i - 1], false);
      },
      [&pad] {
        ExpectWonInTwoMoves();
        // While SDL still runs: its end closes the joysticks left open.
        if (pad != nullptr) SDL_JoystickClose(pad);
      });
}

// What the keyboard's and the pad's events stand for, read without a program around them.
TEST(KeyAndPadTest, EventsStandForTheGamesKeys) {
  SdlInput input;
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_LEFT;
  event.key.keysym.mod = KMOD_LSHIFT;
  auto press = input.Translate(event);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->key, KeyPress::Key::Left);
  EXPECT_TRUE(press->shift);
  event.key.repeat = 1;
  EXPECT_FALSE(input.Translate(event)) << "a repeat of a held key";
  event.key.repeat = 0;
  event.key.keysym.sym = SDLK_a;
  EXPECT_FALSE(input.Translate(event)) << "a key the game does not answer";

  // The stick: one press per push, none while it stays out or comes back, the next after it was back.
  event = {};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  std::vector<std::string> seen;
  for (const Sint16 value : {20000, 32000, 12000, 20000, 3000, 20000, -3000, -32767}) {
    event.caxis.value = value;
    const auto stick = input.Translate(event);
    seen.push_back(!stick                              ? "-"
                   : stick->key == KeyPress::Key::Down ? "down"
                   : stick->key == KeyPress::Key::Up   ? "up"
                                                       : "?");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "-", "-", "-", "-", "down", "-", "up"}));
}

}  // namespace

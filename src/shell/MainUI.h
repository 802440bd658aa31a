#pragma once

#include <string>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/UiComponent.h"
#include "platform/UiEvent.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "platform/UiWindow.h"
#include "shell/MyWindow.h"

namespace Kestrune::Zentavo {

// The one controller of the main page and of every pop-up window; it holds the player's profile.
// Its operations belong to many subsystems, and its sources are split among their folders.
class MainUI : public Platform::Behaviour {
 public:
  static MainUI* Instance();

  // The level being played or last started (from 1).
  int LevelNum() const { return levelNum; }
  // Starts level `level`: loads the game scene afresh.
  void StartGame(int level);

  // The result of a won level: records its stars and opens the next level.
  void ChangeLevelList(int level, int starNum);
  // Opens the game-over window of a won level with `starNum` stars.
  void ShowGameOver(int starNum);

  // The UI package of every window.
  std::string packageName = "Main";

  // Builds a window (it does not show it) from component `resName` of package `pkgName` into the
  // caller's field; its "closeBtn" closes it.
  void ShowMyWindow(MyWindow*& myWindow, std::string_view pkgName, std::string_view resName);
  // The usual close button: hides the button's window and lets waiting coins fly.
  void CloseBtn_OnClick(Platform::UiEventContext& context);
  // Shows (or, with `isShow` false, removes) the short tip that hides itself.
  void ShowTipsWin(std::string_view str, bool isShow);
  // The UI component of that name directly under the UI root, or null.
  static Platform::UiComponent* GetGComponentByName(std::string_view name);

  // Coins received and not yet shown on the coin label.
  int deltaCoinNum = 0;
  // Starts the coin flight when coins are waiting (after `myWindow`'s "aniEnd", when given).
  void PlayCoinAnim(MyWindow* myWindow);

  // Sound switches, stored in the preferences.
  bool isMusicOn = false;
  bool isSoundOn = false;
  void PlayButtonClip();
  void ChangeMusic(bool isOn);
  void ChangeSound(bool isOn);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int levelNum = 1;
  Platform::UiWindow* tipsWin = nullptr;
  Platform::UiComponent* tipsCom = nullptr;
  Platform::UiTransition* tipsTransition = nullptr;
  Platform::UiText* tipsText = nullptr;
};

}  // namespace Kestrune::Zentavo

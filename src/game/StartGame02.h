#pragma once

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Trackable.h"
#include "platform/UiButton.h"
#include "platform/UiComponent.h"
#include "platform/UiText.h"
#include "shell/ParticleWrapper.h"

namespace Kestrune::Zentavo {

// The in-game screen: level, moves and best result, the board in the middle, and the pause, undo,
// restart and hint buttons.
class StartGame02 : public Platform::Behaviour {
 public:
  static StartGame02* Instance();

  // The screen's root component, "GamePlay" of package "Main".
  Platform::WeakRef<Platform::UiComponent> GamePlay;
  // Hint mode is on: from a successful hint press until the hint display ends it.
  bool isSolveing = false;
  // The free booster (a solve paid by a rewarded ad) has been used on this screen.
  bool isFreeed = false;

  // Plays a transition of the board area.
  void PlayTrans(const std::string& str);
  // Sparks fly from the exit as the goal block leaves through it.
  void PlayExitBurst();
  void SetMoveText(int num);
  // Shows the undo button enabled, or disabled when there is nothing to undo.
  void SetUndoable(bool undoable);
  void SetLevelText();
  // `num02` is the level's best (0: none), `num01` its fewest possible moves: "14/12" or "--/12".
  void SetBestText(int num01, int num02);
  // The number of solves on the hint button.
  void SetPrompt();
  // After a rewarded ad paid a solve: marks the free booster as used and presses the hint button again.
  void StartPrompt();
  // Whether the screen's buttons (and the board inside it) take touches.
  void SetTouchable(bool touchable);

  void BtnPause_OnClick();
  void BtnUndo_OnClick();
  void BtnRefresh_OnClick();
  void BtnPrompt_OnClick();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::WeakRef<Platform::UiComponent> gamePlayGirdCom;
  Platform::WeakRef<Platform::UiText> levelText;
  Platform::WeakRef<Platform::UiText> movesText;
  Platform::WeakRef<Platform::UiText> bestTest;
  Platform::WeakRef<Platform::UiButton> btnPause, btnUndo, btnRefresh, btnPrompt;
  std::shared_ptr<ParticleWrapper> exitBurst;
  // A restart's transition has begun and has not rebuilt the board yet.
  bool rebuildPending = false;
};

}  // namespace Kestrune::Zentavo

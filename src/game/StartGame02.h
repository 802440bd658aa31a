#pragma once

#include <memory>
#include <string>

#include "game/BoardScreen.h"
#include "platform/Behaviour.h"
#include "platform/Trackable.h"
#include "platform/UiButton.h"
#include "platform/UiComponent.h"
#include "platform/UiText.h"
#include "shell/ParticleWrapper.h"

namespace Kestrune::Zentavo {

class GameController;

// The in-game screen: level, moves and best result, the board in the middle, and the pause, undo,
// restart and hint buttons.
class StartGame02 : public Platform::Behaviour, public BoardScreen {
 public:
  static StartGame02* Instance();

  // The screen's root component, "GamePlay" of package "Main".
  Platform::WeakRef<Platform::UiComponent> GamePlay;
  // Hint mode is on: from a successful hint press until the hint display ends it.
  bool isSolveing = false;
  // The free booster (a solve paid by a rewarded ad) has been used on this screen.
  bool isFreeed = false;

  void PlayTrans(const std::string& str) override;
  void PlayExitBurst() override;
  void SetMoveText(int num) override;
  void SetUndoable(bool undoable) override;
  void SetLevelText();
  // "14/12" or "--/12".
  void SetBestText(int num01, int num02) override;
  // The number of solves on the hint button.
  void SetPrompt();
  // After a rewarded ad paid a solve: marks the free booster as used and presses the hint button again.
  void StartPrompt();
  void SetTouchable(bool touchable) override;
  bool IsSolveing() const override { return isSolveing; }
  void EndSolveing() override;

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
  // The board in the middle of the screen.
  Platform::WeakRef<GameController> board_;
  // A restart's transition has begun and has not rebuilt the board yet.
  bool rebuildPending = false;

  // The buttons that a hint stops from acting look it: restart and hint are dimmed while it runs.
  void ShowHintMode();
};

}  // namespace Kestrune::Zentavo

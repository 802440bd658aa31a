/*
 * Drives the in-game screen: Start builds it from the UI package, hosts the board in it and wires
 * the buttons; presses then go to the board or to MainUI, and the board reports back through the
 * BoardScreen interface. The UI parts and the board are held by weak references that are tested
 * before use, so a call on a missing or destroyed part does nothing. Two flags order the work:
 * isSolveing blocks a new hint and a restart, and rebuildPending blocks a hint until the restart
 * has rebuilt the board.
 */
#include "game/StartGame02.h"

#include "ads/AdKind.h"
#include "game/GameController.h"
#include "platform/Log.h"
#include "platform/RunStorage.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/UiController.h"
#include "platform/UiGraph.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "platform/UiTransition.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// Sets a caption from the language file.
void Caption(UiComponent& screen, const char* name, const char* section, const char* key) {
  if (auto* text = dynamic_cast<UiText*>(screen.GetChild(name)))
    text->SetMarkup(LanguageReader::GetText(section, key));
}

}  // namespace

StartGame02* StartGame02::Instance() {
  return RunInstance<StartGame02>::Get();
}

void StartGame02::Awake() {
  RunInstance<StartGame02>::Set(this);
}

void StartGame02::OnDestroy() {
  RunInstance<StartGame02>::Clear(this);
  // The board was given a bare pointer to this screen, so it is withdrawn here; otherwise the
  // board could call a destroyed object.
  if (GameController* board = board_.Get()) board->SetScreen(nullptr);
}

void StartGame02::Start() {
  UiPackage::AddPackage("Main");
  auto screen = UiPackage::CreateObject("Main", "GamePlay");
  // Without a screen Start ends here with its references empty, and later calls to the text
  // setters do nothing.
  if (!screen) {
    Log::Write("The game screen cannot be built");
    return;
  }
  // Ownership passes to the UI root; from here on the bare pointer is used, since the smart
  // pointer has been moved from.
  UiComponent* gamePlay = UiRoot::Get().Add(std::move(screen));
  GamePlay = gamePlay;
  gamePlay->MakeFullScreen();
  gamePlay->SetBatching(true);

  Caption(*gamePlay, "textLabel01", "Home", "home08");
  Caption(*gamePlay, "textLabel02", "GameWin", "game01");
  Caption(*gamePlay, "textLabel03", "GameWin", "game02");
  levelText = gamePlay->GetChildAs<UiText>("levelLabel");
  SetLevelText();
  movesText = gamePlay->GetChildAs<UiText>("MovelLabel");
  SetMoveText(0);
  bestTest = gamePlay->GetChildAs<UiText>("BestLabel");

  btnPause = gamePlay->GetChildAs<UiButton>("btnPause");
  btnUndo = gamePlay->GetChildAs<UiButton>("btnUndo");
  btnRefresh = gamePlay->GetChildAs<UiButton>("btnRefresh");
  btnPrompt = gamePlay->GetChildAs<UiButton>("btnPrompt");
  // The handlers hold a weak reference, so a click that arrives after this object is destroyed
  // does nothing. Taking the member function as a parameter lets one lambda serve the four
  // buttons.
  const WeakRef<StartGame02> self(this);
  auto on = [self](void (StartGame02::*handler)()) {
    return [self, handler] {
      if (StartGame02* screen = self.Get()) (screen->*handler)();
    };
  };
  if (btnPause) btnPause->onClick.Add(std::function<void()>(on(&StartGame02::BtnPause_OnClick)));
  if (btnUndo) btnUndo->onClick.Add(std::function<void()>(on(&StartGame02::BtnUndo_OnClick)));
  if (btnRefresh) btnRefresh->onClick.Add(std::function<void()>(on(&StartGame02::BtnRefresh_OnClick)));
  if (btnPrompt) {
    btnPrompt->onClick.Add(std::function<void()>(on(&StartGame02::BtnPrompt_OnClick)));
    if (UiController* pop = btnPrompt->GetController("pop")) pop->SetSelectedIndex(1);
  }
  SetPrompt();

  // The board: one of its units is 100 pixels of the screen.
  if (auto prototype = Templates::LoadFile("Game/GameController.json")) {
    SceneNode* board = SceneManager::Get().Instantiate(*prototype);
    board->SetLocalScale({100, 100, 1});
    if (auto* controller = board->GetBehaviour<GameController>()) {
      board_ = controller;
      controller->SetLevel(MainUI::Instance()->LevelNum());
      controller->SetScreen(this);
    }
    if (auto* holder = dynamic_cast<UiGraph*>(gamePlay->GetChildByPath("gamePlayGird.gameBlcok02"))) {
      holder->SetHostedNode(board);
    }
  }

  // PlayTrans finds its transitions through this reference, so it has to be set before the call at
  // the end of Start.
  gamePlayGirdCom = gamePlay->GetChildAs<UiComponent>("gamePlayGird");
  if (UiComponent* area = gamePlayGirdCom.Get()) {
    exitBurst =
        MainUI::Instance()->GenerateParticle("ExitBurst", area->GetChildAs<UiGraph>("exitBurst"), true);
    if (UiTransition* refresh = area->GetTransition("aniRefreshBoard")) {
      // The second half of a restart begun by BtnRefresh_OnClick: when the transition reaches its
      // "refresh" label the board is rebuilt, and then hints and the restart button are released.
      // The label must stay in the transition, because rebuildPending is cleared here.
      refresh->SetHook("refresh", [self] {
        StartGame02* screen = self.Get();
        if (screen == nullptr) return;
        if (GameController* board = screen->board_.Get()) board->ReStart01();
        screen->rebuildPending = false;
        if (screen->btnRefresh) screen->btnRefresh->SetTouchable(true);
      });
    }
  }
  PlayTrans("aniCloseBoard");
}

void StartGame02::PlayTrans(const std::string& str) {
  UiComponent* area = gamePlayGirdCom.Get();
  UiTransition* transition = area != nullptr ? area->GetTransition(str) : nullptr;
  if (transition != nullptr) transition->Play();
}

void StartGame02::PlayExitBurst() {
  MainUI::Instance()->PlayParticle(exitBurst);
}

void StartGame02::SetMoveText(int num) {
  if (UiText* text = movesText.Get()) text->SetText(std::to_string(num));
}

void StartGame02::SetUndoable(bool undoable) {
  if (UiButton* button = btnUndo.Get()) button->SetEnabled(undoable);
}

void StartGame02::SetLevelText() {
  if (UiText* text = levelText.Get()) text->SetText(std::to_string(MainUI::Instance()->LevelNum()));
}

// The second argument comes first in the text: (12, 14) gives "14/12", and (12, 0) gives "--/12".
void StartGame02::SetBestText(int num01, int num02) {
  UiText* text = bestTest.Get();
  if (text == nullptr) return;
  text->SetText(num02 != 0 ? std::to_string(num02) + "/" + std::to_string(num01)
                           : "--/" + std::to_string(num01));
}

// Reads the count from MainUI, so it must be called again after totalSolveNum changes. With 3
// solves the label reads "3"; with 0 it takes a text from the language file.
void StartGame02::SetPrompt() {
  UiButton* button = btnPrompt.Get();
  auto* label = button != nullptr ? button->GetChildAs<UiText>("numLabel") : nullptr;
  if (label == nullptr) return;
  const int solves = MainUI::Instance()->totalSolveNum;
  // A count fits the round badge; the word that offers a free solve takes the wide one.
  if (UiController* badge = button->GetController("badge")) badge->SetSelectedIndex(solves == 0 ? 1 : 0);
  if (solves == 0) {
    label->SetMarkup(LanguageReader::GetText("StoreWin", "store03"));
  } else {
    label->SetText(std::to_string(solves));
  }
}

// The caller adds the solve first, so a count of 0 is 1 by now and the press can spend it. The
// flag is set before the press, so that a press with no solve left leads to BtnAdd_OnClick and not
// to another ad.
void StartGame02::StartPrompt() {
  isFreeed = true;
  BtnPrompt_OnClick();
}

void StartGame02::SetTouchable(bool touchable) {
  if (UiComponent* screen = GamePlay.Get()) screen->SetTouchable(touchable);
}

void StartGame02::BtnPrompt_OnClick() {
  // A search started now would run on the board that the restart is about to replace.
  if (isSolveing || rebuildPending) return;
  MainUI* mainUI = MainUI::Instance();
  // A solve in stock is spent on a hint. With none left, the press offers a rewarded ad until
  // isFreeed is set, and after that it goes to BtnAdd_OnClick.
  if (mainUI->totalSolveNum > 0) {
    mainUI->ChangeSolveNum();
    if (UiButton* button = btnPrompt.Get()) button->SetEnabled(false);
    // Set before HintBlock, so that a hint ending inside that call would not be marked as running
    // afterwards.
    isSolveing = true;
    SetPrompt();
    if (GameController* board = board_.Get()) board->HintBlock();
    Log::Write("BtnPrompt_OnClick");
  } else if (!isFreeed) {
    mainUI->AskForRewardedAd(AdKind::FreeHint);
  } else {
    mainUI->BtnAdd_OnClick();
  }
}

void StartGame02::BtnUndo_OnClick() {
  if (GameController* board = board_.Get()) board->ReMove();
  Log::Write("BtnUndo_OnClick");
}

// Only begins the restart; the board is replaced later, by the transition's hook. The button is
// locked so that a second press cannot play the transition again before the rebuild.
void StartGame02::BtnRefresh_OnClick() {
  if (isSolveing) return;
  if (UiButton* button = btnRefresh.Get()) button->SetTouchable(false);
  rebuildPending = true;
  PlayTrans("aniRefreshBoard");
  Log::Write("BtnRefresh_OnClick");
}

void StartGame02::BtnPause_OnClick() {
  MainUI::Instance()->ShowPauseGame();
  Log::Write("BtnPause_OnClick");
}

}  // namespace Kestrune::Zentavo

#include "game/GameController.h"
#include "game/HintAnim.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

std::string SearchTip() {
  return LanguageReader::GetText("GameWin", "game03");
}

// Half the screen's width in board units, less a margin: the hand reaches no farther right.
constexpr float kHandReach = Screen::DesignWidth / 2 / Camera::DesignPixelsPerUnit - 0.1f;

// Shows or hides the mark printed on a block (the goal block's arrow), if it has one.
void ShowOwnMark(SceneNode* block, bool shown) {
  if (SceneNode* mark = block != nullptr ? block->FindChild("body/mark") : nullptr) mark->SetActive(shown);
}

TouchArea* AreaOf(const BlockInfo& block) {
  SceneNode* tf = block.TF();
  SceneNode* body = tf != nullptr ? tf->Child(0) : nullptr;
  return body != nullptr ? body->GetBehaviour<TouchArea>() : nullptr;
}

}  // namespace

void GameController::ShowFirstCue() {
  for (const auto& [cell, block] : DicBlock) {
    if (block->Type() != 1) continue;
    // The hint's hand on the goal block, stroking all the way from it out through the exit, as the
    // finger is to drag; no search, no solve spent.
    nowSM = {block->DI(), PuzzleBoard::kExit};
    const float pitch = l * 0.01f;
    const float cellsToExit = static_cast<float>(sideNum - block->DI().Y) - block->Length() / 2.0f;
    PlaceHand(*block, {cellsToExit * pitch, 0});
    if (SceneNode* hand = hintGO.Get()) {
      hand->SetActive(true);
      if (auto* anim = hand->GetBehaviour<HintAnim>()) anim->StartHAnim();
    }
    firstCue = FirstCue::Shown;
    return;
  }
}

void GameController::EndFirstCue() {
  if (firstCue != FirstCue::Shown) return;
  firstCue = FirstCue::Ended;
  if (SceneNode* hand = hintGO.Get()) hand->SetActive(false);
}

void GameController::HintBlock() {
  focus_->PutBack();
  EndFirstCue();
  if (screen_ != nullptr) screen_->SetTouchable(false);
  MainUI::Instance()->ShowTipsWin(SearchTip(), true);
  AbleListBM(false);
  StartSequence(SolveSolve());
}

Sequence GameController::SolveSolve() {
  // One solver, made with the board, serves every hint of it, so its tables are allocated once.
  solver->Restart(GetMapByDicBlock());
  // The frame goes back to the loop after every 2000 candidate moves.
  while (solver->Step() == PuzzleSolver::Status::Running) co_await NextFrame{};
  if (solver->GetStatus() != PuzzleSolver::Status::Solved) {
    EndHintSearch();
    co_return;
  }
  Log::Write(solver->WinnerLine());
  smList = solver->Solution();
  smStack.assign(smList.rbegin(), smList.rend());
  smListNum = 0;
  if (SceneNode* hand = hintGO.Get()) hand->SetActive(true);
  if (SceneNode* arrow = arrowGO.Get()) arrow->SetActive(true);
  GeneOneStep();
  SetHintGO(nowSM.StartIndex);
  if (SceneNode* hand = hintGO.Get()) {
    if (auto* anim = hand->GetBehaviour<HintAnim>()) anim->StartHAnim();
  }
  if (screen_ != nullptr) screen_->SetTouchable(true);
  MainUI::Instance()->ShowTipsWin(SearchTip(), false);
}

void GameController::EndHintSearch() {
  Log::Write("No solution from this position after " + std::to_string(solver->CandidateCount()) +
             " candidate moves; the hint ends");
  MainUI::Instance()->ShowTipsWin(SearchTip(), false);
  if (screen_ != nullptr) {
    screen_->EndSolveing();
    screen_->SetTouchable(true);
  }
  AbleListBM(true);
}

void GameController::GeneOneStep() {
  smListNum += 1;
  nowSM = smStack.back();
  smStack.pop_back();
  const auto found = DicBlock.find(nowSM.StartIndex);
  nowBI = found != DicBlock.end() ? found->second : nullptr;
  for (const auto& frame : {frame2GO, frame3GO}) {
    if (SceneNode* node = frame.Get()) node->SetActive(false);
  }
  SetFrameGO();
}

void GameController::SetFrameGO() {
  if (!nowBI) return;
  SceneNode* frame = (nowBI->Length() == 2 ? frame2GO : frame3GO).Get();
  if (frame == nullptr) return;
  frame->SetLocalPosition(GetPosByIndex(nowSM.EndIndex));
  // Frames are drawn lying from their first cell; a vertical one turns to run down.
  frame->SetLocalRotation(nowBI->Style() == 1 ? 0.0f : -90.0f);
  frame->SetActive(true);
}

float GameController::GetArrowV(const BlockInfo& bi) const {
  const DoubleIndex e = nowSM.EndIndex;
  if (bi.Style() == 0) {
    if (e.X < bi.DI().X) return 90;
    if (e.X > bi.DI().X) return -90;
  } else if (bi.Style() == 1) {
    if (e.Y > bi.DI().Y) return 0;
    if (e.Y < bi.DI().Y) return 180;
  }
  return 0;
}

Vec2 GameController::GetHandV(const BlockInfo& bi) const {
  const float rotation = GetArrowV(bi);
  Vec2 direction{1, 0};
  if (rotation == 180) direction = {-1, 0};
  if (rotation == 90) direction = {0, 1};
  if (rotation == -90) direction = {0, -1};
  if (bi.Length() == 2) direction = direction * 0.75f;
  return direction * 1.66f;
}

Vec2 GameController::CentreOffset(const BlockInfo& bi) {
  // From the anchor cell's centre to the block's centre (with the default cell pitch).
  Vec2 o = bi.Style() == 1 ? Vec2{1, 0} : Vec2{0, -1};
  if (bi.Length() == 2) o = o * 0.5f;
  return o * 1.66f;
}

void GameController::PlaceHand(const BlockInfo& bi, Vec2 stroke) {
  SceneNode* hand = hintGO.Get();
  if (hand == nullptr) return;
  hand->SetLocalPosition(GetPosByIndex(bi.DI()) + Vec3(CentreOffset(bi)));
  if (auto* anim = hand->GetBehaviour<HintAnim>()) {
    // The hand rests right of the block; where it would leave the screen it rests on the left.
    anim->SetDir(stroke, hand->LocalPosition().x + anim->ReachRight(stroke) > kHandReach);
  }
}

void GameController::SetHintGO(DoubleIndex di) {
  const auto found = DicBlock.find(di);
  if (found == DicBlock.end()) return;
  const BlockInfo& bi = *found->second;
  const Vec2 o = CentreOffset(bi);
  PlaceHand(bi, GetHandV(bi));
  if (SceneNode* arrow = arrowGO.Get(); arrow != nullptr && bi.TF() != nullptr) {
    ShowOwnMark(arrow->Parent(), true);
    arrow->SetParent(bi.TF(), true);
    arrow->SetLocalPosition(Vec3(o));
    arrow->SetLocalRotation(GetArrowV(bi));
    // One arrow on the block: the hint's, not the goal block's own.
    ShowOwnMark(bi.TF(), false);
  }
  SetListBM(AreaOf(bi), false);
}

void GameController::IsNowEIndex(DoubleIndex di) {
  if (!IsSolveing()) return;
  if (!smStack.empty()) {
    if (di == nowSM.EndIndex) {
      StackDI.clear();
      ShowUndoable();
      GeneOneStep();
      di = nowSM.StartIndex;
    }
    SetHintGO(di);
    return;
  }
  screen_->EndSolveing();
  if (SceneNode* arrow = arrowGO.Get()) ShowOwnMark(arrow->Parent(), true);
  for (const auto& marker : {frame2GO, frame3GO, hintGO, arrowGO}) {
    if (SceneNode* node = marker.Get()) node->SetActive(false);
  }
}

}  // namespace Kestrune::Zentavo

/*
 * Runs one level on a six by six board, from building the blocks out of the level's table to
 * storing the result. ReStart01 clears the old attempt and rebuilds; a drag or key move then
 * enters through BookMove, and ReMove undoes it. Both hand a whole puzzle to Take, which keeps the
 * records in step with the rules. The puzzle and the records must agree on each block's anchor
 * cell, since that cell links a node to its block. The screen pointer may be null, so calls to it
 * are guarded.
 */
#include "game/GameController.h"

#include <optional>

#include "board/BoardString.h"
#include "board/LevelReader.h"
#include "game/BlockMove.h"
#include "game/GameDataManager.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/RunStorage.h"
#include "platform/SceneManager.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

GameController::GameController() : sideLength(996), sideNum(6) {}

// A copy for a new board carries the settings of the template, not the state of a board.
GameController::GameController(const GameController& other)
    : CloneableBehaviour(other), sideLength(other.sideLength), sideNum(other.sideNum) {}

GameController::~GameController() = default;

GameController* GameController::Instance() {
  return RunInstance<GameController>::Get();
}

void GameController::Awake() {
  RunInstance<GameController>::Set(this);
  // Made before the first build is started, because ReStart01 and ReMove use the focus without a
  // null check.
  focus_ = std::make_unique<BoardFocus>(*this);
  // Made when the level opens rather than at the first hint, so that the hint's first search runs
  // in tables already mapped; each hint restarts it on the position of the moment.
  solver = std::make_unique<PuzzleSolver>(BoardCode{});
  StartSequence(FirstBuild());
}

void GameController::OnDestroy() {
  RunInstance<GameController>::Clear(this);
}

// Waiting one frame lets the game screen hand over the level number and itself after Awake; built
// at once, the board would show level 1 and report to no screen.
Sequence GameController::FirstBuild() {
  co_await NextFrame{};
  ReStart01();
}

void GameController::ReStart01() {
  // Has to come first: putting a carried block back looks it up in the records, and the focus
  // outlines may hang on block nodes that are about to be destroyed.
  focus_->Reset();
  for (const auto& [cell, block] : DicBlock) {
    if (SceneNode* tf = block->TF()) tf->Destroy();
  }
  DicBlock.clear();
  ListBC2.clear();
  puzzle_ = PuzzleBoard();
  if (screen_ != nullptr) screen_->SetMoveText(0);
  StackDI.clear();
  ShowUndoable();
  // The cell size must be known before InitMap01, which places each block by it: 996 / 6 gives
  // 166.
  l = sideLength / static_cast<float>(sideNum);
  InitFrameGO();
  InitHintGO();
  InitMap00();
  InitMap01();
  // A stored result of 0 means level 1 has not been won yet; index 0 is level 1.
  if (levelNum == 1 && firstCue != FirstCue::Ended && GameDataManager::Instance()->GetMoveData(0) == 0) {
    ShowFirstCue();
  }
}

// X is the row and Y the column, so Y drives x and X drives y, negated because rows count
// downwards. 2.5 is the middle of indices 0 to 5, which puts the origin at the board's centre.
// With l at 166, cell (0, 0) lies at (-4.15, 4.15) and cell (5, 5) at (4.15, -4.15).
Vec3 GameController::GetPosByIndex(DoubleIndex di) const {
  return {(static_cast<float>(di.Y) - 2.5f) * l * 0.01f, -(static_cast<float>(di.X) - 2.5f) * l * 0.01f, 0};
}

std::shared_ptr<BlockInfo> GameController::GetBI(const SceneNode* tf) const {
  for (const auto& [cell, block] : DicBlock) {
    if (block->TF() == tf) return block;
  }
  return nullptr;
}

// Hides the shadow of a block that touches the bottom row. A style 0 block runs down from its
// anchor, so with length 2 it gets there at row 4 (4 + 2 == 6); a style 1 block lies in a single
// row and gets there at row 5. Call it again whenever a record changes cell.
void GameController::SetBlockShadow(const BlockInfo& bi) {
  SceneNode* tf = bi.TF();
  SceneNode* body = tf != nullptr ? tf->Child(0) : nullptr;
  SceneNode* shadow = body != nullptr ? body->Child(0) : nullptr;
  if (shadow == nullptr) return;
  bool hidden = false;
  if (bi.Style() == 0) hidden = bi.DI().X + bi.Length() == 6;
  if (bi.Style() == 1) hidden = bi.DI().X == 5;
  shadow->SetActive(!hidden);
}

// With false, the given area alone stays on, so a held block keeps its touches while the others
// lose theirs; with true, every listed area is on and the first argument has no effect.
void GameController::SetListBM(const TouchArea* bc2, bool isEnabled) {
  for (const auto& ref : ListBC2) {
    if (TouchArea* area = ref.Get()) area->SetEnabled(isEnabled || area == bc2);
  }
}

void GameController::AbleListBM(bool isEnabled) {
  for (const auto& ref : ListBC2) {
    if (TouchArea* area = ref.Get()) area->SetEnabled(isEnabled);
  }
}

// The three numbers are style, type and length, in that order: {1, 1, 2} asks for the template
// "block_1_1_2". Null means nothing was added to the board, and the caller must then leave the
// block out.
SceneNode* GameController::GeneOneBlock(DoubleIndex di, std::array<int32_t, 3> a) {
  const std::string name =
      "block_" + std::to_string(a[0]) + "_" + std::to_string(a[1]) + "_" + std::to_string(a[2]);
  const SceneNode* prototype = ResourceManager::GetBlock(name);
  if (prototype == nullptr) return nullptr;
  // The drag handler goes on the template's first child, its body.
  if (prototype->Child(0) == nullptr) {
    Log::Write("Template " + name + " has no body (no child) and cannot be placed");
    return nullptr;
  }
  SceneNode* block = SceneManager::Get().Instantiate(*prototype, &Node());
  // Named after the starting cell; Take moves the record but does not rename the node, so look
  // blocks up through the records.
  block->SetName(std::to_string(di.X) + "_" + std::to_string(di.Y));
  block->SetLocalPosition(GetPosByIndex(di));
  block->SetLocalScale({1, 1, 1});
  SceneNode* body = block->Child(0);
  body->AddBehaviour<BlockMove>(*this);
  ListBC2.emplace_back(body->AddBehaviour<TouchArea>());
  return block;
}

void GameController::InitFrameGO() {
  for (auto [field, name] : {std::pair{&frame2GO, "frame2"}, std::pair{&frame3GO, "frame3"}}) {
    // An instance that still exists is reused, so restarting a level does not pile up copies.
    if (!*field) {
      if (const SceneNode* prototype = ResourceManager::GetOther(name)) {
        *field = SceneManager::Get().Instantiate(*prototype, &Node());
      }
    }
    if (SceneNode* frame = field->Get()) {
      frame->SetParent(&Node(), false);
      frame->SetLocalScale({1, 1, 1});
      frame->SetActive(false);
    }
  }
}

void GameController::InitHintGO() {
  for (auto [field, name] : {std::pair{&hintGO, "Hint"}, std::pair{&arrowGO, "Arrow"}}) {
    if (!*field) {
      if (const SceneNode* prototype = ResourceManager::GetOther(name)) {
        *field = SceneManager::Get().Instantiate(*prototype);
      }
    }
    // The arrow may still sit on a block of the old board; it comes back before that block goes.
    if (SceneNode* marker = field->Get()) {
      marker->SetParent(&Node(), true);
      marker->SetActive(false);
    }
  }
}

void GameController::InitMap00() {
  // A damaged level was refused as the catalogue loaded; its board stays empty.
  const LevelReader::Level* record = LevelReader::GetLevel(LevelIndex());
  map = record != nullptr ? record->map : BlockTable{};
  // A puzzle without blocks that carries the level's figures over to InitMap01, which reads them
  // back when it builds the real one.
  puzzle_ = PuzzleBoard({}, record != nullptr ? record->minmove : 0, record != nullptr ? record->pack : 0);
  if (screen_ != nullptr) {
    screen_->SetBestText(puzzle_.MinMove(), GameDataManager::Instance()->GetMoveData(LevelIndex()));
  }
}

void GameController::InitMap01() {
  // A block whose template cannot be placed is left out of the puzzle, too, so that nothing unseen
  // stands in the way.
  std::vector<PuzzleBoard::Block> placed;
  for (const PuzzleBoard::Block& block : PuzzleBoard::FromTable(map)) {
    SceneNode* node = GeneOneBlock(block.anchor, {block.style, block.type, block.length});
    if (node == nullptr) continue;
    placed.push_back(block);
    auto record = std::make_shared<BlockInfo>(node, block.anchor, block.style, block.type, block.length);
    DicBlock[block.anchor] = record;
    SetBlockShadow(*record);
  }
  puzzle_ = PuzzleBoard(std::move(placed), puzzle_.MinMove(), puzzle_.Pack());
}

PuzzleBoard::Limits GameController::LimitV2(const SceneNode* tf) const {
  const std::shared_ptr<BlockInfo> record = GetBI(tf);
  const std::optional<std::size_t> block = record ? puzzle_.BlockAt(record->DI()) : std::nullopt;
  if (!block) return {};
  return puzzle_.SlideLimits(*block);
}

// The first limit must be the end with the smaller row or column. Limits (2, 0) and (2, 3) share a
// row, so x is kept between the world points of local -4.15 and 0.83 while y stays at its start.
// For a vertical slide the bounds swap, as the larger row has the smaller y. Equal limits take the
// first branch and pin the block.
Vec3 GameController::ClampV2(Vec3 wanted, const PuzzleBoard::Limits& SEDI, Vec3 startPos,
                             const SceneNode*) const {
  const Vec3 p0 = Node().TransformPoint(GetPosByIndex(SEDI[0]));
  const Vec3 p1 = Node().TransformPoint(GetPosByIndex(SEDI[1]));
  if (SEDI[0].X == SEDI[1].X) return {Clamp(wanted.x, p0.x, p1.x), startPos.y, 0};
  return {startPos.x, Clamp(wanted.y, p1.y, p0.y), 0};
}

// Updates puzzle, record and shadow but leaves the node where it is; moving the picture is up to
// the caller. The puzzle is replaced even when null is returned.
std::shared_ptr<BlockInfo> GameController::Take(PuzzleBoard next) {
  const std::optional<std::size_t> moved = puzzle_.MovedBlock(next);
  // Read before the puzzle is replaced, since the record is still filed under the old anchor.
  const DoubleIndex from = moved ? puzzle_.Blocks()[*moved].anchor : DoubleIndex{};
  puzzle_ = std::move(next);
  if (!moved) return nullptr;
  const auto it = DicBlock.find(from);
  if (it == DicBlock.end()) return nullptr;
  const std::shared_ptr<BlockInfo> old = it->second;
  DicBlock.erase(it);
  const DoubleIndex to = puzzle_.Blocks()[*moved].anchor;
  auto record = std::make_shared<BlockInfo>(old->TF(), to, old->Style(), old->Type(), old->Length());
  DicBlock[to] = record;
  SetBlockShadow(*record);
  return record;
}

GameController::Booked GameController::BookMove(const SolveMove& move) {
  std::optional<PuzzleBoard> next = puzzle_.After(move);
  if (!next) return Booked::Refused;
  // Compared with the attempt before the move, so a further move on a board already won does not
  // start the ending twice; it must be worked out before Take replaces that attempt.
  const bool wins = next->IsWon() && !puzzle_.IsWon();
  StackDI.push_back(puzzle_);
  Take(std::move(*next));
  if (screen_ != nullptr) screen_->SetMoveText(MoveNum());
  ShowUndoable();
  IsNowEIndex(move.EndIndex);
  if (!wins) return Booked::Counted;
  Log::Write("------ Game Over ------");
  Log::Write("您一共走了：" + std::to_string(MoveNum()) + "步");
  if (screen_ != nullptr) screen_->PlayExitBurst();
  StartSequence(EndGame());
  return Booked::Won;
}

void GameController::ShowUndoable() const {
  if (screen_ != nullptr) screen_->SetUndoable(!StackDI.empty());
}

bool GameController::IsSolveing() const {
  return screen_ != nullptr && screen_->IsSolveing();
}

void GameController::ReMove() {
  // Comes before the empty check, so a block carried by the keys is set down even when there is
  // nothing to undo.
  focus_->PutBack();
  if (StackDI.empty()) return;
  PuzzleBoard before = std::move(StackDI.back());
  StackDI.pop_back();
  ShowUndoable();
  const std::shared_ptr<BlockInfo> block = Take(std::move(before));
  if (!block) return;
  if (SceneNode* tf = block->TF()) {
    // A glide still running towards the undone cell would carry the picture away from the record.
    if (auto* handler = tf->Child(0)->GetBehaviour<BlockMove>()) handler->StopGlide();
    tf->SetLocalPosition(GetPosByIndex(block->DI()));
  }
  // The restored attempt brings its own move count, so nothing is subtracted here.
  if (screen_ != nullptr) screen_->SetMoveText(MoveNum());
  if (IsSolveing()) SetHintGO(block->DI());
}

int32_t GameController::GetStarNum() const {
  Log::Write(std::to_string(puzzle_.Allowance()) + "--------------------pack---------------------" +
             std::to_string(puzzle_.Pack()));
  return puzzle_.Stars();
}

Sequence GameController::EndGame() {
  if (screen_ != nullptr) screen_->SetTouchable(false);
  // Stored before the wait, so the result does not depend on the screen lasting through that
  // second.
  GameDataManager::Instance()->SetMoveData(LevelIndex(), MoveNum());
  co_await WaitSeconds{1};
  // Tested again after the wait, because the screen may have gone and handed over null meanwhile.
  if (screen_ != nullptr) screen_->PlayTrans("aniOpenBoard");
  const int32_t starNum = GetStarNum();
  // Takes the level as the player counts it, while the stored results use the index: level 7 is
  // entry 6.
  MainUI::Instance()->WinLevel(levelNum, starNum);
  MainUI::Instance()->ShowGameOver(starNum);
  if (screen_ != nullptr) {
    screen_->SetBestText(puzzle_.MinMove(), GameDataManager::Instance()->GetMoveData(LevelIndex()));
  }
}

}  // namespace Kestrune::Zentavo

/*
 * Turns a level record into scene blocks and keeps DicBlock, keyed by anchor cell, as the position
 * that the rules read; the scene nodes picture it. ReStart01 clears the old board and builds the
 * new one. During a drag, LimitV2 gives the first and last anchor a block can reach and ClampV2
 * holds its node between them. A finished drag enters through BookMove, which replaces the record,
 * counts the move, stacks it for undo and starts EndGame on a win; ReMove replays the replacement
 * backwards. In a DoubleIndex, X is the row, counted downwards, and Y the column.
 */
#include "game/GameController.h"

#include <algorithm>

#include "board/BoardString.h"
#include "board/LevelReader.h"
#include "game/BlockMove.h"
#include "game/GameDataManager.h"
#include "game/StartGame02.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/RunStorage.h"
#include "platform/SceneManager.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// The star allowance of each pack: moves over "minmove" that still earn two stars.
constexpr std::array<int32_t, 6> kAllowanceByPack = {5, 10, 15, 20, 5, 5};

}  // namespace

// The limits, shadows and cell centres below use 6, 5 and 2.5 directly, so a change of sideNum
// alone does not resize the board.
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
  // Made when the level opens rather than at the first hint, so that the hint's first search runs
  // in tables already mapped; each hint restarts it on the position of the moment.
  solver = std::make_unique<PuzzleSolver>(BoardCode{});
  StartSequence(FirstBuild());
}

void GameController::OnDestroy() {
  RunInstance<GameController>::Clear(this);
}

Sequence GameController::FirstBuild() {
  // SetLevel can be called only once this object exists. The wait of one frame leaves room for
  // that call; without it the build would use the default level 1.
  co_await NextFrame{};
  ReStart01();
}

void GameController::ReStart01() {
  // The records hold the way to the nodes, so the nodes are destroyed before the map is cleared.
  for (const auto& [cell, block] : DicBlock) {
    if (SceneNode* tf = block->TF()) tf->Destroy();
  }
  DicBlock.clear();
  ListBC2.clear();
  // A goal block of length 2 anchored here covers columns 4 and 5 of row 2, up against the right
  // edge.
  OverDI = {2, 4};
  MoveNum = 0;
  if (StartGame02* screen = StartGame02::Instance()) screen->SetMoveText(0);
  StackDI.clear();
  ShowUndoable();
  // 996 / 6 gives 166 per cell. This must be set before InitMap01, which places blocks through
  // GetPosByIndex.
  l = sideLength / static_cast<float>(sideNum);
  array.assign(static_cast<size_t>(sideNum), std::vector<int32_t>(static_cast<size_t>(sideNum), 0));
  InitFrameGO();
  InitHintGO();
  InitMap00();
  InitMap01();
  // A stored result of 0 counts as not yet won. firstCue is not reset by a restart, so a cue that
  // has ended stays away on this board.
  if (levelNum == 1 && firstCue != FirstCue::Ended && GameDataManager::Instance()->GetMoveData(0) == 0) {
    ShowFirstCue();
  }
}

// 2.5 is the middle of the indices 0 to 5, so the board is centred on its node. With l = 166, cell
// {2, 4} lies at x = 1.5 × 1.66 = 2.49 and y = 0.5 × 1.66 = 0.83; y is negated because rows count
// downwards.
Vec3 GameController::GetPosByIndex(DoubleIndex di) const {
  return {(static_cast<float>(di.Y) - 2.5f) * l * 0.01f, -(static_cast<float>(di.X) - 2.5f) * l * 0.01f, 0};
}

std::shared_ptr<BlockInfo> GameController::GetBI(const SceneNode* tf) const {
  for (const auto& [cell, block] : DicBlock) {
    if (block->TF() == tf) return block;
  }
  return nullptr;
}

void GameController::SetBlockShadow(const BlockInfo& bi) {
  SceneNode* tf = bi.TF();
  SceneNode* body = tf != nullptr ? tf->Child(0) : nullptr;
  SceneNode* shadow = body != nullptr ? body->Child(0) : nullptr;
  if (shadow == nullptr) return;
  bool hidden = false;
  // A vertical block of length 2 at row 4 gives 4 + 2 = 6: it reaches the bottom edge and its
  // shadow is hidden.
  if (bi.Style() == 0) hidden = bi.DI().X + bi.Length() == 6;
  if (bi.Style() == 1) hidden = bi.DI().X == 5;
  shadow->SetActive(!hidden);
}

// With false, the area passed in stays enabled while the others go off, so a held block keeps its
// touches and no second one can be picked up. With true, all go on and bc2 makes no difference.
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
  block->SetName(std::to_string(di.X) + "_" + std::to_string(di.Y));
  block->SetLocalPosition(GetPosByIndex(di));
  block->SetLocalScale({1, 1, 1});
  SceneNode* body = block->Child(0);
  body->AddBehaviour<BlockMove>();
  ListBC2.emplace_back(body->AddBehaviour<TouchArea>());
  return block;
}

void GameController::InitFrameGO() {
  for (auto [field, name] : {std::pair{&frame2GO, "frame2"}, std::pair{&frame3GO, "frame3"}}) {
    // A frame that still exists is reused, so restarts do not pile up copies under the board.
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
  minMove = record != nullptr ? record->minmove : 0;
  pack = record != nullptr ? record->pack : 0;
  if (StartGame02* screen = StartGame02::Instance()) {
    screen->SetBestText(minMove, GameDataManager::Instance()->GetMoveData(LevelIndex()));
  }
}

void GameController::InitMap01() {
  for (const auto& row : map) {
    // A row starts with the column and then the row, the reverse of DoubleIndex, followed by
    // style, type and length: {1, 2, 1, 1, 2} is anchored at {2, 1}.
    const DoubleIndex anchor{row[1], row[0]};
    SceneNode* node = GeneOneBlock(anchor, {row[2], row[3], row[4]});
    // A block without a node gets no record either, so its cells count as free in the move limits.
    if (node == nullptr) continue;
    auto block = std::make_shared<BlockInfo>(node, anchor, row[2], row[3], row[4]);
    DicBlock[anchor] = block;
    SetBlockShadow(*block);
  }
}

std::vector<DoubleIndex> GameController::GetArrayHS(DoubleIndex di, bool isH) const {
  std::vector<DoubleIndex> line;
  const size_t count = array.empty() ? 6 : array.front().size();
  for (size_t i = 0; i < count; ++i) {
    const auto k = static_cast<int32_t>(i);
    line.push_back(isH ? DoubleIndex{di.X, k} : DoubleIndex{k, di.Y});
  }
  return line;
}

std::vector<DoubleIndex> GameController::GetArrayBB(const BlockInfo* bi0) const {
  std::vector<DoubleIndex> covered;
  for (const auto& [cell, block] : DicBlock) {
    // The block itself is left out by pointer; otherwise its own cells would be listed among its
    // obstacles.
    if (block.get() == bi0) continue;
    for (int32_t i = 0; i < block->Length(); ++i) covered.push_back(block->DI() + block->AxisStep() * i);
  }
  return covered;
}

std::vector<DoubleIndex> GameController::GetHSXBB(const std::vector<DoubleIndex>& arr1,
                                                  const std::vector<DoubleIndex>& arr2) {
  std::vector<DoubleIndex> both;
  for (const DoubleIndex a : arr1) {
    for (const DoubleIndex b : arr2) {
      if (a == b) both.push_back(a);
    }
  }
  return both;
}

// Finds the nearest blocked cell on each side along the block's axis. For a horizontal block of
// length 2 at {2, 1} with another block on {2, 4}, low stays {2, -1} and high becomes {2, 4}, so
// GetSEDI returns anchors {2, 0} and {2, 2}.
std::array<DoubleIndex, 2> GameController::LimitV2(const SceneNode* tf) const {
  const std::shared_ptr<BlockInfo> record = GetBI(tf);
  if (!record) return {};
  const bool horizontal = record->Style() == 1;
  const DoubleIndex anchor = record->DI();
  const std::vector<DoubleIndex> obstacles =
      GetHSXBB(GetArrayHS(anchor, horizontal), GetArrayBB(record.get()));
  const DoubleIndex farEnd = anchor + record->AxisStep() * (record->Length() - 1);
  DoubleIndex low, high;
  if (horizontal) {
    // The walls count as blocked cells just outside the board, so an open line needs no case of
    // its own.
    low = {anchor.X, -1};
    high = {anchor.X, 6};
    for (const DoubleIndex c : obstacles) {
      // DicBlock has no order, so each obstacle must be compared with the nearest one found so
      // far.
      if (c.Y < anchor.Y && c.Y > low.Y) {
        low = c;
      } else if (c.Y > farEnd.Y && c.Y < high.Y) {
        high = c;
      }
    }
  } else {
    low = {-1, anchor.Y};
    high = {6, anchor.Y};
    for (const DoubleIndex c : obstacles) {
      if (c.X > farEnd.X && c.X < high.X) {
        high = c;
      } else if (c.X < anchor.X && c.X > low.X) {
        low = c;
      }
    }
  }
  return GetSEDI(low, high, *record);
}

// Both cells passed in are blocked. The first anchor is one past the low cell; the last is the
// high cell minus the length, as in 4 - 2 = 2, where the block covers columns 2 and 3.
std::array<DoubleIndex, 2> GameController::GetSEDI(DoubleIndex minSDI, DoubleIndex minEDI,
                                                   const BlockInfo& bi) {
  if (bi.Style() == 1)
    return {DoubleIndex{minSDI.X, minSDI.Y + 1}, DoubleIndex{minEDI.X, minEDI.Y - bi.Length()}};
  return {DoubleIndex{minSDI.X + 1, minSDI.Y}, DoubleIndex{minEDI.X - bi.Length(), minEDI.Y}};
}

Vec3 GameController::ClampV2(Vec3 wanted, const std::array<DoubleIndex, 2>& SEDI, Vec3 startPos,
                             const SceneNode*) const {
  const Vec3 p0 = Node().TransformPoint(GetPosByIndex(SEDI[0]));
  const Vec3 p1 = Node().TransformPoint(GetPosByIndex(SEDI[1]));
  // Equal rows mean a horizontal slide. A vertical block without room also lands here, and since
  // both ends are then the same cell, it is held in place.
  if (SEDI[0].X == SEDI[1].X) return {Clamp(wanted.x, p0.x, p1.x), startPos.y, 0};
  // The lower row has the smaller y, so p1 is the minimum here.
  return {startPos.x, Clamp(wanted.y, p1.y, p0.y), 0};
}

// The target must not be another block's anchor, because the assignment would replace that block's
// record. The scene node is not moved here: a drag glides it and an undo sets its position.
std::shared_ptr<BlockInfo> GameController::MoveRecord(DoubleIndex from, DoubleIndex to) {
  const auto it = DicBlock.find(from);
  if (it == DicBlock.end()) return nullptr;
  const std::shared_ptr<BlockInfo> old = it->second;
  // The old entry goes before the new one is stored, so equal cells would not erase the new
  // record; `old` keeps the replaced one alive meanwhile.
  DicBlock.erase(it);
  auto moved = std::make_shared<BlockInfo>(old->TF(), to, old->Style(), old->Type(), old->Length());
  DicBlock[to] = moved;
  SetBlockShadow(*moved);
  return moved;
}

std::shared_ptr<BlockInfo> GameController::BookMove(const SolveMove& move) {
  const std::shared_ptr<BlockInfo> block = MoveRecord(move.StartIndex, move.EndIndex);
  // With no block anchored at the start cell, nothing is counted or stacked.
  if (!block) return nullptr;
  MoveNum += 1;
  if (StartGame02* screen = StartGame02::Instance()) screen->SetMoveText(MoveNum);
  StackDI.push_back(move);
  ShowUndoable();
  IsNowEIndex(move.EndIndex);
  if (IsWon(*block)) {
    Log::Write("------ Game Over ------");
    Log::Write("您一共走了：" + std::to_string(MoveNum) + "步");
    if (StartGame02* screen = StartGame02::Instance()) screen->PlayExitBurst();
    StartSequence(EndGame());
  }
  return block;
}

void GameController::ShowUndoable() const {
  if (StartGame02* screen = StartGame02::Instance()) screen->SetUndoable(!StackDI.empty());
}

bool GameController::IsWon(const BlockInfo& block) const {
  return block.Type() == 1 && block.DI() == OverDI;
}

void GameController::ReMove() {
  if (StackDI.empty()) return;
  const SolveMove last = StackDI.back();
  StackDI.pop_back();
  ShowUndoable();
  // The ends are swapped: a move from {2, 1} to {2, 3} is undone by finding the block at {2, 3}.
  // Taking moves back in reverse order ensures the old cells are free again.
  const std::shared_ptr<BlockInfo> block = MoveRecord(last.EndIndex, last.StartIndex);
  if (!block) return;
  if (SceneNode* tf = block->TF()) {
    // A glide still running towards the undone cell would carry the picture away from the record.
    if (auto* handler = tf->Child(0)->GetBehaviour<BlockMove>()) handler->StopGlide();
    tf->SetLocalPosition(GetPosByIndex(last.StartIndex));
  }
  MoveNum -= 1;
  StartGame02* screen = StartGame02::Instance();
  if (screen != nullptr) screen->SetMoveText(MoveNum);
  if (screen != nullptr && screen->isSolveing) SetHintGO(last.StartIndex);
}

// A pack outside 0 to 5 allows no extra moves for two stars.
int32_t GameController::GetNumByPack() const {
  return pack >= 0 && pack < static_cast<int32_t>(kAllowanceByPack.size()) ? kAllowanceByPack[pack] : 0;
}

// With minMove 12 in pack 1, whose allowance is 10, 12 moves earn three stars, 22 earn two and 23
// earn one.
int32_t GameController::GetStarNum() const {
  const int32_t allowance = GetNumByPack();
  Log::Write(std::to_string(allowance) + "--------------------pack---------------------" +
             std::to_string(pack));
  const int32_t d = MoveNum - minMove;
  if (d == 0) return 3;
  if (d <= allowance) return 2;
  return 1;
}

Sequence GameController::EndGame() {
  if (StartGame02* screen = StartGame02::Instance()) screen->SetTouchable(false);
  // The result is stored before the wait, so leaving during that second does not lose it. MoveNum
  // must stay unchanged until GetStarNum reads it afterwards.
  GameDataManager::Instance()->SetMoveData(LevelIndex(), MoveNum);
  co_await WaitSeconds{1};
  // The screen may have gone during the wait, so it is looked up again.
  if (StartGame02* screen = StartGame02::Instance()) screen->PlayTrans("aniOpenBoard");
  const int32_t starNum = GetStarNum();
  MainUI::Instance()->ChangeLevelList(levelNum, starNum);
  MainUI::Instance()->ShowGameOver(starNum);
  if (StartGame02* screen = StartGame02::Instance()) {
    screen->SetBestText(minMove, GameDataManager::Instance()->GetMoveData(LevelIndex()));
  }
}

}  // namespace Kestrune::Zentavo

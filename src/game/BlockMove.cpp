#include "game/BlockMove.h"

#include <cmath>

#include "game/GameController.h"
#include "platform/SceneNode.h"
#include "platform/Time.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kSlideClip = 7;
constexpr int kLandingClip = 8;
// Board-node units per second of a gliding or leaving block.
constexpr float kGlideSpeed = 15;
// How far a held block's body rises over its shadow.
constexpr float kLift = 0.07f;

bool Differs(Vec3 a, Vec3 b, float tolerance) {
  return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance;
}

}  // namespace

BlockMove::BlockMove(GameController& board) : board_(&board), rate(board.l / 100 * 0.9f) {}

void BlockMove::Awake() {
  tfP = Node().Parent();
  bc2 = Node().GetBehaviour<TouchArea>();
  if (SceneNode* shadow = Node().Child(0)) shadowRest = shadow->LocalPosition();
}

int32_t BlockMove::GetRateXY(float xy) const {
  const auto h = static_cast<int32_t>(xy / (rate * 0.5f));
  return h / 2 + h % 2;
}

void BlockMove::StopGlide() {
  positionAnimCor.Stop();
}

bool BlockMove::Begin() {
  GameController* board = board_.Get();
  if (board == nullptr || tfP == nullptr) return false;
  if (bc2 == nullptr) bc2 = Node().GetBehaviour<TouchArea>();
  board->SetListBM(bc2, false);
  board->EndFirstCue();
  const std::shared_ptr<BlockInfo> record = board->GetBI(tfP);
  if (!record) return false;
  startIndex = record->DI();
  // A block caught while it still glides, or while the keys carry it, is put on its cell first, so
  // that the drag is measured from the cell the record names and can never end outside its limits.
  if (positionAnimCor.IsRunning() || held_) {
    positionAnimCor.Stop();
    held_ = false;
    tfP->SetLocalPosition(board->GetPosByIndex(startIndex));
  }
  SEDI = board->LimitV2(tfP);
  Lift(true);
  return true;
}

void BlockMove::OnPointerDown(Vec2 world) {
  if (!Begin()) return;
  startLocalPos = tfP->LocalPosition();
  startPos = tfP->WorldPosition();
  offsetPM = Vec3(world) - startPos;
  movePoint = tfP->LocalPosition();
  IsDraging = true;
  checkBlockPositionCor = StartSequence(CheckBlockPosition());
}

bool BlockMove::Hold() {
  if (!Begin()) return false;
  held_ = true;
  carriedTo_ = startIndex;
  return true;
}

void BlockMove::Carry(int32_t cells) {
  GameController* board = board_.Get();
  const std::shared_ptr<BlockInfo> record = board != nullptr && held_ ? board->GetBI(tfP) : nullptr;
  if (!record) return;
  // The limits lie on the block's line, so along it the flat index orders the cells.
  const DoubleIndex wanted = carriedTo_ + record->AxisStep() * cells;
  if (wanted.Flat() < SEDI[0].Flat() || wanted.Flat() > SEDI[1].Flat()) return;
  carriedTo_ = wanted;
  tfP->SetLocalPosition(board->GetPosByIndex(carriedTo_));
}

void BlockMove::Drop() {
  if (!held_) return;
  held_ = false;
  End(carriedTo_);
}

void BlockMove::PutBack() {
  GameController* board = board_.Get();
  if (!held_ || board == nullptr) return;
  held_ = false;
  Lift(false);
  if (!board->IsSolveing()) board->SetListBM(bc2, true);
  tfP->SetLocalPosition(board->GetPosByIndex(startIndex));
}

void BlockMove::Lift(bool lifted) {
  // The body rises and its shadow falls back, so the shadow seems to grow under the held block.
  Node().SetLocalPosition({0, lifted ? kLift : 0, 0});
  if (SceneNode* shadow = Node().Child(0)) {
    shadow->SetLocalPosition(lifted ? shadowRest + Vec3{kLift / 2, -2 * kLift, 0} : shadowRest);
  }
}

void BlockMove::Follow(Vec2 world) {
  const Vec3 clamped = board_->ClampV2(Vec3(world) - offsetPM, SEDI, startPos, tfP);
  tfP->SetWorldPosition({clamped.x, clamped.y, 0});
}

void BlockMove::OnPointerDrag(Vec2 world) {
  if (!IsDraging || !board_) return;
  Follow(world);
  SoundManager* sound = SoundManager::Instance();
  if (Differs(tfP->LocalPosition(), movePoint, 0.01f) && !sound->IsBallPlaying()) {
    sound->PlayBallMusic(ResourceManager::GetClip(kSlideClip), true);
  }
  movePoint = tfP->LocalPosition();
}

Sequence BlockMove::CheckBlockPosition() {
  while (IsDraging) {
    const Vec3 remembered = tfP->LocalPosition();
    co_await WaitSeconds{0.4};
    if (!IsDraging) break;
    if (!Differs(tfP->LocalPosition(), remembered, 0.00001f)) {
      SoundManager::Instance()->PlayBallMusic(ResourceManager::GetClip(kSlideClip), false);
    }
  }
}

void BlockMove::OnPointerUp(Vec2 world) {
  GameController* board = board_.Get();
  if (!IsDraging || board == nullptr) return;
  // A quick flick may lift the finger well past the last drag step: the cell is where it lifted.
  Follow(world);
  checkBlockPositionCor.Stop();
  IsDraging = false;
  SoundManager::Instance()->PlayBallMusic(ResourceManager::GetClip(kSlideClip), false);

  const Vec3 p = tfP->LocalPosition();
  const int32_t dY = GetRateXY(p.x - startLocalPos.x);
  const int32_t dX = GetRateXY(startLocalPos.y - p.y);
  End(startIndex + DoubleIndex{dX, dY});
}

void BlockMove::End(DoubleIndex target) {
  GameController* board = board_.Get();
  if (board == nullptr) return;
  Lift(false);
  if (!board->IsSolveing()) board->SetListBM(bc2, true);
  positionAnimCor.Stop();
  if (target == startIndex) {
    positionAnimCor = StartSequence(PositionAnim(startIndex));
    return;
  }
  const GameController::Booked booked = board->BookMove({startIndex, target});
  // A move the board refuses glides back to where the block stood.
  positionAnimCor =
      StartSequence(PositionAnim(booked == GameController::Booked::Refused ? startIndex : target));
  if (booked == GameController::Booked::Won) StartSequence(GameOverAnim());
}

Sequence BlockMove::PositionAnim(DoubleIndex di) {
  GameController* board = board_.Get();
  if (board == nullptr) co_return;
  const Vec3 goal = board->GetPosByIndex(di);
  while ((tfP->LocalPosition() - goal).XY().Length() > 0.05f) {
    co_await NextFrame{};
    tfP->SetLocalPosition(MoveTowards(tfP->LocalPosition(), goal, kGlideSpeed * Time::DeltaTime()));
  }
  tfP->SetLocalPosition(goal);
  SoundManager::Instance()->PlayEffect(kLandingClip);
}

Sequence BlockMove::GameOverAnim() {
  const Vec3 goal = tfP->LocalPosition() + Vec3{10, 0, 0};
  float timeLeft = 0.5f;
  while (timeLeft > 0) {
    co_await NextFrame{};
    timeLeft -= Time::DeltaTime();
    tfP->SetLocalPosition(MoveTowards(tfP->LocalPosition(), goal, kGlideSpeed * Time::DeltaTime()));
  }
  tfP->SetActive(false);
}

}  // namespace Kestrune::Zentavo

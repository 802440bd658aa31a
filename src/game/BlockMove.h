#pragma once

#include "board/DoubleIndex.h"
#include "board/PuzzleBoard.h"
#include "platform/Behaviour.h"
#include "platform/Sequence.h"
#include "platform/TouchArea.h"

namespace Kestrune::Zentavo {

class GameController;

// The drag handler on a block's body: the block follows the finger along its axis within its limits;
// on release it snaps to a cell, glides there and, on another cell, the move is counted.
class BlockMove : public Platform::Behaviour {
 public:
  // The board that made the block; it outlives the handler, whose node lies under the board's.
  explicit BlockMove(GameController& board);

  // A displacement along one axis, in board-node units, as a whole number of cells: k cells from
  // (2k - 1) × 0.45 of a cell on, so that a short drag already moves one cell.
  int32_t GetRateXY(float xy) const;
  // Ends a glide that has not reached its cell (the undo puts the block in place itself).
  void StopGlide();
  bool IsDraging = false;

 protected:
  void Awake() override;
  void OnPointerDown(Platform::Vec2 world) override;
  void OnPointerDrag(Platform::Vec2 world) override;
  void OnPointerUp(Platform::Vec2 world) override;

 private:
  // Raises the block's body over its shadow while it is held, and puts it back.
  void Lift(bool lifted);
  // Puts the block where the pointer's world point holds it, within its limits.
  void Follow(Platform::Vec2 world);
  Platform::Sequence CheckBlockPosition();
  Platform::Sequence PositionAnim(DoubleIndex di);
  Platform::Sequence GameOverAnim();

  Platform::WeakRef<GameController> board_;
  Platform::SceneNode* tfP = nullptr;
  // The anchor cell when the touch began; none while no touch is held.
  DoubleIndex startIndex;
  Platform::TouchArea* bc2 = nullptr;
  Platform::Vec3 startLocalPos;
  Platform::Vec3 startPos;
  Platform::Vec3 offsetPM;
  PuzzleBoard::Limits SEDI;
  float rate = 0;
  Platform::Vec3 movePoint;
  // The shadow's place under the resting body.
  Platform::Vec3 shadowRest;
  Platform::SequenceHandle checkBlockPositionCor;
  Platform::SequenceHandle positionAnimCor;
};

}  // namespace Kestrune::Zentavo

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

  // Keyboard and pad play, each step the counterpart of a touch's. Hold picks the block up as a press
  // does (false when it is no block of the board); Carry moves the held block by cells along its line,
  // no farther than its limits; Drop lets it go where it is carried, as a release on that cell would;
  // PutBack sets it down on the cell it was picked up from, as if it had never been held. A press on
  // the held block takes it over from the keys.
  bool Hold();
  void Carry(int32_t cells);
  void Drop();
  void PutBack();
  bool Held() const { return held_; }
  // The cell the held block is carried to.
  DoubleIndex CarriedTo() const { return carriedTo_; }

 protected:
  void Awake() override;
  void OnPointerDown(Platform::Vec2 world) override;
  void OnPointerDrag(Platform::Vec2 world) override;
  void OnPointerUp(Platform::Vec2 world) override;

 private:
  // What a press and a key's hold have in common: the block is caught on its record's cell, lifted,
  // and the only one to take touches; false when it is no block of the board.
  bool Begin();
  // What a release and a key's drop have in common: the block is set down on `target` and glides
  // there; it is a counted move when `target` is another cell.
  void End(DoubleIndex target);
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
  // Held by the keys, and where to.
  bool held_ = false;
  DoubleIndex carriedTo_;
};

}  // namespace Kestrune::Zentavo

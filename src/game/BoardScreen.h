#pragma once

#include <string>

namespace Kestrune::Zentavo {

// What the board needs of the game screen around it: the texts and the undo button it keeps up to
// date, the board area's transitions and sparks, whether the screen takes touches, and the hint mode
// that the screen's hint button starts and the board's hint display ends.
class BoardScreen {
 public:
  virtual void SetMoveText(int num) = 0;
  // Shows the undo button enabled, or disabled when there is nothing to undo.
  virtual void SetUndoable(bool undoable) = 0;
  // `num02` is the level's best (0: none), `num01` its fewest possible moves.
  virtual void SetBestText(int num01, int num02) = 0;
  // Plays a transition of the board area.
  virtual void PlayTrans(const std::string& str) = 0;
  // Sparks fly from the exit as the goal block leaves through it.
  virtual void PlayExitBurst() = 0;
  // Whether the screen's buttons (and the board inside it) take touches.
  virtual void SetTouchable(bool touchable) = 0;
  // Hint mode: on from a successful hint press until the hint display ends it.
  virtual bool IsSolveing() const = 0;
  virtual void EndSolveing() = 0;

 protected:
  ~BoardScreen() = default;
};

}  // namespace Kestrune::Zentavo

#pragma once

#include <cstddef>
#include <optional>

#include "board/DoubleIndex.h"
#include "platform/Input.h"
#include "platform/SceneNode.h"
#include "platform/Trackable.h"

namespace Kestrune::Zentavo {

class BlockMove;
class GameController;

// Play of the board by keyboard or pad. The first arrow or Select shows the focus, an outline on the
// goal block; the arrows then move it to the nearest block that way. Shift with an arrow along the
// focused block's line slides it one cell; Select picks it up, the arrows carry it along its line and
// Select drops it, Escape puts it back. Every slide and drop is the move that a drag to that cell is,
// and only a block that a finger could touch at that moment takes the keys.
class BoardFocus {
 public:
  explicit BoardFocus(GameController& board) : board_(board) {}

  // Whether the key was the board's to answer.
  bool Answer(Platform::KeyPress press);
  // Sets a carried block down where it was picked up, before the board changes under it.
  void PutBack();
  // Forgets the focus before the blocks are built anew; the outlines go back under the board.
  void Reset();

 private:
  // The root node of a block of the puzzle, or null.
  Platform::SceneNode* RootOf(std::size_t block) const;
  // The handler of a block of the puzzle that a finger could touch now, or null.
  BlockMove* Reachable(std::size_t block) const;
  // Where the focus goes first: the goal block, or else the first block that takes touches.
  std::optional<std::size_t> FirstReachable() const;
  // The nearest block that takes touches from the focused one in the direction of the step.
  std::optional<std::size_t> Neighbour(std::size_t from, DoubleIndex step) const;
  // The focused block's handler while it is carried, or null.
  BlockMove* Carried() const;
  // Puts the outline of the block's length on the focused block.
  void ShowOutline();

  GameController& board_;
  std::optional<std::size_t> focused_;
  Platform::WeakRef<Platform::SceneNode> outline2_, outline3_;
};

}  // namespace Kestrune::Zentavo

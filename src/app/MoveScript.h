#pragma once

#include <string>
#include <vector>

#include "board/SolveMove.h"
#include "platform/Input.h"

namespace Kestrune::Zentavo {

// Plays moves on the board the way a player would, by dragging blocks with the pointer, one move after
// another: "r,c>r,c" anchor cells (row, column) separated by ';' or spaces.
class MoveScript {
 public:
  // Empty, with `error` set, when the text is not a list of moves.
  static std::vector<SolveMove> Parse(const std::string& text, std::string& error);

  explicit MoveScript(std::vector<SolveMove> moves) : moves_(std::move(moves)) {}
  // Appends this frame's pointer events.
  void Feed(std::vector<Platform::PointerEvent>& events);
  // Every move has been played and has settled.
  bool Done() const { return next_ >= moves_.size(); }

 private:
  std::vector<SolveMove> moves_;
  size_t next_ = 0;
  int step_ = 0;
};

}  // namespace Kestrune::Zentavo

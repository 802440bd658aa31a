#pragma once

#include <vector>

#include "board/GameState.h"

class PuzzleSolver;

// What a level's position is like to play, from the game's own first shortest solution: the
// fewest moves, how open the first move is, how many moves are forced, and whether every block
// that the solution never moves is needed.
//
// A move of the solution is forced when the block it moves is the only one that can move at all,
// apart from the block moved just before (moving that one again never shortens a solution).
class LevelRating {
 public:
  // Rates a position that can be won (see PackedBoard for what the code must be) with `solver`,
  // restarted at it: making a solver maps and writes a megabyte of tables, which a run that rates
  // thousands of positions would otherwise pay for each.
  LevelRating(const BoardCode& code, PuzzleSolver& solver);

  // False when the position cannot be won; nothing else is rated then.
  bool Solvable() const { return solvable_; }
  // The fewest moves to the win.
  int Moves() const { return moves_; }
  // The number of blocks, the goal block included.
  int Blocks() const { return blocks_; }
  // The number of blocks that can move in the position: the first move's choices.
  int Choices() const { return choices_; }
  // The number of forced moves of the solution.
  int ForcedMoves() const { return forced_; }
  // True when taking away any block that the solution never moves makes the level shorter, so the
  // level has no blocks that are only decoration. Solves the level once more for each such block,
  // with `solver`.
  bool IsMinimal(PuzzleSolver& solver) const;

 private:
  BoardCode code_;
  bool solvable_ = false;
  int moves_ = 0;
  int blocks_ = 0;
  int choices_ = 0;
  int forced_ = 0;
  // The anchor cells of the blocks that the solution never moves.
  std::vector<int> unmoved_;
};

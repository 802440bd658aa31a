/*
 * Solves the position once, then replays the solution on a packed board, counting the blocks free
 * to move before each step and marking those that the solution moves. IsMinimal later removes the
 * unmarked blocks one at a time and solves again.
 */
#include "levels/LevelRating.h"

#include <algorithm>

#include "board/MoveGenerator.h"
#include "board/PackedBoard.h"
#include "board/PuzzleSolver.h"

LevelRating::LevelRating(const BoardCode& code, PuzzleSolver& solver) : code_(code) {
  solver.Restart(code);
  if (solver.Run() != PuzzleSolver::Status::Solved) return;
  solvable_ = true;
  moves_ = solver.LevelNum();

  const PackedBoard board(code);
  blocks_ = board.BlockCount();
  MoveGenerator generator(board);
  MoveGenerator::ChildList children;
  std::vector<bool> moved(static_cast<std::size_t>(blocks_), false);
  PackedBoard::Position position = board.Start();
  int previous = -1;
  for (const SolveMove& move : solver.Solution()) {
    const int count = generator.Children(position, children);
    int fresh = 0;
    int last = -1;
    PackedBoard::Position after = position;
    for (int c = 0; c < count; ++c) {
      const int block = PackedBoard::MovedBlock(position, children[c]);
      // Counts a block once per run of its children, which relies on the generator listing a
      // block's moves together. Children of blocks 0, 0 and 2 after a move of block 2 give one
      // fresh block, a forced move.
      if (block != last && block != previous) ++fresh;
      last = block;
      if (board.MoveBetween(position, children[c]) == move) after = children[c];
    }
    if (previous < 0) choices_ = fresh;
    if (fresh == 1) ++forced_;
    previous = PackedBoard::MovedBlock(position, after);
    moved[static_cast<std::size_t>(previous)] = true;
    position = after;
  }

  // The board numbers the blocks by their anchors in the code.
  int block = 0;
  for (int cell = 0; cell < 36; ++cell) {
    if (code[cell] == 0) continue;
    if (!moved[static_cast<std::size_t>(block)]) unmoved_.push_back(cell);
    ++block;
  }
}

bool LevelRating::IsMinimal(PuzzleSolver& solver) const {
  // A block is decoration when the win without it still takes at least as many moves. With no
  // unmoved blocks the result is true.
  return std::none_of(unmoved_.begin(), unmoved_.end(), [this, &solver](int cell) {
    BoardCode without = code_;
    // The code marks a block only at its anchor, so clearing one cell removes it whole.
    without[cell] = 0;
    solver.Restart(without);
    return solver.Run() == PuzzleSolver::Status::Solved && solver.LevelNum() >= moves_;
  });
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/GameState.h"
#include "board/MoveGenerator.h"
#include "board/PackedBoard.h"
#include "board/PositionSet.h"
#include "board/SolveMove.h"

// Breadth-first search for a shortest solution of one position, run in slices so that the game
// can give the frame back between them.
//
// One step of the search is one block sliding any number of free cells. Positions of a level are
// expanded in the order they were found, and the moves of a position in the order of
// MoveGenerator::Children, so the solution is the first shortest one in that order. A candidate
// move is counted once it has been examined, whether it led to a new position or not, except the
// winning move, which ends the search. Only new positions are tested for the win; the start never
// is.
class PuzzleSolver {
 public:
  // Where the search stands.
  enum class Status { Running, Solved, Unsolvable };

  // The search gives the frame back each time the count of candidate moves reaches a multiple of
  // this.
  static constexpr int64_t kCandidatesPerPause = 2000;

  // A search from the position of the board code (see PackedBoard for what the code must be). Its
  // tables are made, and their pages mapped, for the search of almost any level at once, so that
  // the first search costs what a later one does.
  explicit PuzzleSolver(const BoardCode& start);
  // Starts a new search from another position. The tables keep the memory of the largest search
  // so far and are only cleared, so searching again neither allocates nor touches fresh pages.
  void Restart(const BoardCode& start);
  // The move generator refers to the solver's own board.
  PuzzleSolver(const PuzzleSolver&) = delete;
  PuzzleSolver& operator=(const PuzzleSolver&) = delete;

  // Runs the search up to the next pause point or its end.
  Status Step();
  // Runs the search to its end, through every pause point.
  Status Run();

  Status GetStatus() const { return status_; }
  // The number of the level being expanded: the solution's length once solved, the last level
  // searched once unsolvable.
  int32_t LevelNum() const { return levelNum_; }
  // Candidate moves examined so far.
  int64_t CandidateCount() const { return candidateCount_; }
  // Positions reached so far, the start included.
  std::size_t VisitedCount() const { return nodes_.size(); }
  // Pause points passed; the game spends one frame more than this on the search.
  int32_t PauseCount() const { return pauseCount_; }
  // The moves from the start to the win, first move first; empty until solved.
  const std::vector<SolveMove>& Solution() const { return solution_; }
  // The line the game writes to its log when the search is solved.
  std::string WinnerLine() const;

 private:
  // A reached position and the node it was first reached from.
  struct Node {
    PackedBoard::Position position;
    uint32_t parent;
  };

  // Generates the moves of the next node to expand; false when nothing is left to search.
  bool ExpandNext();
  // Examines up to count moves of the node being expanded; true when one of them wins.
  bool Examine(int count);
  void Finish(uint32_t winner);

  PackedBoard board_;
  // Built anew for each start, as it refers to the board.
  std::optional<MoveGenerator> generator_;
  PositionSet visited_;
  // Every reached position in the order found: the levels of the search lie one after another.
  std::vector<Node> nodes_;
  // The next node to expand and the end of the level it belongs to.
  uint32_t nextNode_ = 0;
  uint32_t levelEnd_ = 0;
  // The node being expanded, its moves and the next one to examine.
  uint32_t expanding_ = 0;
  MoveGenerator::ChildList children_;
  int childCount_ = 0;
  int nextChild_ = 0;
  int32_t levelNum_ = 0;
  int64_t candidateCount_ = 0;
  int32_t pauseCount_ = 0;
  Status status_ = Status::Running;
  std::vector<SolveMove> solution_;
};

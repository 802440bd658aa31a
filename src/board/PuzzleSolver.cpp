#include "board/PuzzleSolver.h"

#include <algorithm>

namespace {

// Room for the search from the start of every level of the catalogue but the largest, so that a
// hint's tables rarely grow.
constexpr std::size_t kExpectedPositions = 1 << 15;

}  // namespace

PuzzleSolver::PuzzleSolver(const BoardCode& start) : board_(start), visited_(kExpectedPositions) {
  // Writing the nodes once maps their pages now rather than during the first search, where a page
  // fault costs as much as a few hundred candidate moves. The set's table is written as it is made.
  nodes_.resize(kExpectedPositions);
  nodes_.clear();
  Restart(start);
}

void PuzzleSolver::Restart(const BoardCode& start) {
  board_ = PackedBoard(start);
  generator_.emplace(board_);
  visited_.Clear();
  nodes_.clear();
  nextNode_ = 0;
  levelEnd_ = 0;
  expanding_ = 0;
  childCount_ = 0;
  nextChild_ = 0;
  levelNum_ = 0;
  candidateCount_ = 0;
  pauseCount_ = 0;
  status_ = Status::Running;
  solution_.clear();
  visited_.Insert(board_.Start());
  nodes_.push_back(Node{board_.Start(), 0});
}

PuzzleSolver::Status PuzzleSolver::Step() {
  while (status_ == Status::Running) {
    if (nextChild_ == childCount_) {
      if (!ExpandNext()) status_ = Status::Unsolvable;
      continue;
    }
    const int64_t untilPause = kCandidatesPerPause - candidateCount_ % kCandidatesPerPause;
    if (Examine(static_cast<int>(std::min<int64_t>(childCount_ - nextChild_, untilPause)))) break;
    if (candidateCount_ % kCandidatesPerPause == 0) {
      ++pauseCount_;
      break;
    }
  }
  return status_;
}

PuzzleSolver::Status PuzzleSolver::Run() {
  while (Step() == Status::Running) {
  }
  return status_;
}

std::string PuzzleSolver::WinnerLine() const {
  return "I'm Winner!---------------------------" + std::to_string(levelNum_) + " ||----- num---" +
         std::to_string(candidateCount_);
}

bool PuzzleSolver::ExpandNext() {
  if (nextNode_ == levelEnd_) {
    // A level that found nothing new leaves nothing to search.
    if (levelEnd_ == nodes_.size()) return false;
    ++levelNum_;
    levelEnd_ = static_cast<uint32_t>(nodes_.size());
  }
  expanding_ = nextNode_++;
  childCount_ = generator_->Children(nodes_[expanding_].position, children_);
  nextChild_ = 0;
  for (int c = 0; c < childCount_; ++c) visited_.Prefetch(children_[c]);
  return true;
}

bool PuzzleSolver::Examine(int count) {
  const int end = nextChild_ + count;
  for (int c = nextChild_; c < end; ++c) {
    const PackedBoard::Position child = children_[c];
    if (visited_.Insert(child)) {
      nodes_.push_back(Node{child, expanding_});
      if (board_.IsWinner(child)) {
        candidateCount_ += c - nextChild_;
        nextChild_ = c + 1;
        Finish(static_cast<uint32_t>(nodes_.size() - 1));
        return true;
      }
    }
  }
  candidateCount_ += count;
  nextChild_ = end;
  return false;
}

void PuzzleSolver::Finish(uint32_t winner) {
  status_ = Status::Solved;
  for (uint32_t node = winner; node != 0; node = nodes_[node].parent) {
    solution_.push_back(board_.MoveBetween(nodes_[nodes_[node].parent].position, nodes_[node].position));
  }
  std::reverse(solution_.begin(), solution_.end());
}

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardString.h"
#include "board/MoveGenerator.h"
#include "board/PackedBoard.h"
#include "board/PuzzleSolver.h"
#include "board/ReachableSet.h"
#include "board/ReferencePositions.h"
#include "support/BoardText.h"

namespace {

using TestSupport::MovesText;
using TestSupport::ParseBoard;

// A small position worked through by hand: its first shortest solution and the search's figures.
struct SmallCase {
  std::string_view name;
  std::string_view board;
  std::string_view moves;
  int32_t levelNum;
  int64_t candidates;
  std::size_t visited;
};

void PrintTo(const SmallCase& c, std::ostream* out) {
  *out << c.name;
}

class SmallSolveTest : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallSolveTest, FindsTheFirstShortestSolution) {
  const SmallCase& c = GetParam();
  PuzzleSolver solver(ParseBoard(c.board));
  ASSERT_EQ(solver.Run(), PuzzleSolver::Status::Solved);
  EXPECT_EQ(MovesText(solver.Solution()), c.moves);
  EXPECT_EQ(solver.LevelNum(), c.levelNum);
  EXPECT_EQ(solver.CandidateCount(), c.candidates);
  EXPECT_EQ(solver.VisitedCount(), c.visited);
  EXPECT_EQ(solver.PauseCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, SmallSolveTest,
    ::testing::Values(
        // A free exit row: the nearer goal cells are examined first, the winning move is not counted.
        SmallCase{"FreeRow", "0,2,1,1,2", "2,0>2,4", 1, 3, 5},
        // The goal block starts on the exit, which is never tested: any move of another block wins,
        // and the block with the lowest anchor moves, to the lower side and the nearer cell first.
        SmallCase{"StartOnExitLowerSide", "2,0,1,0,2 4,2,1,1,2 1,3,0,0,2", "0,2>0,1", 1, 0, 2},
        SmallCase{"StartOnExitHigherSide", "0,0,1,0,2 4,2,1,1,2 1,3,0,0,2", "0,0>0,1", 1, 0, 2},
        // The goal block itself has the lowest anchor: its four moves are no win, the fifth move is.
        SmallCase{"StartOnExitGoalFirst", "4,2,1,1,2 1,3,0,0,2", "3,1>2,1", 1, 4, 6},
        // The blocker clears the row upwards or two cells down: the lower side wins.
        SmallCase{"BlockerUpBeforeDown", "4,1,0,0,2 0,2,1,1,2", "1,4>0,4 2,0>2,4", 2, 13, 11},
        // The blocker can only go down, where the nearer clearing cell wins.
        SmallCase{"BlockerNearerCell", "0,0,1,0,3 3,0,1,0,3 4,1,0,0,2 0,2,1,1,2", "1,4>3,4 2,0>2,4", 2, 13,
                  12},
        // Both blockers must go down; the position with both moved is reached first through the
        // lower anchor, and that path is kept when the other order reaches it again.
        SmallCase{"TwoPathsKeepTheFirst",
                  "0,0,1,0,3 3,0,1,0,3 0,1,1,0,3 3,1,1,0,3 0,2,1,1,2 2,2,0,0,2 3,2,0,0,2",
                  "2,2>3,2 2,3>3,3 2,0>2,4", 3, 29, 16}),
    [](const ::testing::TestParamInfo<SmallCase>& info) { return std::string(info.param.name); });

TEST(PuzzleSolverTest, WritesTheGamesWinnerLine) {
  PuzzleSolver solver(ParseBoard("0,0,1,0,3 3,0,1,0,3 0,1,1,0,3 3,1,1,0,3 0,2,1,1,2 2,2,0,0,2 3,2,0,0,2"));
  ASSERT_EQ(solver.Run(), PuzzleSolver::Status::Solved);
  EXPECT_EQ(solver.WinnerLine(), "I'm Winner!---------------------------3 ||----- num---29");
}

// Positions from which the exit cannot be reached: the search ends when a level finds nothing new.
struct UnsolvableCase {
  std::string_view name;
  std::string_view board;
  int32_t levelNum;
  int64_t candidates;
  std::size_t visited;
};

void PrintTo(const UnsolvableCase& c, std::ostream* out) {
  *out << c.name;
}

class UnsolvableTest : public ::testing::TestWithParam<UnsolvableCase> {};

TEST_P(UnsolvableTest, EndsWhenTheFrontierRunsEmpty) {
  const UnsolvableCase& c = GetParam();
  PuzzleSolver solver(ParseBoard(c.board));
  EXPECT_EQ(solver.Step(), PuzzleSolver::Status::Unsolvable);
  EXPECT_EQ(solver.Step(), PuzzleSolver::Status::Unsolvable);
  EXPECT_TRUE(solver.Solution().empty());
  EXPECT_EQ(solver.LevelNum(), c.levelNum);
  EXPECT_EQ(solver.CandidateCount(), c.candidates);
  EXPECT_EQ(solver.VisitedCount(), c.visited);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, UnsolvableTest,
    ::testing::Values(
        // A block right of the goal block can never leave the exit row.
        UnsolvableCase{"BlockInExitRow", "0,2,1,1,2 4,2,1,0,2", 3, 16, 6},
        // Eighteen blocks fill the board: the start has no move at all.
        UnsolvableCase{"FullBoard",
                       "0,0,1,0,2 2,0,1,0,2 4,0,1,0,2 0,1,1,0,2 2,1,1,0,2 4,1,1,0,2 0,2,1,1,2 2,2,1,0,2 "
                       "4,2,1,0,2 0,3,1,0,2 2,3,1,0,2 4,3,1,0,2 0,4,1,0,2 2,4,1,0,2 4,4,1,0,2 0,5,1,0,2 "
                       "2,5,1,0,2 4,5,1,0,2",
                       1, 0, 1}),
    [](const ::testing::TestParamInfo<UnsolvableCase>& info) { return std::string(info.param.name); });

TEST(PuzzleSolverTest, PausesAfterEvery2000Candidates) {
  PuzzleSolver solver(ParseBoard(kReferencePositions[2].board));
  int32_t pauses = 0;
  while (solver.Step() == PuzzleSolver::Status::Running) {
    ++pauses;
    ASSERT_EQ(solver.CandidateCount(), 2000 * pauses);
    ASSERT_EQ(solver.PauseCount(), pauses);
    ASSERT_TRUE(solver.Solution().empty());
  }
  ASSERT_EQ(solver.GetStatus(), PuzzleSolver::Status::Solved);
  EXPECT_GT(pauses, 10);
  EXPECT_EQ(solver.PauseCount(), pauses);
  EXPECT_EQ(solver.CandidateCount() / 2000, pauses);
  // A finished search stays finished.
  EXPECT_EQ(solver.Step(), PuzzleSolver::Status::Solved);
  EXPECT_EQ(solver.PauseCount(), pauses);
}

class ReferencePositionTest : public ::testing::TestWithParam<ReferencePosition> {};

TEST_P(ReferencePositionTest, SolvesInTheListedMovesAndReachesTheListedPositions) {
  const ReferencePosition& reference = GetParam();
  const BoardCode start = ParseBoard(reference.board);
  PuzzleSolver solver(start);
  ASSERT_EQ(solver.Run(), PuzzleSolver::Status::Solved);
  EXPECT_EQ(static_cast<int>(solver.Solution().size()), reference.minMoves);
  EXPECT_EQ(solver.LevelNum(), reference.minMoves);

  // Every move of the solution is a legal move of the position it is made on, and the last one wins.
  const PackedBoard board(start);
  MoveGenerator generator(board);
  PackedBoard::Position position = board.Start();
  MoveGenerator::ChildList children;
  for (const SolveMove& m : solver.Solution()) {
    ASSERT_FALSE(board.IsWinner(position));
    const auto end = children.begin() + generator.Children(position, children);
    const auto legal = std::find_if(children.begin(), end, [&](PackedBoard::Position child) {
      return board.MoveBetween(position, child) == m;
    });
    ASSERT_NE(legal, end) << MovesText({m});
    position = *legal;
  }
  EXPECT_TRUE(board.IsWinner(position));
  EXPECT_EQ(board.Code(position)[16], 1);

  const ReachableSet reachable(board);
  EXPECT_EQ(reachable.Size(), reference.reachable);
  EXPECT_EQ(reachable.Positions().front(), board.Start());
  EXPECT_TRUE(reachable.Contains(position));
}

INSTANTIATE_TEST_SUITE_P(Listed, ReferencePositionTest, ::testing::ValuesIn(kReferencePositions),
                         [](const ::testing::TestParamInfo<ReferencePosition>& info) {
                           return std::string(info.param.name);
                         });

// A solver that searches again, after a larger search, an unsolvable one or one left half done,
// gives exactly what a new solver gives.
TEST(PuzzleSolverTest, ARestartedSolverSearchesLikeANewOne) {
  // The largest search first, so that the smaller ones run in tables larger than they need.
  std::vector<ReferencePosition> references(kReferencePositions.begin(), kReferencePositions.end());
  std::sort(references.begin(), references.end(),
            [](const ReferencePosition& a, const ReferencePosition& b) { return a.reachable > b.reachable; });
  std::vector<std::string_view> boards;
  for (const ReferencePosition& reference : references) boards.push_back(reference.board);
  // Unsolvable: a block right of the goal block can never leave the exit row.
  boards.push_back("0,2,1,1,2 4,2,1,0,2");
  boards.push_back(references.front().board);
  PuzzleSolver reused(ParseBoard(references.back().board));
  for (std::string_view board : boards) {
    // Left in the middle of a search.
    reused.Step();
    reused.Restart(ParseBoard(board));
    PuzzleSolver fresh(ParseBoard(board));
    EXPECT_EQ(reused.Run(), fresh.Run()) << board;
    EXPECT_EQ(MovesText(reused.Solution()), MovesText(fresh.Solution())) << board;
    EXPECT_EQ(reused.LevelNum(), fresh.LevelNum()) << board;
    EXPECT_EQ(reused.CandidateCount(), fresh.CandidateCount()) << board;
    EXPECT_EQ(reused.VisitedCount(), fresh.VisitedCount()) << board;
    EXPECT_EQ(reused.PauseCount(), fresh.PauseCount()) << board;
  }
}

TEST(MoveGeneratorTest, KeepsSeventeenBlocksApartInTheirBits) {
  // Rows 0 to 4 full of two-cell blocks, row 5 with two blocks and two free cells on the right:
  // at the start only the last block, in the highest bits, can move; row 5 has six arrangements.
  const std::string rows =
      "0,0,1,0,2 2,0,1,0,2 4,0,1,0,2 0,1,1,0,2 2,1,1,0,2 4,1,1,0,2 0,2,1,1,2 2,2,1,0,2 4,2,1,0,2 "
      "0,3,1,0,2 2,3,1,0,2 4,3,1,0,2 0,4,1,0,2 2,4,1,0,2 4,4,1,0,2 0,5,1,0,2 ";
  const BoardCode start = ParseBoard(rows + "2,5,1,0,2");
  const PackedBoard board(start);
  ASSERT_EQ(board.BlockCount(), 17);
  EXPECT_EQ(board.Code(board.Start()), start);

  MoveGenerator generator(board);
  MoveGenerator::ChildList children;
  ASSERT_EQ(generator.Children(board.Start(), children), 2);
  EXPECT_EQ(PackedBoard::MovedBlock(board.Start(), children[0]), 16);
  EXPECT_EQ(MovesText({board.MoveBetween(board.Start(), children[0])}), "5,2>5,3");
  EXPECT_EQ(board.Code(children[0]), ParseBoard(rows + "3,5,1,0,2"));
  EXPECT_EQ(board.Code(children[1]), ParseBoard(rows + "4,5,1,0,2"));
  EXPECT_EQ(ReachableSet(board).Size(), 6u);
}

// The anchors of the moving blocks, in the order their moves come.
std::vector<int> MovingAnchors(const PackedBoard& board, PackedBoard::Position position) {
  MoveGenerator generator(board);
  MoveGenerator::ChildList children;
  std::vector<int> anchors;
  const int count = generator.Children(position, children);
  for (int c = 0; c < count; ++c) {
    const int from = board.MoveBetween(position, children[c]).StartIndex.Flat();
    if (anchors.empty() || anchors.back() != from) anchors.push_back(from);
  }
  return anchors;
}

TEST(MoveGeneratorTest, OrdersBlocksByTheirAnchorsInThePositionAtHand) {
  // The vertical block in column 3 starts above the horizontal block of row 1; moved down by one,
  // its anchor (1, 3) comes after that block's (1, 0), and so do its moves.
  const PackedBoard board(ParseBoard("3,0,0,0,2 0,1,1,0,2 0,2,1,1,2"));
  EXPECT_EQ(MovingAnchors(board, board.Start()), (std::vector<int>{3, 6, 12}));
  MoveGenerator generator(board);
  MoveGenerator::ChildList children;
  ASSERT_GT(generator.Children(board.Start(), children), 0);
  ASSERT_EQ(MovesText({board.MoveBetween(board.Start(), children[0])}), "0,3>1,3");
  EXPECT_EQ(MovingAnchors(board, children[0]), (std::vector<int>{6, 9, 12}));
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/BoardString.h"
#include "board/LevelReader.h"
#include "board/MoveGenerator.h"
#include "board/PackedBoard.h"
#include "board/PuzzleBoard.h"
#include "platform/headless/HeadlessApp.h"
#include "support/BoardText.h"

namespace {

using TestSupport::MovesText;

// A board written as the catalogue writes it (column first); the table is read as the game reads it.
PuzzleBoard Board(const std::string& text) {
  const std::optional<BoardString::BlockTable> table = BoardString::ParseTable(text);
  EXPECT_TRUE(table) << text;
  return PuzzleBoard(PuzzleBoard::FromTable(table.value_or(BoardString::BlockTable{})), 0, 0);
}

std::string CellText(DoubleIndex cell) {
  return "(" + std::to_string(cell.X) + ", " + std::to_string(cell.Y) + ")";
}

std::string LimitsText(const PuzzleBoard::Limits& limits) {
  return CellText(limits[0]) + " to " + CellText(limits[1]);
}

TEST(SlideLimitsTest, ABlockSlidesToTheNearestOtherBlockOrTheEdgeOfItsLine) {
  struct Case {
    const char* what;
    const char* board;
    DoubleIndex block;
    PuzzleBoard::Limits limits;
  };
  for (const Case& c : {
           Case{"alone in its row, length 2", "2,3,1,0,2", {3, 2}, {{{3, 0}, {3, 4}}}},
           Case{"alone in its row, length 3", "2,3,1,0,3", {3, 2}, {{{3, 0}, {3, 3}}}},
           Case{"alone in its column, length 3", "0,1,0,0,3", {1, 0}, {{{0, 0}, {3, 0}}}},
           Case{"between blocks on (2, 0) and (2, 4)",
                "1,2,1,1,2 0,1,0,0,2 4,2,1,0,2",
                {2, 1},
                {{{2, 1}, {2, 2}}}},
           Case{"hemmed in on both sides", "1,2,1,1,2 0,2,0,0,2 3,2,0,0,3", {2, 1}, {{{2, 1}, {2, 1}}}},
           // The vertical block in column 3 covers rows 1 to 3, of the goal block's row only (2, 3); the
           // block in row 4 covers (4, 2) and (4, 3), of column 3 only (4, 3).
           Case{"a crossing block stops a row's block at the one cell it covers there",
                "0,2,1,1,2 3,1,0,0,3 2,4,1,0,2",
                {2, 0},
                {{{2, 0}, {2, 1}}}},
           Case{"and a column's block likewise", "0,2,1,1,2 3,1,0,0,3 2,4,1,0,2", {1, 3}, {{{0, 3}, {1, 3}}}},
           Case{"the goal block's highest anchor is the exit", "1,2,1,1,2", {2, 1}, {{{2, 0}, {2, 4}}}},
           Case{"a vertical block alone reaches the bottom edge", "3,0,0,0,2", {0, 3}, {{{0, 3}, {4, 3}}}},
       }) {
    const PuzzleBoard board = Board(c.board);
    const std::optional<std::size_t> block = board.BlockAt(c.block);
    ASSERT_TRUE(block) << c.what;
    EXPECT_EQ(LimitsText(board.SlideLimits(*block)), LimitsText(c.limits)) << c.what << ": " << c.board;
  }
}

TEST(PuzzleBoardTest, AMoveIsTakenOnlyAlongTheBlocksLineWithinItsLimits) {
  // The goal block in row 2 before a vertical block on (2, 3) to (3, 3).
  const PuzzleBoard board = Board("0,2,1,1,2 3,2,0,0,2");
  struct Case {
    SolveMove move;
    bool taken;
  };
  for (const Case& c :
       {Case{{{2, 0}, {2, 1}}, true}, Case{{{2, 0}, {2, 2}}, false}, Case{{{2, 0}, {2, 0}}, false},
        Case{{{2, 0}, {3, 0}}, false}, Case{{{2, 1}, {2, 2}}, false}, Case{{{2, 3}, {0, 3}}, true},
        Case{{{2, 3}, {4, 3}}, true}, Case{{{2, 3}, {5, 3}}, false}, Case{{{2, 3}, {2, 4}}, false}}) {
    const std::optional<PuzzleBoard> after = board.After(c.move);
    EXPECT_EQ(after.has_value(), c.taken) << MovesText({c.move});
    if (!after) continue;
    EXPECT_EQ(after->Moves(), 1);
    EXPECT_TRUE(after->BlockAt(c.move.EndIndex));
    EXPECT_FALSE(after->BlockAt(c.move.StartIndex));
    EXPECT_EQ(after->MovedBlock(board), board.BlockAt(c.move.StartIndex));
  }
  EXPECT_EQ(board.Moves(), 0) << "a value: the moves made from it leave it as it was";
  EXPECT_TRUE(board.BlockAt({2, 0}));
  EXPECT_FALSE(board.MovedBlock(board)) << "nothing moved";
}

TEST(PuzzleBoardTest, TheGoalBlockInTheExitWinsAndTheCodeIsTheSolversReading) {
  const std::string text = "0,2,1,1,2 3,0,0,0,3 0,5,1,0,3 5,3,0,0,2";
  PuzzleBoard board = Board(text);
  EXPECT_EQ(board.Code(), BoardString::Parse(text).code);
  EXPECT_FALSE(board.IsWon());
  board = *board.After({{0, 3}, {3, 3}});
  EXPECT_FALSE(board.IsWon()) << "another block moved";
  board = *board.After({{2, 0}, {2, 4}});
  EXPECT_TRUE(board.IsWon());
  EXPECT_EQ(board.Moves(), 2);
  EXPECT_EQ(PackedBoard(board.Code()).IsWinner(PackedBoard(board.Code()).Start()), board.IsWon());
}

// Where the solver's move generator lets each block of a position go: the lowest and the highest anchor
// of its moves (its own anchor on a side without one), keyed by the anchor; every move that the board
// value refuses is a failure, for a hint would show it.
std::map<int, PuzzleBoard::Limits> SolverLimits(const PuzzleBoard& board, int& moves) {
  const PackedBoard packed(board.Code());
  MoveGenerator generator(packed);
  MoveGenerator::ChildList children;
  std::map<int, PuzzleBoard::Limits> limits;
  const int count = generator.Children(packed.Start(), children);
  moves = count;
  for (int c = 0; c < count; ++c) {
    const SolveMove move = packed.MoveBetween(packed.Start(), children[c]);
    EXPECT_TRUE(board.After(move)) << "the board refuses the solver's move " << MovesText({move});
    PuzzleBoard::Limits& range =
        limits.try_emplace(move.StartIndex.Flat(), PuzzleBoard::Limits{move.StartIndex, move.StartIndex})
            .first->second;
    if (move.EndIndex.Flat() < range[0].Flat()) range[0] = move.EndIndex;
    if (move.EndIndex.Flat() > range[1].Flat()) range[1] = move.EndIndex;
  }
  return limits;
}

// The game's limits of every block against the solver's; how many blocks were compared.
int CompareLimits(const PuzzleBoard& board, const std::string& where) {
  int moves = 0;
  const std::map<int, PuzzleBoard::Limits> solver = SolverLimits(board, moves);
  int span = 0;
  for (std::size_t i = 0; i < board.Blocks().size(); ++i) {
    const PuzzleBoard::Block& block = board.Blocks()[i];
    const PuzzleBoard::Limits game = board.SlideLimits(i);
    const auto found = solver.find(block.anchor.Flat());
    const PuzzleBoard::Limits expected =
        found != solver.end() ? found->second : PuzzleBoard::Limits{block.anchor, block.anchor};
    EXPECT_EQ(LimitsText(game), LimitsText(expected)) << where << ", block at " << CellText(block.anchor);
    span += block.Along(game[1]) - block.Along(game[0]);
  }
  // Every anchor between the limits but the block's own is one move of the solver's, and no other is.
  EXPECT_EQ(moves, span) << where;
  return static_cast<int>(board.Blocks().size());
}

// A legal move of the board value, chosen at random among all of them.
std::optional<SolveMove> RandomMove(const PuzzleBoard& board, std::mt19937& rng) {
  std::vector<SolveMove> moves;
  for (std::size_t i = 0; i < board.Blocks().size(); ++i) {
    const PuzzleBoard::Block& block = board.Blocks()[i];
    const PuzzleBoard::Limits limits = board.SlideLimits(i);
    for (int32_t along = block.Along(limits[0]); along <= block.Along(limits[1]); ++along) {
      if (along != block.Along(block.anchor)) moves.emplace_back(block.anchor, block.OnLine(along));
    }
  }
  if (moves.empty()) return std::nullopt;
  return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
}

// Every block of every level of the shipped catalogue, at the start and along a random walk of
// legal moves from it: the limits the game lets a drag reach are those the solver's moves reach.
TEST(SlideLimitsTest, TheGamesLimitsAreTheSolversOnEveryLevelOfTheCatalogue) {
  constexpr int kWalk = 20;
  Platform::HeadlessApp app;
  const int levels = LevelReader::LevelCount();
  ASSERT_GE(levels, 1000);
  std::mt19937 rng(0x5eed);
  int startBlocks = 0;
  int walkBlocks = 0;
  for (int level = 0; level < levels; ++level) {
    const LevelReader::Level* record = LevelReader::GetLevel(level);
    ASSERT_NE(record, nullptr) << "puzzle " << level;
    PuzzleBoard board(PuzzleBoard::FromTable(record->map), record->minmove, record->pack);
    const std::string name = "puzzle " + std::to_string(level);
    startBlocks += CompareLimits(board, name);
    for (int step = 0; step < kWalk; ++step) {
      const std::optional<SolveMove> move = RandomMove(board, rng);
      if (!move) break;
      board = *board.After(*move);
      walkBlocks += CompareLimits(board, name + " after " + std::to_string(step + 1) + " moves");
    }
    if (HasFailure()) return;
  }
  RecordProperty("levels", levels);
  RecordProperty("startBlocks", startBlocks);
  RecordProperty("walkBlocks", walkBlocks);
  std::printf("%d levels, %d blocks at the start, %d more along the walks\n", levels, startBlocks,
              walkBlocks);
}

}  // namespace

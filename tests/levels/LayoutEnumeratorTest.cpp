#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/BoardString.h"
#include "board/PositionSet.h"
#include "levels/LayoutEnumerator.h"
#include "levels/LineSequence.h"

namespace {

// The unit of the given sequence numbers of the six rows, the exit row's from 0 to 3.
int Unit(const std::array<int, 6>& rows) {
  return rows[0] + 8 * (rows[1] + 8 * (rows[2] + 4 * (rows[3] + 8 * (rows[4] + 8 * rows[5]))));
}

constexpr int kEmpty = 0;
constexpr int kThreeOfTwo = 7;
constexpr int kGoalOnly = 0;

TEST(LineSequenceTest, LaysEverySequenceInEveryWay) {
  std::vector<std::size_t> counts;
  for (const LineSequence& line : LineSequence::Ordinary()) counts.push_back(line.Placements().size());
  // Nothing; 2; 3; 2 2; 2 3; 3 2; 3 3; 2 2 2.
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 5, 4, 6, 3, 3, 1, 1}));

  const LineSequence& twoThree = LineSequence::Ordinary()[4];
  EXPECT_EQ(twoThree.Lengths(), (std::vector<int>{2, 3}));
  std::set<int> cells;
  for (const LineSequence::Placement& p : twoThree.Placements()) {
    EXPECT_GE(p.offsets[1], p.offsets[0] + 2);
    EXPECT_EQ(p.cells, (0b11 << p.offsets[0]) | (0b111 << p.offsets[1]));
    cells.insert(p.cells);
  }
  EXPECT_EQ(cells.size(), 3u);
}

TEST(LineSequenceTest, PutsTheGoalBlockLastAndOnTheExit) {
  std::vector<std::size_t> counts;
  for (const LineSequence& line : LineSequence::ExitRow()) {
    EXPECT_TRUE(line.EndsWithGoal());
    EXPECT_EQ(line.Lengths().back(), 2);
    counts.push_back(line.Placements().size());
    for (const LineSequence::Placement& p : line.Placements()) {
      EXPECT_EQ(p.offsets[line.Lengths().size() - 1], 4);
      EXPECT_EQ(p.cells & 0b110000, 0b110000);
    }
  }
  // The goal block alone; after 2, 3, and 2 2 in the four cells left of the exit.
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 3, 2, 1}));
}

// What a unit's layouts add up to.
struct UnitCount {
  std::size_t layouts = 0;
  std::size_t solved = 0;
};

UnitCount CountUnit(int unit) {
  UnitCount count;
  LayoutEnumerator enumerator;
  enumerator.Run(unit, [&count](const PackedBoard& board, const std::vector<PackedBoard::Position>& solved) {
    // A sample of the layouts is checked through: every position once, solved, and a sound board.
    if (count.layouts++ % 101 == 0) {
      PositionSet seen(solved.size());
      for (const PackedBoard::Position position : solved) {
        ASSERT_TRUE(seen.Insert(position));
        ASSERT_TRUE(board.IsWinner(position));
        const BoardCode code = board.Code(position);
        const BoardString::Parsed parsed = BoardString::Parse(BoardString::Write(code));
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        ASSERT_EQ(parsed.code, code);
      }
    }
    count.solved += solved.size();
  });
  return count;
}

TEST(LayoutEnumeratorTest, CountsTheLayoutsOfTheEmptyRows) {
  // Columns 0 to 3 are free: every sequence in every placement, 24 in all, 8 sequences. Columns 4
  // and 5 must keep row 2 free for the goal block: nothing; 2 in three places; 3 at the bottom;
  // 2 2 in two ways; 2 3 in one; eight placements of five sequences.
  const UnitCount count = CountUnit(Unit({kEmpty, kEmpty, kGoalOnly, kEmpty, kEmpty, kEmpty}));
  EXPECT_EQ(count.layouts, 8u * 8 * 8 * 8 * 5 * 5);
  EXPECT_EQ(count.solved, 24u * 24 * 24 * 24 * 8 * 8);
}

TEST(LayoutEnumeratorTest, CountsTheLayoutsUnderTwoFullRows) {
  // Rows 0 and 1 full: columns 0 to 3 have rows 2 to 5, where nothing; 2 in three places; 3 in
  // two; 2 2 in one fit: seven placements of four sequences. Columns 4 and 5 have rows 3 to 5:
  // nothing; 2 in two places; 3 in one.
  const UnitCount count = CountUnit(Unit({kThreeOfTwo, kThreeOfTwo, kGoalOnly, kEmpty, kEmpty, kEmpty}));
  EXPECT_EQ(count.layouts, 4u * 4 * 4 * 4 * 3 * 3);
  EXPECT_EQ(count.solved, 7u * 7 * 7 * 7 * 4 * 4);
}

TEST(LayoutEnumeratorTest, FindsTheOneLayoutOfAFullBoard) {
  const UnitCount count = CountUnit(LayoutEnumerator::kUnitCount - 1);
  EXPECT_EQ(count.layouts, 1u);
  EXPECT_EQ(count.solved, 1u);
}

}  // namespace

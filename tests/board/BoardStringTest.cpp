/*
 * Pins how board strings turn into board codes and back, and the exact wording of refusals. An
 * entry starts with five numbers: column, row, style, type and length. Parse checks them and gives
 * a code, which Write turns back into a string, or an error text. ParseTable only reads the
 * numbers into rows and gives no table when it cannot. Accepted and refused strings are test
 * parameters, so a new case is one more row in a list.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BoardString.h"
#include "board/ReferencePositions.h"

namespace {

// A string the validating parse accepts: the codes it must put on cells, and the string the code
// writes back.
struct GoodCase {
  std::string_view board;
  // Pairs of cell and block code, with the cell counted as row * 6 + column. Their order is free,
  // as they are written into an array by index.
  std::vector<std::pair<int, int32_t>> cells;
  // Differs from the input when the entries were not in increasing cell order: Write sorts by
  // cell, so "5,0,0,0,3" on cell 5 comes before the goal block on cell 12.
  std::string_view written;
};

// GoogleTest finds this by the namespace of its argument and uses it to show the parameter, so it
// must stay in the same namespace as the type.
void PrintTo(const GoodCase& c, std::ostream* out) {
  *out << '"' << c.board << '"';
}

class BoardStringGoodTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(BoardStringGoodTest, GivesTheBoardCodeAndWritesItBack) {
  const GoodCase& c = GetParam();
  const BoardString::Parsed parsed = BoardString::Parse(c.board);
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  BoardCode expected{};
  // The array starts as zeros and a block marks just its anchor, the left or top cell. "0,2,1,1,2"
  // covers cells 12 and 13, but 13 must stay 0.
  for (const auto& [cell, code] : c.cells) expected[cell] = code;
  EXPECT_EQ(parsed.code, expected);
  EXPECT_EQ(BoardString::Write(parsed.code), c.written);
}

// The codes seen here are 1 for the goal block, 2 and 3 for horizontal blocks of length 2 and 3,
// and 4 and 5 for vertical ones of those lengths. For example "5,4,0,0,2" is vertical with length
// 2, so cell 4 * 6 + 5 = 29 gets code 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardStringGoodTest,
    ::testing::Values(
        // Column first, row second: the goal block at the left end of row 2 sits on cell 12.
        GoodCase{"0,2,1,1,2", {{12, 1}}, "0,2,1,1,2"},
        // Every kind of block, each touching the board's far edge.
        GoodCase{"4,0,1,0,2 3,1,1,0,3 5,4,0,0,2 0,3,0,0,3 1,2,1,1,2",
                 {{4, 2}, {9, 3}, {29, 4}, {18, 5}, {13, 1}},
                 "4,0,1,0,2 3,1,1,0,3 1,2,1,1,2 0,3,0,0,3 5,4,0,0,2"},
        // The goal block may already stand on the exit anchor.
        GoodCase{"4,2,1,1,2", {{16, 1}}, "4,2,1,1,2"},
        // Blocks that touch end to end share no cell.
        GoodCase{
            "0,2,1,1,2 2,2,1,0,3 5,0,0,0,3", {{12, 1}, {14, 3}, {5, 5}}, "5,0,0,0,3 0,2,1,1,2 2,2,1,0,3"}));

// A string the validating parse refuses, with its error text.
struct BadCase {
  std::string_view board;
  std::string_view error;
};

void PrintTo(const BadCase& c, std::ostream* out) {
  *out << '"' << c.board << '"';
}

class BoardStringBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BoardStringBadTest, SaysWhatIsWrong) {
  const BadCase& c = GetParam();
  const BoardString::Parsed parsed = BoardString::Parse(c.board);
  EXPECT_FALSE(parsed.Ok());
  // Compares the whole text, so a change of wording in the parser needs the same change in the
  // list below.
  EXPECT_EQ(parsed.error, c.error);
}

// Entries are counted from 1 in the messages. A shared cell is named by row and column:
// "0,2,1,1,2" covers columns 0 and 1 of row 2, and "1,1,0,0,2" runs down column 1 through rows 1
// and 2, so they meet at row 2, column 1. The number 2147483648 is one more than a 32-bit signed
// integer holds. In the last case the literal is split because a hex escape would otherwise take
// in the digits 31 that follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardStringBadTest,
    ::testing::Values(
        BadCase{"", "the board string is empty"},
        BadCase{" 0,2,1,1,2", "the board string starts with a space"},
        BadCase{"0,2,1,1,2 ", "the board string ends with a space"},
        BadCase{"0,2,1,1,2  0,0,1,0,2", "two spaces in a row after entry 1 \"0,2,1,1,2\""},
        BadCase{"0,2,1,1,2 0,0,1,0", "entry 2 \"0,0,1,0\" has 4 pieces instead of five integers"},
        BadCase{"0,2,1,1,2,0", "entry 1 \"0,2,1,1,2,0\" has 6 pieces instead of five integers"},
        BadCase{"0,2,1,x,2", "entry 1 \"0,2,1,x,2\": \"x\" is not a decimal integer"},
        BadCase{"0,2,1,,2", "entry 1 \"0,2,1,,2\": \"\" is not a decimal integer"},
        BadCase{"0,2,+1,1,2", "entry 1 \"0,2,+1,1,2\": \"+1\" is not a decimal integer"},
        BadCase{"0,2,1,1,2.0", "entry 1 \"0,2,1,1,2.0\": \"2.0\" is not a decimal integer"},
        BadCase{"0,2,1,1,2\t", "entry 1 \"0,2,1,1,2\\x09\": \"2\\x09\" is not a decimal integer"},
        BadCase{"0,2,1,1,2147483648",
                "entry 1 \"0,2,1,1,2147483648\": \"2147483648\" is not a decimal integer"},
        BadCase{"0,2,1,1,2 6,0,0,0,2", "entry 2 \"6,0,0,0,2\": column 6 is outside 0 to 5"},
        BadCase{"-1,0,0,0,2 0,2,1,1,2", "entry 1 \"-1,0,0,0,2\": column -1 is outside 0 to 5"},
        BadCase{"0,2,1,1,2 0,6,1,0,2", "entry 2 \"0,6,1,0,2\": row 6 is outside 0 to 5"},
        BadCase{"0,2,1,1,2 0,0,1,2,2", "entry 2 \"0,0,1,2,2\": type 2 is neither 0 nor 1"},
        BadCase{"0,2,1,1,2 0,0,2,0,2",
                "entry 2 \"0,0,2,0,2\": style 2 with length 2 is no known kind of block"},
        BadCase{"0,2,1,1,2 0,0,1,0,4",
                "entry 2 \"0,0,1,0,4\": style 1 with length 4 is no known kind of block"},
        BadCase{"0,2,1,1,2 0,0,0,0,1",
                "entry 2 \"0,0,0,0,1\": style 0 with length 1 is no known kind of block"},
        BadCase{
            "0,2,0,1,2",
            "entry 1 \"0,2,0,1,2\": the goal block must be horizontal (style 1), of length 2 and in row 2"},
        BadCase{
            "0,2,1,1,3",
            "entry 1 \"0,2,1,1,3\": the goal block must be horizontal (style 1), of length 2 and in row 2"},
        BadCase{
            "0,3,1,1,2",
            "entry 1 \"0,3,1,1,2\": the goal block must be horizontal (style 1), of length 2 and in row 2"},
        BadCase{"0,2,1,1,2 5,0,1,0,2", "entry 2 \"5,0,1,0,2\": the block runs off the board"},
        BadCase{"0,2,1,1,2 4,0,1,0,3", "entry 2 \"4,0,1,0,3\": the block runs off the board"},
        BadCase{"0,2,1,1,2 0,4,0,0,3", "entry 2 \"0,4,0,0,3\": the block runs off the board"},
        BadCase{"0,2,1,1,2 1,1,0,0,2",
                "entry 1 \"0,2,1,1,2\" and entry 2 \"1,1,0,0,2\" share the cell (row 2, column 1)"},
        BadCase{"0,0,1,0,2 0,2,1,1,2 0,0,0,0,2",
                "entry 1 \"0,0,1,0,2\" and entry 3 \"0,0,0,0,2\" share the cell (row 0, column 0)"},
        BadCase{"0,0,1,0,2", "the board has no goal block (type 1)"},
        BadCase{"0,2,1,1,2 3,2,1,1,2", "the board has 2 goal blocks instead of one"},
        BadCase{"0,2,1,1,2 7", "entry 2 \"7\" has 1 piece instead of five integers"},
        // Outside text reaches a terminal through these messages: escape codes are printed escaped.
        BadCase{"0,2,1,1,\x1b[2J", "entry 1 \"0,2,1,1,\\x1b[2J\": \"\\x1b[2J\" is not a decimal integer"},
        BadCase{"0,2,1,1,2 \xc2\x9b"
                "31m,0,0,0,2",
                "entry 2 \"\\u009b31m,0,0,0,2\": \"\\u009b31m\" is not a decimal integer"}));

TEST(BoardStringTest, ALongBadEntryIsCutInTheMessage) {
  // The second entry is 120000 sevens plus the 8 characters of ",0,0,0,2", which gives the 120008
  // bytes the message must report.
  const std::string board = "0,2,1,1,2 " + std::string(120000, '7') + ",0,0,0,2";
  const BoardString::Parsed parsed = BoardString::Parse(board);
  ASSERT_FALSE(parsed.Ok());
  // The limit covers the whole message, including any part of the entry that it quotes.
  EXPECT_LT(parsed.error.size(), 400u);
  EXPECT_NE(parsed.error.find("(120008 bytes in all)"), std::string::npos) << parsed.error;
}

TEST(BoardStringTest, TheGameIgnoresNumbersAfterTheFifthButChecksTheRest) {
  EXPECT_TRUE(BoardString::Parse("0,2,1,1,2,9 0,0,0,0,2", BoardString::Numbers::FiveOrMore).Ok());
  // The sixth number is skipped, yet the message still quotes the entry in full. Column and row
  // are both 9 here, and the column is reported.
  EXPECT_EQ(BoardString::Parse("0,2,1,1,2 9,9,1,0,2,9", BoardString::Numbers::FiveOrMore).error,
            "entry 2 \"9,9,1,0,2,9\": column 9 is outside 0 to 5");
  // The looser mode lifts the upper limit only: four numbers are still too few.
  EXPECT_EQ(BoardString::Parse("0,2,1,1", BoardString::Numbers::FiveOrMore).error,
            "entry 1 \"0,2,1,1\" has 4 pieces instead of five integers");
}

TEST(BoardStringTest, ReferenceBoardsReadAndWriteBackUnchanged) {
  for (const ReferencePosition& reference : kReferencePositions) {
    const BoardString::Parsed parsed = BoardString::Parse(reference.board);
    ASSERT_TRUE(parsed.Ok()) << reference.name << ": " << parsed.error;
    // Holds only because the reference boards list their blocks in increasing cell order. A new
    // one written in another order would parse but come back sorted.
    EXPECT_EQ(BoardString::Write(parsed.code), reference.board);
  }
}

TEST(BoardStringTest, TableKeepsEntryOrderAndColumnFirst) {
  const auto table = BoardString::ParseTable("2,1,0,0,3 0,2,1,1,2");
  ASSERT_TRUE(table.has_value());
  // The numbers stay as given, with no cell or block code worked out: the first row is column 2,
  // row 1, style 0, type 0, length 3.
  EXPECT_EQ(*table, (BoardString::BlockTable{{2, 1, 0, 0, 3}, {0, 2, 1, 1, 2}}));
}

TEST(BoardStringTest, TableTakesWhatTheBoardTakes) {
  // No range or overlap checks, and numbers after the fifth are ignored, as the board does.
  const auto table = BoardString::ParseTable("7,9,3,1,4,5 0,0,1,0,2 0,0,1,0,2");
  ASSERT_TRUE(table.has_value());
  // The repeated entry stays as two rows; duplicates are not merged.
  EXPECT_EQ(*table, (BoardString::BlockTable{{7, 9, 3, 1, 4}, {0, 0, 1, 0, 2}, {0, 0, 1, 0, 2}}));
}

TEST(BoardStringTest, TableFailsWhereTheBoardCannotReadANumber) {
  // One bad entry costs the whole table, even after a good one. The doubled space and the space at
  // the end each leave an empty entry, which has no number to read.
  for (const std::string_view board : {"", "0,2,1,1", "0,2,x,1,2", "0,2,1,1,2  0,0,1,0,2", "0,2,1,1,2 "}) {
    EXPECT_FALSE(BoardString::ParseTable(board).has_value()) << '"' << board << '"';
  }
}

}  // namespace

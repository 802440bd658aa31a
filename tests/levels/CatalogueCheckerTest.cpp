/*
 * Runs the catalogue checker on JSON text built by hand and compares its faults and summary with
 * the expected lines. SoundRecords gives three correct levels, a test changes some of their
 * fragments, CatalogueText joins them, and Check passes the text on. The parameterised cases each
 * start from fresh sound records, so the expected faults come from their own change alone. The
 * last tests write their JSON directly, for input that is malformed, too long or too deeply
 * nested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardString.h"
#include "levels/CatalogueChecker.h"
#include "levels/ClusterKey.h"

namespace {

// One record as JSON fragments, so that a test can put any JSON value in any member.
struct RecordText {
  std::string puzzle;
  std::string board;
  std::string minmove;
  std::string pack;
};

// Pastes the fragments in unchanged, so strings must already carry their quotes. Text longer than
// the opening bracket means that a record is already there and a comma is due; no records give
// "[]".
std::string CatalogueText(const std::vector<RecordText>& records) {
  std::string text = "[";
  for (const RecordText& r : records) {
    if (text.size() > 1) text += ",\n";
    text += "{\"puzzle\":" + r.puzzle + ",\"board\":" + r.board + ",\"minmove\":" + r.minmove +
            ",\"pack\":" + r.pack + "}";
  }
  return text + "]";
}

// Escapes nothing, so the text must hold no quote or backslash.
std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// An entry is column, row, 1 for lying or 0 for upright, 1 for the goal block, and length. Rows 0
// and 1 are full, so the upright blocks in columns 2 and 3 can only leave row 2 downwards: two
// moves, and a third for the goal block.
constexpr std::string_view kThreeMoves =
    "0,0,1,0,3 3,0,1,0,3 0,1,1,0,3 3,1,1,0,3 0,2,1,1,2 2,2,0,0,2 3,2,0,0,2";

// Three sound levels of one, two and three moves.
std::vector<RecordText> SoundRecords() {
  // The goal block alone slides to the exit in one move; a block in column 4 on rows 1 and 2 has
  // to step aside first, which makes two. All three levels fit pack 0, which takes 1 to 7 moves.
  return {
      {"0", Quoted("0,2,1,1,2"), "1", "0"},
      {"1", Quoted("4,1,0,0,2 0,2,1,1,2"), "2", "0"},
      {"2", Quoted(kThreeMoves), "3", "0"},
  };
}

CatalogueChecker::Report Check(const std::string& text) {
  // The first option is the number of levels, so puzzles 0, 1 and 2 must all be present.
  return CatalogueChecker::Check(text, CatalogueChecker::Options{3, 2});
}

TEST(CatalogueCheckerTest, PassesASoundCatalogueAndSumsItUp) {
  const CatalogueChecker::Report report = Check(CatalogueText(SoundRecords()));
  EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(report.faults);
  const BoardString::Parsed hardest = BoardString::Parse(kThreeMoves);
  ASSERT_TRUE(hardest.Ok());
  const std::vector<std::string> expected{
      "3 levels of puzzles 0 to 2",
      "pack 0 (1 to 7 moves): 3 levels, puzzles 0 to 2, 1 to 3 moves",
      "largest step between neighbouring levels: 1, from puzzle 0 (1 move) to puzzle 1 (2 moves)",
      "hardest level: puzzle 2, 3 moves, 7 blocks, " +
          std::to_string(ClusterKey::Of(hardest.code).SetSize()) + " positions in its set, board \"" +
          std::string(kThreeMoves) + "\"",
  };
  EXPECT_EQ(report.summary, expected);
}

TEST(CatalogueCheckerTest, AcceptsRecordsInAnyOrderAndExtraMembers) {
  std::vector<RecordText> records = SoundRecords();
  std::swap(records[0], records[2]);
  records[1].pack += ",\"note\":\"extra\"";
  EXPECT_TRUE(Check(CatalogueText(records)).Ok());
}

// A sound catalogue with one fault put in, and the fault lines the checker must give for it.
struct BrokenCase {
  std::string_view name;
  std::function<void(std::vector<RecordText>&)> breakIt;
  // The full list in the order of the report, with follow-on faults: a level renumbered from 2 to
  // 1 also leaves puzzle 2 missing.
  std::vector<std::string> faults;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase; failures then show the name instead of raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.name;
}

class BrokenCatalogueTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCatalogueTest, NamesTheLevelAndTheFault) {
  const BrokenCase& c = GetParam();
  std::vector<RecordText> records = SoundRecords();
  c.breakIt(records);
  const CatalogueChecker::Report report = Check(CatalogueText(records));
  EXPECT_FALSE(report.Ok());
  EXPECT_EQ(report.faults, c.faults);
}

// A record without a usable number is named by its index. A board fault is the only one expected
// for its level, even where minmove no longer suits the board. In OutOfBounds the block of three
// starts at row 4 and would need row 6, one past the last. In CannotBeWon an ordinary block lies
// to the right of the goal block in the same row and can never let it pass.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCatalogueTest,
    ::testing::Values(
        BrokenCase{"DuplicateNumber",
                   [](auto& r) { r[2].puzzle = "1"; },
                   {"puzzle 1: appears in records 1 and 2", "puzzle 2: missing"}},
        BrokenCase{"NumberOutOfRange",
                   [](auto& r) { r[2].puzzle = "3"; },
                   {"record 2: puzzle 3 is outside 0 to 2", "puzzle 2: missing"}},
        BrokenCase{"NumberAsString",
                   [](auto& r) { r[0].puzzle = "\"0\""; },
                   {"record 0: \"puzzle\" is missing or not a plain JSON integer", "puzzle 0: missing"}},
        BrokenCase{"Overlap",
                   [](auto& r) { r[1].board = Quoted("4,1,0,0,2 3,2,1,1,2"); },
                   {"puzzle 1: board: entry 1 \"4,1,0,0,2\" and entry 2 \"3,2,1,1,2\" share the cell (row 2, "
                    "column 4)"}},
        BrokenCase{"OutOfBounds",
                   [](auto& r) { r[1].board = Quoted("4,4,0,0,3 0,2,1,1,2"); },
                   {"puzzle 1: board: entry 1 \"4,4,0,0,3\": the block runs off the board"}},
        BrokenCase{"WrongMinmove",
                   [](auto& r) { r[2].minmove = "5"; },
                   {"puzzle 2: \"minmove\" is 5, but the fewest moves are 3"}},
        BrokenCase{"MinmoveWithFraction",
                   [](auto& r) { r[0].minmove = "1.0"; },
                   {"puzzle 0: \"minmove\" is missing or not a plain JSON integer"}},
        BrokenCase{"MissingGoalBlock",
                   [](auto& r) { r[1].board = Quoted("4,1,0,0,2 0,2,1,0,2"); },
                   {"puzzle 1: board: the board has no goal block (type 1)"}},
        BrokenCase{"TwoGoalBlocks",
                   [](auto& r) { r[1].board = Quoted("0,2,1,1,2 2,2,1,1,2"); },
                   {"puzzle 1: board: the board has 2 goal blocks instead of one"}},
        BrokenCase{"GoalOnTheExit",
                   [](auto& r) { r[1].board = Quoted("4,0,0,0,2 4,2,1,1,2"); },
                   {"puzzle 1: the goal block already stands on the exit anchor (2, 4)"}},
        BrokenCase{"CannotBeWon",
                   [](auto& r) { r[1].board = Quoted("0,2,1,1,2 4,2,1,0,2"); },
                   {"puzzle 1: the level cannot be won"}},
        // The blocker above the exit row and the goal block further right: the same blocks as
        // puzzle 1, one move from each other.
        BrokenCase{"SameSet",
                   [](auto& r) {
                     // Puzzle 1 turns into this board when its blocker moves up one row and its
                     // goal block right one column.
                     r[2].board = Quoted("4,0,0,0,2 1,2,1,1,2");
                     // Row 2 is now free to the right, so one move wins; the old value of 3 would
                     // be a second mistake.
                     r[2].minmove = "1";
                   },
                   {"puzzle 2: lies in the same set of mutually reachable positions as puzzle 1"}},
        BrokenCase{
            "PackOutOfRange", [](auto& r) { r[0].pack = "6"; }, {"puzzle 0: pack 6 is outside 0 to 5"}},
        BrokenCase{"PackOffItsBand",
                   [](auto& r) { r[2].pack = "1"; },
                   {"puzzle 2: pack 1 is for 8 to 13 moves, but the level takes 3 moves"}},
        BrokenCase{"MissingMembers",
                   [](auto& r) {
                     // Both faults are expected, so one bad member must not end the checks of the
                     // others.
                     r[0].board = "null";
                     r[0].pack = "\"0\"";
                   },
                   {"puzzle 0: \"board\" is missing or not a string",
                    "puzzle 0: \"pack\" is missing or not a plain JSON integer"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(CatalogueCheckerTest, OrdersFaultsByLevel) {
  std::vector<RecordText> records = SoundRecords();
  // The faults go in for puzzles 2, 0 and 1 but are expected as 0, 1, 2. A minmove of 4 still fits
  // pack 0, so no band fault joins it.
  records[2].minmove = "4";
  // A negative number is still a plain JSON integer, so the range is at fault and not the type.
  records[0].pack = "-1";
  records[1].board = Quoted("0,2,1,1,2 1,2,0,0,2");
  EXPECT_EQ(
      Check(CatalogueText(records)).faults,
      (std::vector<std::string>{"puzzle 0: pack -1 is outside 0 to 5",
                                "puzzle 1: board: entry 1 \"0,2,1,1,2\" and entry 2 \"1,2,0,0,2\" share the "
                                "cell (row 2, column 1)",
                                "puzzle 2: \"minmove\" is 4, but the fewest moves are 3"}));
}

TEST(CatalogueCheckerTest, RejectsTextThatIsNoArrayOfRecords) {
  EXPECT_EQ(Check("{\"puzzle\":0}").faults, std::vector<std::string>{"the catalogue is not a JSON array"});
  const CatalogueChecker::Report broken = Check("[{\"puzzle\":0,");
  ASSERT_EQ(broken.faults.size(), 1u);
  EXPECT_TRUE(broken.faults[0].starts_with("the catalogue is not valid JSON: ")) << broken.faults[0];
  const CatalogueChecker::Report notObject = CatalogueChecker::Check("[7]", CatalogueChecker::Options{1, 1});
  EXPECT_EQ(notObject.faults, (std::vector<std::string>{"record 0: not a JSON object", "puzzle 0: missing"}));
}

TEST(CatalogueCheckerTest, AHugeOrDeepCatalogueIsReadInBoundedMemoryWithAFault) {
  // A catalogue of one level given 100000 times, streamed: only the first four records are kept.
  std::string text = "[";
  for (int i = 0; i < 100000; ++i)
    text += std::string(i == 0 ? "" : ",") + R"({"puzzle":0,"board":"0,2,1,1,2","minmove":1,"pack":0})";
  text += "]";
  std::istringstream in(text);
  const CatalogueChecker::Report huge = CatalogueChecker::Check(in, CatalogueChecker::Options{1, 1});
  ASSERT_FALSE(huge.faults.empty());
  EXPECT_EQ(huge.faults.front(),
            "the catalogue holds more than 4 records; those after record 3 are not read");
  EXPECT_NE(std::find(huge.faults.begin(), huge.faults.end(), "puzzle 0: appears in records 0, 1, 2 and 3"),
            huge.faults.end());

  // The single record is 100000 arrays inside each other; a reader that calls itself once per
  // bracket could run out of stack here.
  const CatalogueChecker::Report deep = CatalogueChecker::Check(
      "[" + std::string(100000, '[') + std::string(100000, ']') + "]", CatalogueChecker::Options{1, 1});
  EXPECT_EQ(deep.faults, (std::vector<std::string>{"record 0: not a JSON object", "puzzle 0: missing"}));
}

}  // namespace

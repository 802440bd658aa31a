/*
 * Tests the readers that turn untrusted text into values: whole integers, decimal numbers, quoted
 * text for messages, and JSON documents with their members. Most tests run a table of cases, where
 * an empty optional means the text must be refused. JsonInput is also held to its log: a bad
 * document or member gives exactly one line and reads as missing, while an absent member gives
 * none. The fixture captures those lines around a single read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DecimalNumber.h"
#include "platform/JsonInput.h"
#include "platform/PrintableText.h"
#include "platform/WholeInteger.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;

// Gives `depth` arrays inside one another: Nested(2) is "[[]]".
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(WholeIntegerTest, OnlyAWholeDecimalIntegerWithinTheRangeIsRead) {
  struct Case {
    const char* text;
    int64_t low, high;
    // Empty when the text must be refused, which keeps a refusal apart from a valid 0.
    std::optional<int64_t> value;
  };
  for (const Case& c : {
           // Leading zeros stay decimal, so 007 is 7. A sign of plus, spaces around the digits, a
           // fraction, an exponent and a hex prefix are refused, though strtol would accept or
           // stop quietly at several of them. The last case is one more than INT64_MAX, so
           // overflow has to be noticed rather than wrapped.
           Case{"42", 0, 100, 42},
           Case{"-7", -10, 10, -7},
           Case{"007", 0, 10, 7},
           Case{"0", 1, 10, std::nullopt},
           Case{"101", 0, 100, std::nullopt},
           Case{"", 0, 100, std::nullopt},
           Case{"+1", 0, 100, std::nullopt},
           Case{" 1", 0, 100, std::nullopt},
           Case{"1 ", 0, 100, std::nullopt},
           Case{"1.0", 0, 100, std::nullopt},
           Case{"1e2", 0, 1000, std::nullopt},
           Case{"0x10", 0, 100, std::nullopt},
           Case{"9223372036854775808", 0, INT64_MAX, std::nullopt},
       }) {
    EXPECT_EQ(WholeInteger::Parse(c.text, c.low, c.high), c.value) << '"' << c.text << '"';
  }
  EXPECT_EQ(WholeInteger::ParseInt("2147483648"), std::nullopt) << "past int";
  // The int range is not symmetric: 2147483648 is one too many, yet its negative is the lowest
  // int.
  EXPECT_EQ(WholeInteger::ParseInt("-2147483648"), INT32_MIN);
}

TEST(DecimalNumberTest, OnlyAWholeDecimalNumberWithinTheRangeIsRead) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  for (const Case& c : {
           // Digits may be missing on one side of the point, as in ".5" and "3.", but not on both.
           // With the range -10 to 100 used below, 100.01 and -10.5 fall just outside and are
           // refused, not clamped.
           Case{"0.25", 0.25},
           Case{"0.1", 0.1},
           Case{"99.99", 99.99},
           Case{"-1.5", -1.5},
           Case{"10", 10},
           Case{".5", 0.5},
           Case{"3.", 3},
           Case{"100.01", std::nullopt},
           Case{"-10.5", std::nullopt},
           Case{"", std::nullopt},
           Case{".", std::nullopt},
           Case{"-", std::nullopt},
           Case{"1.2.3", std::nullopt},
           Case{"1e2", std::nullopt},
           Case{"+1", std::nullopt},
           Case{" 1", std::nullopt},
           Case{"nan", std::nullopt},
       }) {
    // The comparison is exact, so 0.1 must come out as the very double the compiler makes of the
    // literal; a small rounding error would fail.
    EXPECT_EQ(DecimalNumber::Parse(c.text, -10, 100), c.value) << '"' << c.text << '"';
  }
}

TEST(PrintableTextTest, ControlCharactersAreEscapedAndLongTextIsCut) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  for (const Case& c : {
           // Control bytes become \x and two hex digits. The pair c2 9b is the UTF-8 form of the
           // control character U+009B, so it is escaped as one character, while the printable é
           // passes through unchanged. That literal is split in two because "\x9b31" would be read
           // as one longer hex escape.
           Case{"plain", "\"plain\""},
           Case{"a\"b\\c", "\"a\\\"b\\\\c\""},
           Case{"\x1b[2J\r\n", "\"\\x1b[2J\\x0d\\x0a\""},
           Case{"\xc2\x9b"
                "31m",
                "\"\\u009b31m\""},
           Case{"\xc3\xa9t\xc3\xa9", "\"\xc3\xa9t\xc3\xa9\""},
       }) {
    EXPECT_EQ(PrintableText::Quote(c.text), c.quoted);
  }
  // The limit counts bytes of the input, not characters or the quotes around them. In the next
  // case a limit of 3 would fall inside the two-byte é, so the cut moves back to 2 bytes and the
  // note still gives the full 4.
  EXPECT_EQ(PrintableText::Quote(std::string(120000, 'x'), 4), "\"xxxx\"... (120000 bytes in all)");
  // The cut never splits a character.
  EXPECT_EQ(PrintableText::Quote("ab\xc3\xa9", 3), "\"ab\"... (4 bytes in all)");
}

class JsonInputTest : public ::testing::Test {
 protected:
  // The lines logged while `read` runs.
  template <class Read>
  std::vector<std::string> LinesOf(Read read) {
    // Starting from an empty log keeps the lines of earlier table cases out of this result.
    app.ClearLog();
    read();
    return app.LogLines();
  }

  HeadlessApp app;
  // The name given here is the prefix of the expected log lines.
  JsonInput input{"Test/file.json"};
};

TEST_F(JsonInputTest, DocumentsThatAreNoJsonOrNestTooDeepAreOneLineAndMissing) {
  struct Case {
    std::string text;
    const char* line;
  };
  for (const Case& c : {
           // The document with 100000 levels must be refused without recursing through them, which
           // could exhaust the stack. In the last case the object adds a level to the 65 arrays,
           // so objects and arrays nest together there.
           Case{"[1, 2", "Test/file.json: is not valid JSON; it is read as missing"},
           Case{"", "Test/file.json: is not valid JSON; it is read as missing"},
           Case{Nested(100000), "Test/file.json: nests deeper than 64 levels; it is read as missing"},
           Case{"{\"a\":" + Nested(65) + "}",
                "Test/file.json: nests deeper than 64 levels; it is read as missing"},
       }) {
    std::optional<Json> json;
    const auto lines = LinesOf([&] { json = input.Parse(c.text); });
    // Only the first 40 characters are shown, since one case is 200000 characters long.
    EXPECT_FALSE(json) << c.text.substr(0, 40);
    EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.text.substr(0, 40);
  }
  // Brackets inside strings are text, and the deepest real documents are far from the limit.
  EXPECT_TRUE(input.Parse("{\"a\": \"" + std::string(1000, '[') + "\\\"[\"}"));
  // Exactly 64 levels still pass, so the limit is inclusive. The document before it holds 1000
  // brackets and an escaped quote within one string: taking that quote for the end of the string
  // would make the bracket after it count.
  EXPECT_TRUE(input.Parse(Nested(64)));
}

TEST_F(JsonInputTest, AMemberOfTheWrongTypeOrRangeIsOneLineNamingItAndReadsAsMissing) {
  const Json object =
      Json::parse(R"({"order": "x", "color": 5, "rotation": "left", "count": 1e9, "big": 3000000000,
                                       "fraction": 2.5, "flag": 1, "list": {}, "child": [], "fine": 7})");
  struct Case {
    // Runs one getter and returns true when the member read as missing; the wrapper lets getters
    // with different result types share the table.
    std::function<bool()> read;
    const char* line;
  };
  for (const Case& c : {
           // Nothing is converted: the number 1 is no boolean, an object is no array, and 2.5 is
           // not rounded to an integer. The value 3000000000 has to be checked before it is
           // narrowed, as it does not fit an int32. Within("burst 2") adds its text after the file
           // name in the line, so a reader of the log can find the faulty part.
           Case{[&] { return !input.Int(object, "order", 0, 100); },
                "Test/file.json: \"order\" must be an integer from 0 to 100; it is read as missing"},
           Case{[&] { return !input.String(object, "color"); },
                "Test/file.json: \"color\" must be a string; it is read as missing"},
           Case{[&] { return !input.Number(object, "rotation", -360, 360); },
                "Test/file.json: \"rotation\" must be a number from -360 to 360; it is read as missing"},
           Case{[&] { return !input.Int(object, "count", 0, 2000); },
                "Test/file.json: \"count\" must be an integer from 0 to 2000; it is read as missing"},
           Case{[&] { return !input.Int(object, "big", 0, INT32_MAX); },
                "Test/file.json: \"big\" must be an integer from 0 to 2147483647; it is read as missing"},
           Case{[&] { return !input.Int(object, "fraction", 0, 10); },
                "Test/file.json: \"fraction\" must be an integer from 0 to 10; it is read as missing"},
           Case{[&] { return !input.Number(object, "count", 0, 1e6f); },
                "Test/file.json: \"count\" must be a number from 0 to 1000000; it is read as missing"},
           Case{[&] { return !input.Bool(object, "flag"); },
                "Test/file.json: \"flag\" must be true or false; it is read as missing"},
           Case{[&] { return input.Array(object, "list") == nullptr; },
                "Test/file.json: \"list\" must be an array; it is read as missing"},
           Case{[&] { return input.Object(object, "child") == nullptr; },
                "Test/file.json: \"child\" must be an object; it is read as missing"},
           Case{[&] { return !input.Within("burst 2").Number(object, "order", 0, 1); },
                "Test/file.json, burst 2: \"order\" must be a number from 0 to 1; it is read as missing"},
       }) {
    bool missing = false;
    // The getter runs inside LinesOf, so its answer has to leave through the captured `missing`.
    const auto lines = LinesOf([&] { missing = c.read(); });
    EXPECT_TRUE(missing) << c.line;
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
  }
  // Absent members are missing without a word; good ones are read.
  EXPECT_TRUE(LinesOf([&] { EXPECT_FALSE(input.Int(object, "absent", 0, 1)); }).empty());
  // A value that is not an object has no members, so asking it for one counts as absence and stays
  // silent.
  EXPECT_TRUE(LinesOf([&] { EXPECT_FALSE(input.Int(Json(3), "order", 0, 1)); }).empty())
      << "no object at all";
  EXPECT_EQ(input.Int(object, "fine", 0, 10), 7);
  // An integer in the JSON also serves as a Number, whereas a fraction does not serve as an Int.
  EXPECT_EQ(input.Number(object, "fine", 0, 10), 7.0f);
}

TEST(PlainIntegerTest, OnlyJsonIntegersThatFitAnInt32AreSo) {
  struct Case {
    const char* json;
    std::optional<int32_t> value;
  };
  for (const Case& c : {
           // A fraction or exponent is refused even when the value is whole, as in 2.0 and 1e2.
           // The largest unsigned 64-bit value matters because a cast to a signed type would make
           // it -1, which would then pass a range check. Strings, booleans and null are not
           // converted either.
           Case{"3", 3},
           Case{"-0", 0},
           Case{"-2147483648", INT32_MIN},
           Case{"2147483647", INT32_MAX},
           Case{"2147483648", std::nullopt},
           Case{"-2147483649", std::nullopt},
           Case{"18446744073709551615", std::nullopt},
           Case{"2.0", std::nullopt},
           Case{"1e2", std::nullopt},
           Case{"\"3\"", std::nullopt},
           Case{"true", std::nullopt},
           Case{"null", std::nullopt},
           Case{"[3]", std::nullopt},
       }) {
    EXPECT_EQ(JsonInput::PlainInteger(Json::parse(c.json)), c.value) << c.json;
  }
}

}  // namespace

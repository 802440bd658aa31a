#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextLayout.h"
#include "support/FixedAdvanceFont.h"

namespace {

using namespace Platform;

using TestSupport::FixedAdvanceFont;

// The expected numbers in the tests rest on this size; changing it shifts widths, tops and
// shrunken sizes alike.
TextRun PlainRun(std::string text, bool bold = false) {
  TextRun run;
  run.text = std::move(text);
  run.fontSize = 20;
  run.bold = bold;
  return run;
}

TextBlock Block(std::string text, bool wrap) {
  TextBlock block;
  block.runs.push_back(PlainRun(std::move(text)));
  block.wrap = wrap;
  return block;
}

std::vector<std::string> Texts(const std::vector<TextLayout::Piece>& pieces) {
  std::vector<std::string> texts;
  for (const TextLayout::Piece& p : pieces) texts.push_back(p.text);
  return texts;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  FixedAdvanceFont font;
};

// Tops step by the line height of 25. For the text with a full stop in a width of 25, the first
// character takes 10 and the next piece, two characters, takes 20; together they make 30, so the
// piece moves to top 25. One more character would again make 30 there, so the last two share top
// 50. A newline ends the line but yields no piece.
TEST_F(TextLayoutTest, WrappedTextBreaksAfterWordsAndCjkCharactersAndAtNewlines) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> pieces;
    std::vector<float> tops;
  };
  const Case cases[] = {
      // A line may be filled exactly; the next word goes down.
      {"aaaa bbbb cccc", 100, {"aaaa ", "bbbb ", "cccc"}, {0, 0, 25}},
      {"你好世界", 25, {"你", "好", "世", "界"}, {0, 0, 25, 25}},
      // The full stop goes down with the character before it rather than start a line.
      {"你好。世界", 25, {"你", "好。", "世", "界"}, {0, 25, 50, 50}},
      {"ab\ncd", 500, {"ab", "cd"}, {0, 25}},
      // A word wider than the box stays whole on its own line.
      {"abcdefghijkl x", 50, {"abcdefghijkl ", "x"}, {0, 25}},
  };
  for (const Case& c : cases) {
    const TextBlock block = Block(c.text, true);
    const auto placed = TextLayout::Place(block, {0, 0, c.width, 200}, 1, font);
    EXPECT_EQ(Texts(placed), c.pieces) << c.text;
    // Sizes must match before the loop indexes both lists.
    ASSERT_EQ(placed.size(), c.tops.size()) << c.text;
    for (size_t i = 0; i < placed.size(); ++i)
      EXPECT_FLOAT_EQ(placed[i].box.y, c.tops[i]) << c.text << " " << i;
  }
}

// Ten characters are 100 wide at size 20. A box of 50 needs half of that, hence size 10; the width
// check leaves half a unit of slack.
TEST_F(TextLayoutTest, ASingleLineThatDoesNotFitIsSetSmallerUntilItDoes) {
  const TextBlock block = Block("abcdefghij", false);
  const auto placed = TextLayout::Place(block, {0, 0, 50, 40}, 1, font);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].pixelSize, 10);
  EXPECT_LE(placed[0].box.width, 50.5f);

  const auto fits = TextLayout::Place(block, {0, 0, 100, 40}, 1, font);
  EXPECT_EQ(fits[0].pixelSize, 20) << "a line that fits keeps its size";
}

TEST_F(TextLayoutTest, LinesAreAlignedInTheBox) {
  struct Case {
    TextBlock::Align align;
    TextBlock::VerticalAlign vertical;
    Vec2 at;
  };
  // "abcd" is 40 wide and 25 tall in a 100 x 100 box at (10, 20).
  const Case cases[] = {
      {TextBlock::Align::Left, TextBlock::VerticalAlign::Top, {10, 20}},
      {TextBlock::Align::Center, TextBlock::VerticalAlign::Middle, {40, 57.5f}},
      {TextBlock::Align::Right, TextBlock::VerticalAlign::Bottom, {70, 95}},
  };
  // Centred, the spare width of 60 is halved, giving x = 10 + 30, and the spare height of 75 gives
  // y = 20 + 37.5. Right and bottom take the whole spare: 10 + 60 and 20 + 75.
  for (const Case& c : cases) {
    TextBlock block = Block("abcd", false);
    block.align = c.align;
    block.verticalAlign = c.vertical;
    const auto placed = TextLayout::Place(block, {10, 20, 100, 100}, 1, font);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FLOAT_EQ(placed[0].box.x, c.at.x);
    EXPECT_FLOAT_EQ(placed[0].box.y, c.at.y);
  }
}

// At scale 2 the font is asked for 40 pixels, where four characters measure 80 by 50; divided by
// the scale, the box is 40 by 25, as at scale 1.
TEST_F(TextLayoutTest, TextIsMeasuredInOutputPixelsAndPlacedInLocalUnits) {
  const TextBlock block = Block("abcd", false);
  const auto placed = TextLayout::Place(block, {0, 0, 100, 100}, 2, font);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].pixelSize, 40);
  EXPECT_FLOAT_EQ(placed[0].box.width, 40);
  EXPECT_FLOAT_EQ(placed[0].box.height, 25);
}

TEST_F(TextLayoutTest, AnInlinePictureSitsOnTheLineBesideTheText) {
  TextBlock block = Block("ab", false);
  TextRun picture;
  picture.image = "Icons/coin.svg";
  picture.imageSize = {50, 50};
  block.runs.push_back(picture);
  const auto placed = TextLayout::Place(block, {0, 0, 200, 100}, 1, font);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[1].run->image, "Icons/coin.svg");
  // The picture's ascent (0.8 of its height) sets the line's; the text's top moves down to match.
  EXPECT_FLOAT_EQ(placed[1].box.x, 20);
  EXPECT_FLOAT_EQ(placed[1].box.y, 0);
  // The picture's ascent is 40 and the text's is 20, so the text starts 20 lower for the two to
  // share a baseline.
  EXPECT_FLOAT_EQ(placed[0].box.y, 40 - 20);
}

TEST_F(TextLayoutTest, AFaceTheBackendDoesNotHaveTakesNoRoom) {
  TextBlock block = Block("ab", false);
  block.runs.push_back(PlainRun("cd", true));
  block.runs.push_back(PlainRun("ef"));
  const auto placed = TextLayout::Place(block, {0, 0, 200, 100}, 1, font);
  // The bold run still yields a piece, so pieces keep matching runs, but with width 0: the third
  // run starts at 20, right after the two characters of the first.
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_FLOAT_EQ(placed[1].box.width, 0);
  EXPECT_FLOAT_EQ(placed[2].box.x, 20);
}

}  // namespace

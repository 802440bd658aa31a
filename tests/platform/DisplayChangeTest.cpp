/*
 * Compares two display lists, the frame before and the frame after, and checks what has to be
 * redrawn: the enclosing area in output pixels, the parts it is split into and how many leading
 * items stayed the same. Each test builds one list, copies it and changes the copy, so the edit is
 * the only difference. Text is measured with a fixed-advance font, which keeps the expected sizes
 * independent of installed fonts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/DisplayChange.h"
#include "support/FixedAdvanceFont.h"

namespace {

using namespace Platform;

TestSupport::FixedAdvanceFont font;

DrawItem Shape(Rect rect, float outline = 0) {
  DrawItem item;
  item.rect = rect;
  item.fill = {1, 0, 0, 1};
  item.outline = {0, 0, 0, 1};
  item.outlineWidth = outline;
  return item;
}

TEST(DisplayChangeTest, TheAreaCoversWhereAMovedShapeWasAndIsWithItsOutlineAndEdge) {
  DisplayList before;
  before.items = {Shape({0, 0, 1080, 1920}), Shape({100, 100, 50, 50}, 4), Shape({500, 500, 10, 10})};
  DisplayList after = before;
  // The outline widens the shape to 96..154, and the move takes it to 296..354 in x. Together that
  // is 258 by 58 design pixels, or 516 by 116 when doubled, and 520 by 120 with 2 pixels on every
  // side. The top is 96 * 2 + 10 - 2 = 200.
  after.items[1].transform = Affine2D::Translate(200, 0);
  // Twice as many output pixels as design pixels, 10 pixels of letterbox above.
  const Rect area =
      DisplayChange::Compare(before, after, Affine2D::Translate(0, 10) * Affine2D::Scale(2, 2), font).area;
  // From (96, 96) to (354, 154) in design pixels, and 2 output pixels beyond.
  EXPECT_EQ(area, (Rect{190, 200, 520, 120}));
}

TEST(DisplayChangeTest, AChangedTextCoversItsLaidOutPiecesAndAClipItsRectangle) {
  // A line of 40-pixel text is 50 pixels tall: it overflows a box 10 pixels tall.
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.rect = {100, 100, 400, 10};
  TextRun run;
  run.text = "overflowed";
  run.fontSize = 40;
  text.text.runs = {run};
  DrawItem clip;
  clip.kind = DrawItem::Kind::PushClip;
  clip.rect = {500, 500, 100, 100};
  for (const DrawItem& item : {text, clip}) {
    DisplayList before;
    before.items = {Shape({0, 0, 10, 10}), item};
    DisplayList after = before;
    // Drops the item under test, so the area comes from that item alone.
    after.items.pop_back();
    const Rect area = DisplayChange::Compare(before, after, {}, font).area;
    // Bounds rather than exact values, because text gets a wider margin than a clip.
    EXPECT_LE(area.x, item.rect.x - 2);
    EXPECT_LE(area.y, item.rect.y - 2);
    if (item.kind == DrawItem::Kind::Text) {
      // The line reaches 50 pixels down, with a margin of a quarter of the size.
      EXPECT_GE(area.y + area.height, 100 + 50 + 10);
      // The upper bound keeps the margin from growing unnoticed: the bottom must lie from 160 up
      // to but not including 170, while the text's own box ends at 110.
      EXPECT_LT(area.y + area.height, 100 + 50 + 20);
    } else {
      EXPECT_EQ(area, (Rect{498, 498, 104, 104}));
    }
  }
}

TEST(DisplayChangeTest, ItemsBornAndGoneCountAndTheUnchangedOnesAroundThemDoNot) {
  DisplayList before;
  before.items = {Shape({0, 0, 1080, 1920}), Shape({10, 10, 10, 10}), Shape({900, 900, 10, 10})};
  DisplayList after = before;
  // Shifts the last shape from index 2 to 3. It must still be recognised as the same item, or the
  // area would stretch to 900.
  after.items.insert(after.items.begin() + 2, Shape({300, 300, 20, 20}));
  const DisplayChange::Difference born = DisplayChange::Compare(before, after, {}, font);
  EXPECT_EQ(born.area, (Rect{298, 298, 24, 24}));
  // Counts only the run of equal items at the front; the last shape did not change either but
  // comes after the new one.
  EXPECT_EQ(born.unchanged, 2u) << "the items before the one born";
  const DisplayChange::Difference gone = DisplayChange::Compare(after, before, {}, font);
  EXPECT_EQ(gone.area, (Rect{298, 298, 24, 24}));
  EXPECT_EQ(gone.unchanged, 2u);
  const DisplayChange::Difference same = DisplayChange::Compare(before, before, {}, font);
  EXPECT_EQ(same.area, Rect{}) << "the same frame";
  // With no difference the count reaches the whole list.
  EXPECT_EQ(same.unchanged, before.items.size());
}

// Changes far apart are drawn apart, changes close together or overlapping as one, and however many
// lie apart they are drawn in a few parts that still cover every one of them.
TEST(DisplayChangeTest, ChangesFarApartAreSplitIntoAFewPartsThatCoverThemAll) {
  struct Case {
    const char* what;
    std::vector<Rect> moved;
    size_t parts;
  };
  // Side by side, the two shapes leave a gap of one pixel, but with 2 pixels around each they span
  // 98..122 and 119..143 and overlap, so one part is expected. The row of ten has more separate
  // changes than parts allowed and must end at the limit.
  const Case cases[] = {
      {"two corners", {{10, 10, 20, 20}, {1000, 1800, 20, 20}}, 2},
      {"side by side", {{100, 100, 20, 20}, {121, 100, 20, 20}}, 1},
      {"one over the other", {{100, 100, 50, 50}, {120, 120, 50, 50}}, 1},
      {"a row of ten apart",
       {{0, 0, 10, 10},
        {100, 100, 10, 10},
        {200, 200, 10, 10},
        {300, 300, 10, 10},
        {400, 400, 10, 10},
        {500, 500, 10, 10},
        {600, 600, 10, 10},
        {700, 700, 10, 10},
        {800, 800, 10, 10},
        {900, 900, 10, 10}},
       DisplayChange::kMostParts},
  };
  for (const Case& c : cases) {
    DisplayList before;
    before.items = {Shape({0, 0, 1080, 1920})};
    for (const Rect& r : c.moved) before.items.push_back(Shape(r));
    DisplayList after = before;
    // Starts at 1 to leave the background alone; recolouring it would make the whole frame one
    // change.
    for (size_t i = 1; i < after.items.size(); ++i) after.items[i].fill = {0, 1, 0, 1};
    const DisplayChange::Difference difference = DisplayChange::Compare(before, after, {}, font);
    EXPECT_EQ(difference.parts.size(), c.parts) << c.what;
    float partsArea = 0;
    for (const Rect& part : difference.parts) partsArea += part.width * part.height;
    // Splitting must not cost more pixels than redrawing the single enclosing area.
    EXPECT_LE(partsArea, difference.area.width * difference.area.height) << c.what;
    for (const Rect& r : c.moved) {
      // With the two pixels around every change.
      const Rect reach{r.x - 2, r.y - 2, r.width + 4, r.height + 4};
      // One part has to hold the whole reach; a change cut between two parts does not count as
      // covered.
      const bool covered = std::any_of(difference.parts.begin(), difference.parts.end(), [&](const Rect& p) {
        return p.x <= reach.x && p.y <= reach.y && p.x + p.width >= reach.x + reach.width &&
               p.y + p.height >= reach.y + reach.height;
      });
      EXPECT_TRUE(covered) << c.what << ": " << r.x << "," << r.y;
    }
  }
}

}  // namespace

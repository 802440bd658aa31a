/*
 * Compares two display lists through DisplayChange::Compare and checks the two things it reports:
 * the rectangle of output to redraw, and how many leading items are unchanged. The tests build a
 * `before` list, copy it to `after`, edit the copy and write out the expected rectangle. Exact
 * expectations include an edge of 2 output pixels on each side of what changed.
 */
#include <gtest/gtest.h>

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
  // The outline of 4 makes 100..150 into 96..154, and the move stretches the right side to 354.
  // Doubled, that is 192..708 across and 192..308 down; the letterbox shifts the latter to
  // 202..318. With the edge it becomes 190..710 by 200..320.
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
    // Dropping the last item leaves it as the sole difference, so the area must come from it
    // alone.
    after.items.pop_back();
    const Rect area = DisplayChange::Compare(before, after, {}, font).area;
    EXPECT_LE(area.x, item.rect.x - 2);
    EXPECT_LE(area.y, item.rect.y - 2);
    if (item.kind == DrawItem::Kind::Text) {
      // The line reaches 50 pixels down, with a margin of a quarter of the size.
      EXPECT_GE(area.y + area.height, 100 + 50 + 10);
      // A margin of 10 and the edge of 2 would end at 162, between the two bounds.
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
  // The last shape moves from index 2 to 3 here. Matching purely by index would count it as
  // changed and stretch the area down to it at 900.
  after.items.insert(after.items.begin() + 2, Shape({300, 300, 20, 20}));
  const DisplayChange::Difference born = DisplayChange::Compare(before, after, {}, font);
  EXPECT_EQ(born.area, (Rect{298, 298, 24, 24}));
  EXPECT_EQ(born.unchanged, 2u) << "the items before the one born";
  const DisplayChange::Difference gone = DisplayChange::Compare(after, before, {}, font);
  EXPECT_EQ(gone.area, (Rect{298, 298, 24, 24}));
  EXPECT_EQ(gone.unchanged, 2u);
  const DisplayChange::Difference same = DisplayChange::Compare(before, before, {}, font);
  EXPECT_EQ(same.area, Rect{}) << "the same frame";
  EXPECT_EQ(same.unchanged, before.items.size());
}

}  // namespace

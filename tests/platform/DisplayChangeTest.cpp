#include <gtest/gtest.h>

#include <optional>

#include "platform/DisplayChange.h"

namespace {

using namespace Platform;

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
  after.items[1].transform = Affine2D::Translate(200, 0);
  // Twice as many output pixels as design pixels, 10 pixels of letterbox above.
  const std::optional<Rect> area =
      DisplayChange::ChangedArea(before, after, Affine2D::Translate(0, 10) * Affine2D::Scale(2, 2));
  ASSERT_TRUE(area);
  // From (96, 96) to (354, 154) in design pixels, and 2 output pixels beyond.
  EXPECT_EQ(*area, (Rect{190, 200, 520, 120}));
}

TEST(DisplayChangeTest, AChangedTextOrClipMayReachAnywhere) {
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.rect = {0, 0, 100, 50};
  DrawItem clip;
  clip.kind = DrawItem::Kind::PushClip;
  for (DrawItem item : {text, clip}) {
    DisplayList before;
    before.items = {Shape({0, 0, 10, 10}), item};
    DisplayList after = before;
    after.items[1].rect.x += 1;
    EXPECT_FALSE(DisplayChange::ChangedArea(before, after, {}));
    // Added or gone, the same.
    after.items.pop_back();
    EXPECT_FALSE(DisplayChange::ChangedArea(before, after, {}));
  }
}

TEST(DisplayChangeTest, ItemsBornAndGoneCountAndTheUnchangedOnesAroundThemDoNot) {
  DisplayList before;
  before.items = {Shape({0, 0, 1080, 1920}), Shape({10, 10, 10, 10}), Shape({900, 900, 10, 10})};
  DisplayList after = before;
  after.items.insert(after.items.begin() + 2, Shape({300, 300, 20, 20}));
  const std::optional<Rect> area = DisplayChange::ChangedArea(before, after, {});
  ASSERT_TRUE(area);
  EXPECT_EQ(*area, (Rect{298, 298, 24, 24}));
}

}  // namespace

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/web/CanvasBridge.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/MovingLayer.h"

namespace {

using namespace Platform;

// The page as the renderer sees it: it keeps the strings and the last frame's commands, and
// measures every character half the pixel size wide, with lines 1.25 sizes apart.
struct FakePage {
  std::map<int, std::string> strings;
  int interned = 0;
  int measured = 0;
  std::vector<float> commands;
  // The layer over the canvas: its commands, where it was drawn (none while hidden), how far it
  // moved since and how often.
  std::vector<float> layerCommands;
  std::optional<Rect> layer;
  Vec2 layerMoved;
  int layerMoves = 0;
};
FakePage page;

}  // namespace

extern "C" {
int zentavo_canvas_poll(float*, int, int32_t*) {
  return 0;
}
void zentavo_canvas_intern(int id, const char* text) {
  page.strings[id] = text;
  ++page.interned;
}
void zentavo_canvas_forget() {
  page.strings.clear();
}
int zentavo_canvas_measure(int id, int pixelSize, int, int32_t* extent) {
  ++page.measured;
  extent[0] = static_cast<int32_t>(page.strings.at(id).size()) * pixelSize / 2;
  extent[1] = pixelSize * 5 / 4;
  extent[2] = pixelSize;
  return 1;
}
void zentavo_canvas_draw(const float* commands, int count) {
  page.commands.assign(commands, commands + count);
}
void zentavo_canvas_draw_layer(const float* commands, int count, float x, float y, float width,
                               float height) {
  page.layerCommands.assign(commands, commands + count);
  page.layer = Rect{x, y, width, height};
  page.layerMoved = {};
}
void zentavo_canvas_move_layer(float dx, float dy) {
  page.layerMoved = {dx, dy};
  ++page.layerMoves;
}
void zentavo_canvas_hide_layer() {
  page.layer.reset();
}
void zentavo_canvas_stats(int, double, int, double) {}
}

namespace {

// One command as the page reads it: its code and its numbers.
struct Command {
  int code = 0;
  std::vector<float> values;
};

// Splits a frame's buffer by the lengths that CanvasLibrary.js reads; a buffer that does not split
// into whole commands fails the test.
std::vector<Command> Split(const std::vector<float>& c) {
  std::vector<Command> commands;
  size_t i = 0;
  while (i < c.size()) {
    const int code = static_cast<int>(c[i]);
    size_t length = 0;
    switch (code) {
      case 0:
        length = 4;
        break;
      case 1:
        length = i + 30 < c.size() ? 31 + 2 * static_cast<size_t>(c[i + 30]) : 31;
        break;
      case 2:
        length = 19;
        break;
      case 3:
        length = 20;
        break;
      case 4:
        length = 11;
        break;
      case 5:
        length = 1;
        break;
      default:
        ADD_FAILURE() << "unknown command " << code << " at " << i;
        return commands;
    }
    if (i + length > c.size()) {
      ADD_FAILURE() << "command " << code << " at " << i << " is cut short";
      return commands;
    }
    commands.push_back(
        {code, {c.begin() + static_cast<long>(i) + 1, c.begin() + static_cast<long>(i + length)}});
    i += length;
  }
  return commands;
}

std::vector<int> Codes(const std::vector<Command>& commands) {
  std::vector<int> codes;
  for (const Command& c : commands) codes.push_back(c.code);
  return codes;
}

DrawItem Item(DrawItem::Kind kind, Rect rect = {0, 0, 100, 100}) {
  DrawItem item;
  item.kind = kind;
  item.rect = rect;
  return item;
}

DrawItem Text(std::string text, Rect rect) {
  DrawItem item = Item(DrawItem::Kind::Text, rect);
  TextRun run;
  run.text = std::move(text);
  run.fontSize = 40;
  item.text.runs.push_back(run);
  return item;
}

class CanvasRendererTest : public ::testing::Test {
 protected:
  CanvasRendererTest() { page = {}; }

  std::vector<Command> Draw(const DisplayList& list, float scale = 1, Vec2 offset = {},
                            std::optional<Rect> area = std::nullopt) {
    renderer.Draw(list, Affine2D::Translate(offset.x, offset.y) * Affine2D::Scale(scale, scale), area);
    return Split(page.commands);
  }

  HeadlessApp app;
  CanvasRenderer renderer;
};

TEST_F(CanvasRendererTest, AFrameStartsWithTheLetterboxAndEndsWithEveryClipItOpened) {
  DisplayList list;
  list.items = {Item(DrawItem::Kind::PopClip), Item(DrawItem::Kind::PushClip), Item(DrawItem::Kind::PushClip),
                Item(DrawItem::Kind::PopClip), Item(DrawItem::Kind::PushClip)};
  const std::vector<Command> commands = Draw(list);
  // A pop without its push is dropped; the clips left open are closed.
  EXPECT_EQ(Codes(commands), (std::vector<int>{0, 4, 4, 5, 4, 5, 5}));
  EXPECT_EQ(commands[0].values, (std::vector<float>{8, 22, 32}));

  // A frame drawn only where it changed clears that area alone, and its own clip goes last.
  const std::vector<Command> part = Draw(list, 1, {}, Rect{10, 20, 30, 40});
  EXPECT_EQ(Codes(part), (std::vector<int>{4, 0, 4, 4, 5, 4, 5, 5, 5}));
  EXPECT_EQ(part[0].values, (std::vector<float>{1, 0, 0, 1, 0, 0, 10, 20, 30, 40}));
}

TEST_F(CanvasRendererTest, ShapesGoOutInTheirColoursAsShownAndNotAtAllWhenInvisible) {
  DrawItem invisible = Item(DrawItem::Kind::Shape);
  invisible.fill = {1, 0, 0, 0};
  DrawItem grayed = Item(DrawItem::Kind::Shape, {10, 20, 30, 40});
  grayed.fill = {1, 0, 0, 0.5f};
  grayed.grayed = true;
  DrawItem triangle = Item(DrawItem::Kind::Shape);
  triangle.shape = DrawItem::Shape::Polygon;
  triangle.fill = {0, 0, 1, 1};
  triangle.fillBottom = {0, 1, 0, 1};
  triangle.gradient = true;
  triangle.points = {{0, 5}, {10, 25}, {20, 5}};
  DisplayList list;
  list.items = {invisible, grayed, triangle};
  const std::vector<Command> commands = Draw(list, 2, {5, 0});
  ASSERT_EQ(Codes(commands), (std::vector<int>{0, 1, 1}));

  const std::vector<float>& g = commands[1].values;
  EXPECT_EQ(std::vector<float>(g.begin(), g.begin() + 6), (std::vector<float>{2, 0, 0, 2, 5, 0}));
  EXPECT_EQ(std::vector<float>(g.begin() + 8, g.begin() + 12), (std::vector<float>{10, 20, 30, 40}));
  const Color grey = ShownColor(grayed.fill, true);
  EXPECT_EQ(std::vector<float>(g.begin() + 13, g.begin() + 17),
            (std::vector<float>{std::round(grey.r * 255), std::round(grey.g * 255), std::round(grey.b * 255),
                                0.5f}));
  // The gradient of a polygon spans its points; the points follow.
  const std::vector<float>& t = commands[2].values;
  EXPECT_EQ(t[17], 1);
  EXPECT_EQ(std::vector<float>(t.begin() + 22, t.begin() + 24), (std::vector<float>{5, 20}));
  EXPECT_EQ(std::vector<float>(t.begin() + 29, t.end()), (std::vector<float>{3, 0, 5, 10, 25, 20, 5}));
}

TEST_F(CanvasRendererTest, TextIsSetInWholePixelsOnItsBaseline) {
  DisplayList list;
  list.items = {Text("hello", {100, 200, 400, 100})};
  const std::vector<Command> commands = Draw(list, 0.5f, {0, 10});
  ASSERT_EQ(Codes(commands), (std::vector<int>{0, 3}));
  const std::vector<float>& t = commands[1].values;
  // The canvas's units are the output's pixels; the text sits at its box's corner, baseline an ascent down.
  EXPECT_EQ(std::vector<float>(t.begin(), t.begin() + 6), (std::vector<float>{1, 0, 0, 1, 0, 10}));
  EXPECT_EQ(page.strings.at(static_cast<int>(t[6])), "hello");
  EXPECT_EQ(std::vector<float>(t.begin() + 7, t.begin() + 11), (std::vector<float>{50, 100 + 20, 20, 0}));
}

TEST_F(CanvasRendererTest, StringsAndMeasurementsCrossToThePageOnce) {
  DrawItem picture = Item(DrawItem::Kind::Image);
  picture.image = "icon.svg";
  DrawItem missing = Item(DrawItem::Kind::Image);
  missing.image = "UI/NoSuchPicture.svg";
  DisplayList list;
  list.items = {Text("same", {0, 0, 500, 100}), picture, missing, Text("same", {0, 300, 500, 100})};
  const std::vector<Command> first = Draw(list);
  const std::vector<Command> second = Draw(list);
  // A picture that is not there is not drawn.
  EXPECT_EQ(Codes(second), (std::vector<int>{0, 3, 2, 3}));
  EXPECT_EQ(page.interned, 2);
  EXPECT_EQ(page.measured, 1);
  EXPECT_TRUE(page.strings.at(static_cast<int>(second[2].values[6])).ends_with("/icon.svg"));

  // The page's font arrived: the text is measured again, under the number it has.
  renderer.FontsChanged();
  Draw(list);
  EXPECT_EQ(page.measured, 2);
  EXPECT_EQ(page.interned, 2);
}

// A shape of `rect` placed at `at`, as a scene's node gives it its transform.
DrawItem Placed(Rect rect, Vec2 at, Color fill = {1, 1, 1, 1}) {
  DrawItem item = Item(DrawItem::Kind::Shape, rect);
  item.fill = fill;
  item.transform = Affine2D::Translate(at.x, at.y);
  return item;
}

DisplayList Moved(DisplayList list, size_t first, size_t last, Vec2 by) {
  for (size_t i = first; i < last; ++i) {
    list.items[i].transform = Affine2D::Translate(by.x, by.y) * list.items[i].transform;
  }
  return list;
}

TEST(MovingLayerTest, AMoveIsOneRunOfItemsMovedByOneTranslationAndNothingElse) {
  DisplayList before;
  before.items = {Placed({0, 0, 1080, 1920}, {}), Placed({0, 0, 100, 60}, {300, 400}),
                  Placed({10, 10, 20, 20}, {300, 400}), Placed({0, 0, 50, 50}, {900, 100})};
  DisplayList recoloured = Moved(before, 1, 3, {12, 0});
  recoloured.items[2].fill = {1, 0, 0, 1};
  DisplayList apart = Moved(before, 1, 2, {12, 0});
  apart.items[2].transform = Affine2D::Translate(0, 12) * apart.items[2].transform;
  DisplayList turned = before;
  turned.items[1].transform = turned.items[1].transform * Affine2D::Rotate(10);
  DisplayList longer = Moved(before, 1, 3, {12, 0});
  longer.items.push_back(Placed({0, 0, 5, 5}, {}));
  DisplayList gap = Moved(before, 1, 2, {12, 0});
  gap = Moved(gap, 3, 4, {12, 0});
  struct Case {
    const char* what;
    DisplayList after;
    std::optional<std::pair<size_t, size_t>> run;
  };
  const std::vector<Case> cases = {
      {"nothing differs", before, std::nullopt},
      {"one item moved", Moved(before, 3, 4, {0, -7.5f}), std::pair<size_t, size_t>{3, 4}},
      {"an item and its child moved together", Moved(before, 1, 3, {12, 0}), std::pair<size_t, size_t>{1, 3}},
      {"moved and recoloured", recoloured, std::nullopt},
      {"two items moved two ways", apart, std::nullopt},
      {"turned in place", turned, std::nullopt},
      {"an item more", longer, std::nullopt},
      {"an item that stayed between two that moved", gap, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<MovingLayer::Move> move = MovingLayer::FindMove(before, c.after);
    ASSERT_EQ(move.has_value(), c.run.has_value()) << c.what;
    if (!move) continue;
    EXPECT_EQ(std::pair(move->first, move->last), *c.run) << c.what;
  }
  const std::optional<MovingLayer::Move> move = MovingLayer::FindMove(before, Moved(before, 1, 3, {12, -3}));
  ASSERT_TRUE(move);
  EXPECT_NEAR(move->by.x, 12, 1e-4);
  EXPECT_NEAR(move->by.y, -3, 1e-4);
}

// A screen's background, a hand over it and a button far from the hand, drawn at half size.
class MovingLayerFollowTest : public CanvasRendererTest {
 protected:
  MovingLayerFollowTest() {
    shown.items = {Placed({0, 0, 1080, 1920}, {}, {0, 0, 1, 1}), Placed({0, 0, 100, 60}, {300, 400}),
                   Placed({0, 0, 200, 100}, {800, 1700}, {0, 1, 0, 1})};
    renderer.Draw(shown, toOutput);
  }

  // Shows `list` after the last frame as WebApp does: by the layer, or by drawing the change
  // (with what the layer held) on the canvas.
  MovingLayer::Followed Show(const DisplayList& list) {
    const MovingLayer::Followed followed = layer.Follow(shown, list, toOutput, renderer);
    if (followed == MovingLayer::Followed::No) {
      landed = layer.Land();
      renderer.Draw(list, toOutput);
    }
    shown = list;
    return followed;
  }

  const Affine2D toOutput = Affine2D::Scale(0.5f, 0.5f);
  DisplayList shown;
  MovingLayer layer;
  std::optional<Rect> landed;
};

TEST_F(MovingLayerFollowTest, TheHandGoesOntoTheLayerAndMovesWithoutDrawing) {
  ASSERT_EQ(Show(Moved(shown, 1, 2, {20, 0})), MovingLayer::Followed::Lifted);
  // The canvas draws where the hand was, without it: the background alone is under the clip.
  const std::vector<Command> canvas = Split(page.commands);
  ASSERT_EQ(Codes(canvas), (std::vector<int>{4, 0, 1, 1, 5}));
  EXPECT_EQ(std::vector<float>(canvas[0].values.begin() + 6, canvas[0].values.end()),
            (std::vector<float>{148, 198, 54, 34}));
  // The layer holds the hand alone, drawn from the layer's corner, and covers it.
  ASSERT_TRUE(page.layer);
  EXPECT_EQ(*page.layer, (Rect{158, 198, 54, 34}));
  const std::vector<Command> hand = Split(page.layerCommands);
  ASSERT_EQ(Codes(hand), (std::vector<int>{1}));
  EXPECT_EQ(std::vector<float>(hand[0].values.begin(), hand[0].values.begin() + 6),
            (std::vector<float>{0.5f, 0, 0, 0.5f, 2, 2}));

  // Further moves, back to the start too, only move the layer by the hand's way on the canvas.
  const std::vector<float> drawn = page.commands;
  for (const Vec2 by : {Vec2{20, 0}, Vec2{40, 10}, Vec2{-60, -10}}) {
    ASSERT_EQ(Show(Moved(shown, 1, 2, by)), MovingLayer::Followed::Moved);
  }
  EXPECT_EQ(page.layerMoves, 3);
  EXPECT_NEAR(page.layerMoved.x, 0, 1e-4);
  EXPECT_NEAR(page.layerMoved.y, 0, 1e-4);
  EXPECT_EQ(page.commands, drawn) << "the canvas drew nothing";
}

TEST_F(MovingLayerFollowTest, AnyOtherChangePutsTheHandBackOnTheCanvas) {
  const DisplayList start = shown;
  DisplayList under = Moved(shown, 1, 2, {500, 1300});
  DisplayList recoloured = Moved(shown, 1, 2, {10, 0});
  recoloured.items[2].fill = {1, 0, 0, 1};
  struct Case {
    const char* what;
    DisplayList after;
  };
  for (const Case& c : {Case{"the hand moves under the button", under},
                        Case{"the button changes as the hand moves", recoloured}}) {
    SCOPED_TRACE(c.what);
    shown = start;
    ASSERT_EQ(Show(Moved(shown, 1, 2, {20, 0})), MovingLayer::Followed::Lifted);
    ASSERT_EQ(Show(Moved(shown, 1, 2, {20, 0})), MovingLayer::Followed::Moved);
    const DisplayList after = Moved(c.after, 1, 2, {40, 0});
    EXPECT_EQ(layer.Follow(shown, after, toOutput, renderer), MovingLayer::Followed::No);
    // The canvas is to draw where the layer showed the hand.
    const std::optional<Rect> held = layer.Land();
    ASSERT_TRUE(held);
    EXPECT_EQ(*held, (Rect{168, 198, 54, 34}));
    EXPECT_FALSE(page.layer) << "the layer is off the page";
    EXPECT_FALSE(layer.Land()) << "nothing is lifted any more";
  }
}

TEST_F(MovingLayerFollowTest, ItemsInsideAClipOrOverHalfTheScreenStayOnTheCanvas) {
  DisplayList clipped = shown;
  clipped.items.insert(clipped.items.begin() + 1, Item(DrawItem::Kind::PushClip, {0, 0, 1080, 1000}));
  clipped.items.push_back(Item(DrawItem::Kind::PopClip));
  DisplayList large = shown;
  large.items[1].rect = {0, 0, 1000, 1500};
  for (const DisplayList& list : {clipped, large}) {
    shown = list;
    const size_t hand = list.items.size() == 3 ? 1 : 2;
    EXPECT_EQ(Show(Moved(list, hand, hand + 1, {20, 0})), MovingLayer::Followed::No);
    EXPECT_FALSE(page.layer);
  }
}

}  // namespace

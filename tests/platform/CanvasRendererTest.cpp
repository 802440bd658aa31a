#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/web/CanvasBridge.h"
#include "platform/web/CanvasRenderer.h"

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

}  // namespace

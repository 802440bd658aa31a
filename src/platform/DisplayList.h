#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// One run of laid-out text: plain text in one style, or an inline picture.
struct TextRun {
  std::string text;
  // An inline picture instead of text (a resource path), drawn `imageSize` large.
  std::string image;
  Vec2 imageSize;
  float fontSize = 44;
  Color color;
  bool bold = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A block of text in a box.
struct TextBlock {
  enum class Align { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };
  std::vector<TextRun> runs;
  Align align = Align::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool wrap = false;
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;
  float lineSpacing = 1.2f;
  friend bool operator==(const TextBlock&, const TextBlock&) = default;
};

// One thing to draw. Geometry is in the item's local space (y down, design pixels unless the item says
// otherwise); `transform` maps it to design pixels of the 1080 × 1920 screen.
struct DrawItem {
  enum class Kind { Shape, Image, Text, PushClip, PopClip };
  enum class Shape { Rect, RoundRect, Ellipse, Polygon };

  Kind kind = Kind::Shape;
  Affine2D transform;
  float alpha = 1;
  bool grayed = false;
  // Shape, image and text box; for PushClip the clip rectangle.
  Rect rect;

  Shape shape = Shape::Rect;
  float radius = 0;
  Color fill;
  // A second fill colour for a vertical gradient from `fill` at the top to `fillBottom`.
  Color fillBottom;
  bool gradient = false;
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;
  std::vector<Vec2> points;

  // Image: a resource path (SVG or PNG) stretched over `rect`, multiplied by `tint`.
  std::string image;
  Color tint;

  TextBlock text;
  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// The colour that an item shows: on a grayed item (a disabled button) colours turn to a light grey.
inline Color ShownColor(Color c, bool grayed) {
  if (!grayed) return c;
  const float grey = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.85f + 0.1f;
  return {grey, grey, grey, c.a};
}

// Everything a frame shows, back to front.
// Two equal lists show the same frame, which a backend need not draw again.
struct DisplayList {
  std::vector<DrawItem> items;
  friend bool operator==(const DisplayList&, const DisplayList&) = default;
};

}  // namespace Platform

#pragma once

#include "platform/Math.h"

namespace Platform {

// The window and the content scaling that fits the design area into it.
class Screen {
 public:
  static constexpr float DesignWidth = 1080;
  static constexpr float DesignHeight = 1920;
  // The tallest screen the UI covers, as its height for the design width: 9:21.
  static constexpr float TallestHeight = DesignWidth * 21 / 9;
  // The colour of the bars beside the UI on a screen taller than the UI covers.
  static constexpr Color Letterbox{8 / 255.0f, 22 / 255.0f, 32 / 255.0f, 1};

  // The window's size in pixels.
  static Vec2 Size();
  // The uniform scale of design pixels to window pixels (letterboxed).
  static float ContentScale();
  // Window pixels to design pixels, and back.
  static Vec2 ToDesign(Vec2 screen);
  static Vec2 FromDesign(Vec2 design);
  // The part of the window that the UI covers, in design pixels: the design area, centred, grown to
  // the window's shape, up to 9:21 on a tall screen and to the whole width of a wide one. It is the
  // design area itself on a 9:16 window.
  static Rect Area();
};

// The scene's camera. World space is the design area with y up, one unit for 100 design pixels:
// world (x, y) is design (100 x, -100 y). A board node scaled by 100 inside a UI placeholder thus has
// world scale 1, and so does a marker that keeps its size in the world.
class Camera {
 public:
  static constexpr float DesignPixelsPerUnit = 100;

  static Camera& Main();
  // Design pixels to world space: the one conversion that touch, clamp and snap arithmetic relies on.
  Vec3 DesignToWorldPoint(Vec2 design) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace Platform

#pragma once

#include "platform/Math.h"

namespace Platform {

// The window and the content scaling that fits the design area into it.
class Screen {
 public:
  static constexpr float DesignWidth = 1080;
  static constexpr float DesignHeight = 1920;

  // The window's size in pixels.
  static Vec2 Size();
  // The uniform scale of design pixels to window pixels (letterboxed).
  static float ContentScale();
  // Window pixels to design pixels, and back.
  static Vec2 ToDesign(Vec2 screen);
  static Vec2 FromDesign(Vec2 design);
};

// The scene's camera. World space is the design area with y up: world (x, y) is design (x, -y).
class Camera {
 public:
  static Camera& Main();
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace Platform

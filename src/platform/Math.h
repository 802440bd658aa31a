#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform {

// A point or displacement in two dimensions.
struct Vec2 {
  float x = 0;
  float y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

// A point or displacement in three dimensions; scene nodes keep z for ordering only.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  Vec3() = default;
  Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  Vec3(Vec2 v) : x(v.x), y(v.y) {}

  Vec2 XY() const { return {x, y}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// An axis-aligned rectangle: top-left corner and size.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // The smallest rectangle that holds both.
  static Rect Union(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour with components from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  // Parses "#rrggbb" or "#rrggbbaa"; anything else gives opaque white.
  static Color FromHex(const char* text);
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend bool operator==(const Color&, const Color&) = default;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Counter-clockwise rotation in degrees in a y-up space (clockwise on a y-down screen).
  static Affine2D Rotate(float degrees);
  // The transform of a child placed at `position` with `rotation` degrees and `scale`.
  static Affine2D Compose(Vec2 position, float rotation, Vec2 scale);

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // How much the transform enlarges lengths, on average over directions (the square root of the
  // area it gives a unit square): the pixel scale text and pictures are rasterised at.
  float LengthScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  Affine2D Inverse() const;
  friend bool operator==(const Affine2D&, const Affine2D&) = default;
  // The rotation this transform applies, in degrees.
  float RotationDegrees() const;
  Vec2 ScaleFactors() const;
  // this * other: other is applied first.
  friend Affine2D operator*(const Affine2D& m, const Affine2D& n);
};

// Moves `current` towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

inline float Lerp(float from, float to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}
inline float LerpUnclamped(float from, float to, float t) {
  return from + (to - from) * t;
}
// Bounces t between 0 and length: 0, ..., length, ..., 0, ...
float PingPong(float t, float length);
inline float Clamp(float value, float low, float high) {
  return value < low ? low : (value > high ? high : value);
}
inline int Clamp(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}

}  // namespace Platform

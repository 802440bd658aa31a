/*
 * Supplies the arithmetic for colours, 2D transforms and stepped movement, with no state between
 * calls. A transform maps x to a * x + c * y + tx and y to b * x + d * y + ty, and the functions
 * here share that layout. Input without a sensible answer, such as a malformed colour or a
 * transform with no inverse, gives a default value instead of an error.
 */
#include "platform/Math.h"

#include <cstring>
#include <numbers>

namespace Platform {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Takes # and six or eight hex digits. Six leave alpha at 1: "#ff8000" gives 1, 128 / 255 = 0.502,
// 0 and 1.
Color Color::FromHex(const char* text) {
  if (text == nullptr || text[0] != '#') return {};
  const size_t length = std::strlen(text + 1);
  if (length != 6 && length != 8) return {};
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < length / 2; ++i) {
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return {};
    parts[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

Affine2D Affine2D::Rotate(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  return {cs, sn, -sn, cs, 0, 0};
}

Affine2D Affine2D::Compose(Vec2 position, float rotation, Vec2 scale) {
  // The rightmost factor applies first: scale, then rotate, then move.
  return Translate(position.x, position.y) * Rotate(rotation) * Scale(scale.x, scale.y);
}

Affine2D Affine2D::Inverse() const {
  const float det = a * d - b * c;
  // A zero determinant, as from a zero scale, has no inverse and would divide by zero.
  if (det == 0) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine2D::RotationDegrees() const {
  return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>;
}

// These are column lengths, so a mirrored axis also reports a positive scale.
Vec2 Affine2D::ScaleFactors() const {
  return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)};
}

Affine2D operator*(const Affine2D& m, const Affine2D& n) {
  return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
          m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

template <class V>
static V MoveTowardsVector(V current, V target, float maxDelta) {
  const V delta = target - current;
  const float distance = delta.Length();
  // The test for zero distance matters when maxDelta is negative, where the division below would
  // otherwise be by zero.
  if (distance <= maxDelta || distance == 0) return target;
  return current + delta * (maxDelta / distance);
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  return MoveTowardsVector(current, target, maxDelta);
}
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  return MoveTowardsVector(current, target, maxDelta);
}

float PingPong(float t, float length) {
  if (length <= 0) return 0;
  const float period = 2 * length;
  float m = std::fmod(t, period);
  // std::fmod keeps the sign of t. With length 10, t = -3 becomes 17 and gives 3, while t = 13
  // gives 7.
  if (m < 0) m += period;
  return m <= length ? m : period - m;
}

}  // namespace Platform

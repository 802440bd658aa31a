#include "platform/DisplayChange.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/TextLayout.h"

namespace Platform {

namespace {

float Area(const Rect& r) {
  return r.width * r.height;
}

// A part of its own costs a pass over the list's items: about what drawing this many more pixels costs.
constexpr float kPartPixels = 8192;

// What drawing two parts as one box costs beyond drawing them apart; zero or less when one box costs
// no more (they overlap, or lie close together).
float MergeCost(const Rect& a, const Rect& b) {
  return Area(Rect::Union(a, b)) - Area(a) - Area(b) - kPartPixels;
}

// Adds a changed box to the parts: into a part that it costs nothing to grow over it, or as a part of
// its own; with one part too many, the two that cost least to join become one.
void AddPart(std::vector<Rect>& parts, const Rect& box) {
  for (Rect& part : parts) {
    if (MergeCost(part, box) <= 0) {
      part = Rect::Union(part, box);
      return;
    }
  }
  parts.push_back(box);
  if (parts.size() <= DisplayChange::kMostParts) return;
  size_t first = 0, second = 1;
  for (size_t i = 0; i < parts.size(); ++i) {
    for (size_t j = i + 1; j < parts.size(); ++j) {
      if (MergeCost(parts[i], parts[j]) < MergeCost(parts[first], parts[second])) {
        first = i;
        second = j;
      }
    }
  }
  parts[first] = Rect::Union(parts[first], parts[second]);
  parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(second));
}

// Joins parts that have grown over one another.
void JoinOverlappingParts(std::vector<Rect>& parts) {
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < parts.size() && !joined; ++i) {
      for (size_t j = i + 1; j < parts.size() && !joined; ++j) {
        if (MergeCost(parts[i], parts[j]) > 0) continue;
        parts[i] = Rect::Union(parts[i], parts[j]);
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  }
}

}  // namespace

Rect DisplayChange::ShapeBounds(const DrawItem& item) {
  if (item.shape != DrawItem::Shape::Polygon || item.points.empty()) return item.rect;
  float minX = item.points.front().x, maxX = minX, minY = item.points.front().y, maxY = minY;
  for (const Vec2& p : item.points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect DisplayChange::OutputBox(const Rect& r, const Affine2D& toOutput) {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                            Vec2{r.x + r.width, r.y + r.height}}) {
    const Vec2 s = toOutput.Apply(corner);
    minX = std::min(minX, s.x);
    minY = std::min(minY, s.y);
    maxX = std::max(maxX, s.x);
    maxY = std::max(maxY, s.y);
  }
  const float left = std::floor(minX), top = std::floor(minY);
  return {left, top, std::ceil(maxX - left), std::ceil(maxY - top)};
}

Rect DisplayChange::Reach(const DrawItem& item, const Affine2D& toOutput, FontMetrics& fonts) {
  switch (item.kind) {
    case DrawItem::Kind::Shape: {
      // The outline reaches out up to a width, and the anti-aliased edge a pixel beyond.
      const Rect bounds = ShapeBounds(item);
      const float reach = item.outlineWidth;
      return {bounds.x - reach, bounds.y - reach, bounds.width + 2 * reach, bounds.height + 2 * reach};
    }
    case DrawItem::Kind::Text: {
      // A text may overflow its box: its reach is that of the pieces it is laid out in, with the outline
      // and a margin for glyphs that overhang their advance.
      const float pixelsPerUnit = std::max(toOutput.LengthScale(), 0.01f);
      Rect reach = item.rect;
      for (const TextLayout::Piece& p : TextLayout::Place(item.text, item.rect, pixelsPerUnit, fonts)) {
        const float margin = item.text.outlineWidth + static_cast<float>(p.pixelSize) / 4 / pixelsPerUnit;
        reach = Rect::Union(
            reach, {p.box.x - margin, p.box.y - margin, p.box.width + 2 * margin, p.box.height + 2 * margin});
      }
      return reach;
    }
    default:
      // A picture covers its rectangle; a clip changes what shows inside its rectangle only.
      return item.rect;
  }
}

DisplayChange::Difference DisplayChange::Compare(const DisplayList& before, const DisplayList& after,
                                                 const Affine2D& toOutput, FontMetrics& fonts) {
  // Lists of consecutive frames mostly differ in a run of items in the middle: what moves, or
  // particles born and gone.
  const size_t shorter = std::min(before.items.size(), after.items.size());
  const size_t head = static_cast<size_t>(
      std::mismatch(before.items.begin(), before.items.end(), after.items.begin(), after.items.end()).second -
      after.items.begin());
  size_t tail = 0;
  while (tail < shorter - head &&
         before.items[before.items.size() - 1 - tail] == after.items[after.items.size() - 1 - tail]) {
    ++tail;
  }
  std::optional<Rect> area;
  std::vector<Rect> parts;
  auto add = [&](const DrawItem& item) {
    // A pop of a clip draws nothing; its push says where the clip was.
    if (item.kind == DrawItem::Kind::PopClip) return;
    const Affine2D toItemOutput = toOutput * item.transform;
    Rect box = OutputBox(Reach(item, toItemOutput, fonts), toItemOutput);
    box = {box.x - 2, box.y - 2, box.width + 4, box.height + 4};
    area = area ? Rect::Union(*area, box) : box;
    AddPart(parts, box);
  };
  const size_t changedBefore = before.items.size() - tail - head;
  const size_t changedAfter = after.items.size() - tail - head;
  for (size_t i = 0; i < std::max(changedBefore, changedAfter); ++i) {
    // Where as many items differ on both sides, each pair that is equal stays as it is.
    if (changedBefore == changedAfter && before.items[head + i] == after.items[head + i]) continue;
    if (i < changedBefore) add(before.items[head + i]);
    if (i < changedAfter) add(after.items[head + i]);
  }
  JoinOverlappingParts(parts);
  return {area.value_or(Rect{}), std::move(parts), head};
}

}  // namespace Platform

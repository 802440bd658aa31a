#include "platform/web/MovingLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/DisplayChange.h"
#include "platform/Screen.h"
#include "platform/web/CanvasBridge.h"

namespace Platform {

namespace {

// Design pixels two translations may differ by and still be one: the items' transforms are
// composed from their parents' in floats.
constexpr float kSlack = 1e-3f;
// The edge pixels that anti-aliasing paints around an item's reach.
constexpr float kEdge = 2;
// A layer is worth it for a small part of the screen only; a large one costs the page as much to
// show as the canvas.
constexpr float kLargestShare = 0.25f;

bool IsClip(const DrawItem& item) {
  return item.kind == DrawItem::Kind::PushClip || item.kind == DrawItem::Kind::PopClip;
}

// Whether `to` is `from` moved by `by` and otherwise the same.
bool MovedBy(const DrawItem& from, const DrawItem& to, Vec2 by) {
  const Affine2D& f = from.transform;
  const Affine2D& t = to.transform;
  if (f.a != t.a || f.b != t.b || f.c != t.c || f.d != t.d) return false;
  if (std::fabs(t.tx - f.tx - by.x) > kSlack || std::fabs(t.ty - f.ty - by.y) > kSlack) return false;
  DrawItem same = from;
  same.transform = to.transform;
  return same == to;
}

Vec2 Translation(const DrawItem& item) {
  return {item.transform.tx, item.transform.ty};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool SameOutside(const DisplayList& a, const DisplayList& b, size_t first, size_t last) {
  return std::equal(a.items.begin(), a.items.begin() + static_cast<long>(first), b.items.begin()) &&
         std::equal(a.items.begin() + static_cast<long>(last), a.items.end(),
                    b.items.begin() + static_cast<long>(last));
}

}  // namespace

std::optional<MovingLayer::Move> MovingLayer::FindMove(const DisplayList& before, const DisplayList& after) {
  const std::vector<DrawItem>& a = before.items;
  const std::vector<DrawItem>& b = after.items;
  if (a.size() != b.size()) return std::nullopt;
  size_t first = 0;
  while (first < a.size() && a[first] == b[first]) ++first;
  if (first == a.size()) return std::nullopt;
  size_t last = a.size();
  while (a[last - 1] == b[last - 1]) --last;
  const Vec2 by = Translation(b[first]) - Translation(a[first]);
  for (size_t i = first; i < last; ++i) {
    if (!MovedBy(a[i], b[i], by)) return std::nullopt;
  }
  return Move{first, last, by};
}

Rect MovingLayer::Box(const DisplayList& list, size_t first, size_t last, const Affine2D& toOutput,
                      FontMetrics& fonts) {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (size_t i = first; i < last; ++i) {
    const DrawItem& item = list.items[i];
    if (IsClip(item)) continue;
    const Affine2D toScreen = toOutput * item.transform;
    const Rect box = DisplayChange::OutputBox(DisplayChange::Reach(item, toScreen, fonts), toScreen);
    left = std::min(left, box.x - kEdge);
    top = std::min(top, box.y - kEdge);
    right = std::max(right, box.x + box.width + kEdge);
    bottom = std::max(bottom, box.y + box.height + kEdge);
  }
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

bool MovingLayer::OnTop(const DisplayList& list, size_t first, size_t last, const Rect& box,
                        FontMetrics& fonts, const Affine2D& toOutput) {
  const Rect screen = DisplayChange::OutputBox({0, 0, Screen::DesignWidth, Screen::DesignHeight}, toOutput);
  if (box.width * box.height > kLargestShare * screen.width * screen.height) return false;
  // The layer is not clipped: items inside a clip stay on the canvas.
  int clips = 0;
  for (size_t i = 0; i < first; ++i) {
    if (list.items[i].kind == DrawItem::Kind::PushClip) ++clips;
    if (list.items[i].kind == DrawItem::Kind::PopClip && clips > 0) --clips;
  }
  if (clips > 0) return false;
  // The layer shows over everything: nothing drawn after the items may reach where they are.
  for (size_t i = last; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (IsClip(item)) continue;
    const Affine2D toScreen = toOutput * item.transform;
    if (Overlap(DisplayChange::OutputBox(DisplayChange::Reach(item, toScreen, fonts), toScreen), box))
      return false;
  }
  return true;
}

MovingLayer::Followed MovingLayer::Follow(const DisplayList& shown, const DisplayList& list,
                                          const Affine2D& toOutput, CanvasRenderer& drawing) {
  FontMetrics& fonts = drawing.Fonts();
  if (lifted_) {
    const size_t last = first_ + lifted_->items.size();
    if (list.items.size() != listSize_ || !SameOutside(shown, list, first_, last)) return Followed::No;
    // Measured from where the layer's items were drawn, so that the small errors do not add up.
    const Vec2 by = Translation(list.items[first_]) - Translation(lifted_->items.front());
    for (size_t i = first_; i < last; ++i) {
      if (!MovedBy(lifted_->items[i - first_], list.items[i], by)) return Followed::No;
    }
    const Vec2 shift = toOutput.ApplyVector(by);
    const Rect box{std::floor(box_.x + shift.x), std::floor(box_.y + shift.y), box_.width + 1,
                   box_.height + 1};
    if (!OnTop(list, first_, last, box, fonts, toOutput)) return Followed::No;
    moved_ = shift;
    zentavo_canvas_move_layer(shift.x, shift.y);
    return Followed::Moved;
  }
  const std::optional<Move> move = FindMove(shown, list);
  if (!move) return Followed::No;
  const Rect box = Box(list, move->first, move->last, toOutput, fonts);
  if (box.width <= 0 || !OnTop(list, move->first, move->last, box, fonts, toOutput)) return Followed::No;
  // The canvas loses the items where it showed them, and the layer shows them where they are now.
  DisplayList rest;
  rest.items.reserve(list.items.size() - (move->last - move->first));
  rest.items.insert(rest.items.end(), list.items.begin(),
                    list.items.begin() + static_cast<long>(move->first));
  rest.items.insert(rest.items.end(), list.items.begin() + static_cast<long>(move->last), list.items.end());
  drawing.Draw(rest, toOutput, Box(shown, move->first, move->last, toOutput, fonts));
  lifted_.emplace();
  lifted_->items.assign(list.items.begin() + static_cast<long>(move->first),
                        list.items.begin() + static_cast<long>(move->last));
  first_ = move->first;
  listSize_ = list.items.size();
  box_ = box;
  moved_ = {};
  drawing.DrawLayer(*lifted_, toOutput, box_);
  return Followed::Lifted;
}

std::optional<Rect> MovingLayer::Land() {
  if (!lifted_) return std::nullopt;
  Drop();
  const float left = std::floor(box_.x + moved_.x), top = std::floor(box_.y + moved_.y);
  return Rect{left, top, std::ceil(box_.x + moved_.x + box_.width) - left,
              std::ceil(box_.y + moved_.y + box_.height) - top};
}

void MovingLayer::Drop() {
  if (!lifted_) return;
  lifted_.reset();
  zentavo_canvas_hide_layer();
}

}  // namespace Platform

/*
 * Rasterises shapes with Cairo and keeps them as textures, found again by a byte string of what
 * decides their pixels. Get moves a shape to the origin before it is rasterised and moves the
 * result back, so equal shapes in different places share one texture. Beside the full key, each
 * entry has a look, the key without size and scale, through which a shape that changes size is
 * recognised and its passing rasters are dropped early. EndFrame has to follow the drawing of each
 * frame, as it removes textures and advances the counter by which their use is measured.
 */
#include "platform/sdl/SdlShapeCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/DisplayChange.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlTextureBudget.h"

namespace Platform {

namespace {

// With a gradient, a clear top colour still leaves something to paint if the bottom one is not
// clear.
bool Fills(const DrawItem& item) {
  return item.fill.a > 0 || (item.gradient && item.fillBottom.a > 0);
}
bool Strokes(const DrawItem& item) {
  return item.outlineWidth > 0 && item.outline.a > 0;
}

template <class T>
void Append(std::string& key, const T& value) {
  // Takes the value's raw bytes, so it suits plain values without padding. A string or a pointer
  // would put an address into the key instead of its contents.
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What decides a shape's pixels apart from its size and scale: its kind and paint.
std::string LookOf(const DrawItem& item) {
  std::string key;
  Append(key, item.shape);
  Append(key, item.grayed);
  if (item.shape == DrawItem::Shape::RoundRect) Append(key, item.radius);
  // Paint that is not visible stays out, so that shapes differing just in an unused colour share a
  // raster. The item's alpha is missing too, as it is applied when the texture is drawn.
  if (Fills(item)) {
    Append(key, item.fill);
    Append(key, item.gradient);
    if (item.gradient) Append(key, item.fillBottom);
  }
  if (Strokes(item)) {
    Append(key, item.outline);
    Append(key, item.outlineWidth);
  }
  return key;
}

// Everything that decides a shape's pixels: its look, size and scale; its place in its local space
// does not.
std::string KeyOf(const DrawItem& item, const Rect& bounds, Vec2 pixelScale, const std::string& look) {
  std::string key = look;
  Append(key, pixelScale);
  Append(key, bounds.width);
  Append(key, bounds.height);
  if (item.shape == DrawItem::Shape::Polygon) {
    // Relative to the bounds, so that a polygon that merely moves keeps its key.
    for (const Vec2& p : item.points) Append(key, Vec2{p.x - bounds.x, p.y - bounds.y});
  }
  return key;
}

void AddPath(cairo_t* cr, const DrawItem& item) {
  const Rect& r = item.rect;
  switch (item.shape) {
    case DrawItem::Shape::Rect:
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
      break;
    case DrawItem::Shape::RoundRect: {
      // Limited to half the shorter side, or the corner arcs would overlap: a 40 by 20 rectangle
      // with a radius of 15 gets 10, and so round ends.
      const double radius = std::min({item.radius, r.width / 2, r.height / 2});
      constexpr double kQuarter = std::numbers::pi / 2;
      // Starts without a current point, so that no line is drawn to the first arc. Angles grow
      // clockwise here, as y points down, and Cairo joins the arcs with the straight sides.
      cairo_new_sub_path(cr);
      cairo_arc(cr, r.x + r.width - radius, r.y + radius, radius, -kQuarter, 0);
      cairo_arc(cr, r.x + r.width - radius, r.y + r.height - radius, radius, 0, kQuarter);
      cairo_arc(cr, r.x + radius, r.y + r.height - radius, radius, kQuarter, 2 * kQuarter);
      cairo_arc(cr, r.x + radius, r.y + radius, radius, 2 * kQuarter, 3 * kQuarter);
      cairo_close_path(cr);
      break;
    }
    case DrawItem::Shape::Ellipse:
      cairo_save(cr);
      cairo_translate(cr, r.x + r.width / 2, r.y + r.height / 2);
      // A unit circle stretched to the ellipse. The lower limit keeps the matrix invertible for a
      // flat one, as Cairo fails on a singular matrix.
      cairo_scale(cr, std::max(r.width / 2, 1e-3f), std::max(r.height / 2, 1e-3f));
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_close_path(cr);
      // Back to the even scale before the outline is stroked, or its width would be stretched with
      // the circle. The path itself stays as built.
      cairo_restore(cr);
      break;
    case DrawItem::Shape::Polygon:
      // Leaves the path empty, so fill and stroke paint nothing and the raster stays clear.
      if (item.points.size() < 3) return;
      cairo_move_to(cr, item.points.front().x, item.points.front().y);
      for (const Vec2& p : item.points) cairo_line_to(cr, p.x, p.y);
      cairo_close_path(cr);
      break;
  }
}

void SetColor(cairo_t* cr, SDL_Color c) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

}  // namespace

SdlShapeCache::SdlShapeCache(SDL_Renderer* renderer, int64_t pixelBudget)
    : renderer_(renderer), budget_(pixelBudget) {}

SdlShapeCache::~SdlShapeCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.raster.texture);
}

SdlShapeCache::Raster SdlShapeCache::Get(const DrawItem& item, Vec2 pixelScale) {
  // A shape without visible paint takes no entry; DrawShape skips the result, which has no
  // texture.
  if (!Fills(item) && !Strokes(item)) return {};
  const Rect bounds = DisplayChange::ShapeBounds(item);
  std::string look = LookOf(item);
  const std::string key = KeyOf(item, bounds, pixelScale, look);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    DrawItem atOrigin = item;
    atOrigin.rect.x -= bounds.x;
    atOrigin.rect.y -= bounds.y;
    for (Vec2& p : atOrigin.points) p = {p.x - bounds.x, p.y - bounds.y};
    it = Add(key, atOrigin, pixelScale, std::move(look));
  }
  // Marks the raster as drawn in this frame, which keeps EndFrame from dropping it as replaced.
  it->second.lastUsed = frame_;
  Raster raster = it->second.raster;
  // Works on a copy, since the entry stays relative to the origin. A rounded rectangle without an
  // outline at scale 1 is kept with its corner at (-1, -1), and for bounds at (100, 50) comes back
  // at (99, 49).
  raster.local.x += bounds.x;
  raster.local.y += bounds.y;
  return raster;
}

SdlShapeCache::Entries::iterator SdlShapeCache::Add(const std::string& key, const DrawItem& item,
                                                    Vec2 pixelScale, std::string look) {
  // The look's newest raster, drawn in the frame before only, may have been one step of a shape
  // changing size; it goes at the end of this frame unless this frame draws it too.
  if (const auto newest = newest_.find(look); newest != newest_.end()) {
    // A raster drawn in frame 7 alone is queued when its look needs another size in frame 8. One
    // drawn in frames 6 and 7 is not, because its first and last use differ.
    if (const auto old = entries_.find(newest->second); old != entries_.end() &&
                                                        old->second.firstUsed == old->second.lastUsed &&
                                                        old->second.lastUsed + 1 == frame_)
      replaced_.push_back(old->first);
  }
  Entry entry;
  entry.raster = Rasterise(item, pixelScale);
  int width = 0, height = 0;
  if (entry.raster.texture != nullptr)
    SDL_QueryTexture(entry.raster.texture, nullptr, nullptr, &width, &height);
  // A shape whose texture could not be made counts as 0 pixels and is still entered, so it is not
  // rasterised again on every draw.
  entry.pixels = int64_t{width} * height;
  entry.firstUsed = entry.lastUsed = frame_;
  pixels_ += entry.pixels;
  // Before the look is moved into the entry, which leaves it unusable as a key.
  newest_[look] = key;
  entry.look = std::move(look);
  return entries_.emplace(key, std::move(entry)).first;
}

// Leaves the entry itself and the pixel total to the caller. The look is forgotten only while it
// still points to this raster, not when a newer one has taken its place.
void SdlShapeCache::Drop(const std::string& key, const Entry& entry) {
  SDL_DestroyTexture(entry.raster.texture);
  if (const auto it = newest_.find(entry.look); it != newest_.end() && it->second == key) newest_.erase(it);
}

void SdlShapeCache::EndFrame() {
  for (const std::string& key : replaced_) {
    const auto it = entries_.find(key);
    // Skips a raster that is already gone or was drawn again after it was queued.
    if (it == entries_.end() || it->second.lastUsed == frame_) continue;
    pixels_ -= it->second.pixels;
    Drop(it->first, it->second);
    entries_.erase(it);
  }
  replaced_.clear();
  DropLeastRecentlyDrawn(entries_, pixels_, budget_, frame_,
                         [this](const std::string& key, const Entry& entry) { Drop(key, entry); });
  // After both removals, which compare with the number of the frame just drawn.
  ++frame_;
}

SdlShapeCache::Raster SdlShapeCache::Rasterise(const DrawItem& item, Vec2 pixelScale) const {
  const Rect bounds = DisplayChange::ShapeBounds(item);
  const float stroke = Strokes(item) ? item.outlineWidth : 0;
  // Room around the geometry for the outline (its joins may reach out a whole width) and the
  // anti-aliased edge. A plain rectangle needs none, so that it can be opaque to its edges.
  const float edge = item.shape == DrawItem::Shape::Rect && stroke == 0 ? 0 : 1;
  // The largest side of a shape's texture, so that one raster never outgrows the budget: a screen's
  // side fits, and a shape many screens large (a guide's mask) is rasterised smaller and stretched.
  const float largestSide = std::sqrt(static_cast<float>(budget_));
  auto side = [&](float length, float& scale, float& pad) {
    // In pixels, on each side. An outline of 2 at a scale of 1.5 needs 3 + 1 = 4, so a length of
    // 100 takes 150 + 8 = 158 pixels.
    pad = stroke * scale + edge;
    float pixels = std::ceil(length * scale + 2 * pad);
    if (pixels > largestSide) {
      // Each axis is reduced by itself. With a largest side of 2000, a plain rectangle 5000 long
      // at scale 1 gets a scale of 0.4 and 2000 pixels, while its short side stays sharp. The
      // padding is computed again, because the outline shrinks too.
      scale *= largestSide / pixels;
      pad = stroke * scale + edge;
      pixels = std::ceil(length * scale + 2 * pad);
    }
    // A side of no length still gets one pixel, as a texture cannot be empty.
    return std::max(1, static_cast<int>(pixels));
  };
  // Above zero, because the result's place is divided by it and Cairo needs an invertible matrix.
  Vec2 scale{std::max(pixelScale.x, 1e-3f), std::max(pixelScale.y, 1e-3f)};
  Vec2 pad;
  const int width = side(bounds.width, scale.x, pad.x);
  const int height = side(bounds.height, scale.y, pad.y);

  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(image);
  // The last transform acts first: a point loses the bounds' origin, is scaled to pixels, and is
  // then moved in by the padding.
  cairo_translate(cr, pad.x, pad.y);
  cairo_scale(cr, scale.x, scale.y);
  cairo_translate(cr, -bounds.x, -bounds.y);
  AddPath(cr, item);
  if (Fills(item)) {
    const SDL_Color top = ToSdl(item.fill, 1, item.grayed);
    if (item.gradient) {
      const SDL_Color bottom = ToSdl(item.fillBottom, 1, item.grayed);
      cairo_pattern_t* pattern = cairo_pattern_create_linear(0, bounds.y, 0, bounds.y + bounds.height);
      cairo_pattern_add_color_stop_rgba(pattern, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0,
                                        top.a / 255.0);
      cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0,
                                        bottom.a / 255.0);
      cairo_set_source(cr, pattern);
      // The context holds its own reference to the pattern by now.
      cairo_pattern_destroy(pattern);
    } else {
      SetColor(cr, top);
    }
    // Keeps the path for the outline, which is painted afterwards and so covers the fill's edge.
    cairo_fill_preserve(cr);
  }
  if (Strokes(item)) {
    SetColor(cr, ToSdl(item.outline, 1, item.grayed));
    cairo_set_line_width(cr, stroke);
    // Corners sharper than 60 degrees are cut off. At the limit a join reaches twice half the
    // width from its corner, one whole width, which is what the padding allows for.
    cairo_set_miter_limit(cr, 2);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);

  Raster raster;
  // Grey is already in the colours.
  if (SDL_Surface* surface = SurfaceOverCairo(image, false)) {
    const auto* pixels = static_cast<const Uint32*>(surface->pixels);
    // One pixel that is partly clear is enough to need blending. A plain rectangle 10.5 pixels
    // wide takes 11, and its half covered last column makes it not opaque.
    raster.opaque = std::all_of(pixels, pixels + surface->pitch / 4 * surface->h,
                                [](Uint32 p) { return (p >> 24) == 0xFF; });
    // The texture gets its own copy of the pixels, so the surface and then the image can go.
    raster.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
  }
  cairo_surface_destroy(image);
  // The place of the whole texture in local units, padding and rounding included, so that drawing
  // it does not stretch the shape. A length of 10.3 at scale 1 with a padding of 1 takes 13
  // pixels, and so covers 13 units from 1 before the bounds. The scale is the reduced one, which
  // brings an oversized shape back to its full size.
  raster.local = {bounds.x - pad.x / scale.x, bounds.y - pad.y / scale.y, width / scale.x, height / scale.y};
  return raster;
}

}  // namespace Platform

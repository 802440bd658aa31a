/*
 * Turns a display list into one flat buffer of floats and hands it to the page in a single call.
 * Each command is its code followed by its numbers in a fixed order, so a value added, dropped or
 * moved here must be matched in CanvasLibrary.js. Draw and DrawLayer refill the same buffer and
 * share AddItems, which sends each item to the method for its kind. They call BeginFrame before
 * anything else because it may start the string table over, and a number already in the buffer
 * would then no longer name its string.
 */
#include "platform/web/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/TextLayout.h"
#include "platform/web/CanvasBridge.h"

namespace Platform {

namespace {

// The command codes that CanvasLibrary.js runs.
enum Command { kClear = 0, kShape = 1, kImage = 2, kText = 3, kPushClip = 4, kPopClip = 5 };

// Clamps before scaling, so a channel of 1.2 gives 255; 0.5 gives 127.5, rounded to 128.
float Byte(float v) {
  return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

// A gradient whose top is fully transparent still fills when its bottom shows; without a gradient
// the bottom colour does not count.
bool Fills(const DrawItem& item) {
  return item.fill.a > 0 || (item.gradient && item.fillBottom.a > 0);
}

bool Strokes(const DrawItem& item) {
  return item.outlineWidth > 0 && item.outline.a > 0;
}

}  // namespace

// The area is already in canvas pixels, so its clip goes out with a default transform and not
// through `toOutput`.
void CanvasRenderer::Draw(const DisplayList& list, const Affine2D& toOutput, std::optional<Rect> area) {
  strings_.BeginFrame();
  commands_.clear();
  if (area) {
    commands_.push_back(kPushClip);
    AddTransform({});
    commands_.insert(commands_.end(), {area->x, area->y, area->width, area->height});
  }
  // The letterbox colour under everything, as far as the clip lets it.
  commands_.push_back(kClear);
  AddColor(Screen::Letterbox, false);
  AddItems(list, toOutput);
  if (area) commands_.push_back(kPopClip);
  zentavo_canvas_draw(commands_.data(), static_cast<int>(commands_.size()));
}

void CanvasRenderer::DrawLayer(const DisplayList& list, const Affine2D& toOutput, const Rect& box) {
  strings_.BeginFrame();
  commands_.clear();
  // Moves the box's corner to the layer's origin: with the box at (100, 40), canvas pixel (130,
  // 50) becomes (30, 10) on the layer.
  AddItems(list, Affine2D::Translate(-box.x, -box.y) * toOutput);
  zentavo_canvas_draw_layer(commands_.data(), static_cast<int>(commands_.size()), box.x, box.y, box.width,
                            box.height);
}

void CanvasRenderer::AddItems(const DisplayList& list, const Affine2D& toOutput) {
  // The list's own clips; a pop without its push is dropped, and so it never lifts the area's clip.
  int clips = 0;
  for (const DrawItem& item : list.items) {
    const Affine2D toScreen = toOutput * item.transform;
    switch (item.kind) {
      case DrawItem::Kind::Shape:
        AddShape(item, toScreen);
        break;
      case DrawItem::Kind::Image:
        // The image command carries its tint without alpha, so the tint's alpha is multiplied into
        // the item's: 0.5 and 0.5 give 0.25.
        AddImage(item.image, item.rect, toScreen, item.tint, item.alpha * item.tint.a, item.grayed);
        break;
      case DrawItem::Kind::Text:
        AddText(item, toScreen);
        break;
      case DrawItem::Kind::PushClip:
        ++clips;
        commands_.push_back(kPushClip);
        AddTransform(toScreen);
        commands_.insert(commands_.end(), {item.rect.x, item.rect.y, item.rect.width, item.rect.height});
        break;
      case DrawItem::Kind::PopClip:
        if (clips == 0) break;
        --clips;
        commands_.push_back(kPopClip);
        break;
    }
  }
  // Closes clips the list left open, so that the pop Draw adds for its area meets the area's own
  // push.
  for (; clips > 0; --clips) commands_.push_back(kPopClip);
}

void CanvasRenderer::AddTransform(const Affine2D& m) {
  commands_.insert(commands_.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty});
}

// Writes three numbers, or four with alpha; the channels go as 0 to 255, alpha as 0 to 1.
void CanvasRenderer::AddColor(Color c, bool withAlpha) {
  commands_.insert(commands_.end(), {Byte(c.r), Byte(c.g), Byte(c.b)});
  if (withAlpha) commands_.push_back(std::clamp(c.a, 0.0f, 1.0f));
}

// A shape takes 31 numbers plus two for each polygon point, so a triangle takes 37. Both early
// returns come before the code is pushed, which keeps half a command out of the buffer.
void CanvasRenderer::AddShape(const DrawItem& item, const Affine2D& toScreen) {
  if (!Fills(item) && !Strokes(item)) return;
  const bool polygon = item.shape == DrawItem::Shape::Polygon;
  if (polygon && item.points.size() < 3) return;
  commands_.push_back(kShape);
  AddTransform(toScreen);
  const Rect& r = item.rect;
  commands_.insert(commands_.end(), {static_cast<float>(item.shape), std::clamp(item.alpha, 0.0f, 1.0f), r.x,
                                     r.y, r.width, r.height, item.radius});
  AddColor(ShownColor(item.fill, item.grayed), true);
  commands_.push_back(item.gradient ? 1 : 0);
  // Written without a gradient too, to keep the later numbers in their places.
  AddColor(ShownColor(item.fillBottom, item.grayed), true);
  // The gradient spans the shape from its top to its bottom.
  float top = r.y, bottom = r.y + r.height;
  // A polygon is measured by its points, not its rectangle: heights 10, 40 and 25 give a top of 10
  // and a span of 30.
  if (polygon) {
    const auto [low, high] =
        std::minmax_element(item.points.begin(), item.points.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    top = low->y;
    bottom = high->y;
  }
  commands_.insert(commands_.end(), {top, bottom - top});
  AddColor(ShownColor(item.outline, item.grayed), true);
  commands_.push_back(Strokes(item) ? item.outlineWidth : 0);
  commands_.push_back(polygon ? static_cast<float>(item.points.size()) : 0);
  if (!polygon) return;
  for (const Vec2& p : item.points) commands_.insert(commands_.end(), {p.x, p.y});
}

const std::string& CanvasRenderer::PictureFile(const std::string& resource) {
  const auto [it, added] = files_.try_emplace(resource);
  // A failed lookup is kept as an empty path, so a missing picture is searched for and logged
  // once, not every frame.
  if (added) {
    it->second = Resources::Locate(resource).string();
    if (it->second.empty()) Log::Write("Picture " + resource + " not found");
  }
  return it->second;
}

void CanvasRenderer::AddImage(const std::string& resource, const Rect& rect, const Affine2D& toScreen,
                              Color tint, float alpha, bool grayed) {
  // The lengths of the transformed edges, so rotation does not change them; a picture under half
  // an output pixel either way is left out.
  const float w = toScreen.ApplyVector({rect.width, 0}).Length();
  const float h = toScreen.ApplyVector({0, rect.height}).Length();
  if (w < 0.5f || h < 0.5f) return;
  const std::string& file = PictureFile(resource);
  if (file.empty()) return;
  commands_.push_back(kImage);
  AddTransform(toScreen);
  commands_.push_back(static_cast<float>(strings_.Id(file)));
  commands_.insert(commands_.end(), {rect.x, rect.y, rect.width, rect.height});
  AddColor(tint, false);
  commands_.insert(commands_.end(), {grayed ? 1.0f : 0.0f, w, h, std::clamp(alpha, 0.0f, 1.0f)});
}

void CanvasRenderer::AddText(const DrawItem& item, const Affine2D& toScreen) {
  const TextBlock& block = item.text;
  // The lower limit keeps the divisions by `pxScale` below finite when an item has shrunk to
  // nothing.
  const float pxScale = std::max(toScreen.LengthScale(), 0.01f);
  const float outline = static_cast<float>(std::lround(block.outlineWidth * pxScale));
  // Text is set in whole pixels: the canvas draws it in pixel units of the item's space.
  const Affine2D toPixels = toScreen * Affine2D::Scale(1 / pxScale, 1 / pxScale);
  for (const TextLayout::Piece& p : TextLayout::Place(block, item.rect, pxScale, fonts_)) {
    const TextRun& run = *p.run;
    if (!run.image.empty()) {
      // Boxes are in the item's own units, so a picture within text uses `toScreen`, not
      // `toPixels`.
      AddImage(run.image, p.box, toScreen, {1, 1, 1, 1}, item.alpha, item.grayed);
      continue;
    }
    // Measuring and drawing share this clamped size; otherwise the ascent would not fit the glyphs
    // drawn.
    const int size = CanvasFonts::ClampSize(p.pixelSize);
    const std::optional<FontMetrics::Extent> extent = fonts_.Measure(p.text, size, run.bold);
    if (!extent) continue;
    commands_.push_back(kText);
    AddTransform(toPixels);
    // The text's y is its baseline: a box top of 10 at scale 2 with an ascent of 30 gives 50.
    commands_.insert(commands_.end(), {static_cast<float>(strings_.Id(p.text)), p.box.x * pxScale,
                                       p.box.y * pxScale + static_cast<float>(extent->ascent),
                                       static_cast<float>(size), run.bold ? 1.0f : 0.0f});
    AddColor(ShownColor(run.color, item.grayed), false);
    commands_.insert(commands_.end(), {std::clamp(item.alpha * run.color.a, 0.0f, 1.0f), outline});
    AddColor(ShownColor(block.outline, item.grayed), false);
  }
}

}  // namespace Platform

/*
 * Draws the picture behind a URL, centred in the object's box and stretched, fitted or at natural
 * size; an unresolved URL draws nothing.
 */
#include "platform/UiLoader.h"

#include <algorithm>

#include "platform/UiPackage.h"

namespace Platform {

void UiLoader::DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const {
  const std::string image = UiPackage::ResolveUrl(url_);
  if (image.empty()) return;
  DrawItem item;
  item.kind = DrawItem::Kind::Image;
  item.transform = transform;
  item.alpha = alpha * color.a;
  item.grayed = grayed;
  item.image = image;
  item.tint = color.WithAlpha(1);
  const Vec2 natural = naturalSize.x > 0 && naturalSize.y > 0 ? naturalSize : Size();
  Vec2 drawn = Size();
  if (fill == Fill::Fit) {
    // The smaller ratio keeps the whole picture inside: 50 by 50 in a 200 by 100 box is drawn 100
    // by 100, starting at x 50.
    const float scale = std::min(Width() / natural.x, Height() / natural.y);
    drawn = natural * scale;
  } else if (fill == Fill::None) {
    drawn = natural;
  }
  item.rect = {(Width() - drawn.x) / 2, (Height() - drawn.y) / 2, drawn.x, drawn.y};
  out.items.push_back(std::move(item));
}

}  // namespace Platform

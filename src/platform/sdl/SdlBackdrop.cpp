/*
 * Keeps one output-sized texture with the first items of a display list already drawn into it. A
 * frame asks Held how many of its items match, then Wanted whether to hold more; if so, the items
 * are drawn between BeginDrawing and EndDrawing, and Show copies a part to the output. The stored
 * items, transform and size describe the texture, and an empty item list means it holds nothing
 * usable.
 */
#include "platform/sdl/SdlBackdrop.h"

#include <algorithm>

namespace Platform {

namespace {

// A backdrop grows only after this many frames, so that changes beginning here and there do not have
// it drawn afresh at every turn.
constexpr int kFramesBeforeGrowing = 60;

}  // namespace

SdlBackdrop::SdlBackdrop(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlBackdrop::~SdlBackdrop() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

size_t SdlBackdrop::Held(const DisplayList& list, const Affine2D& toOutput, int width, int height) const {
  // The length test comes before std::equal, which would otherwise read past the end of a shorter
  // list.
  if (items_.empty() || width != width_ || height != height_ || !(toOutput == toOutput_) ||
      list.items.size() < items_.size() || !std::equal(items_.begin(), items_.end(), list.items.begin())) {
    return 0;
  }
  return items_.size();
}

size_t SdlBackdrop::Wanted(const DisplayList& list, size_t unchanged, size_t held) {
  // A first backdrop needs two changes running that begin at the same item; enlarging one also
  // needs 60 calls since the last growth.
  const size_t still = OutsideClips(list, unchanged);
  ++age_;
  // A change that begins where the last one began is most likely an animation over still layers.
  const bool due = still > held && unchanged == lastUnchanged_ && (held == 0 || age_ >= kFramesBeforeGrowing);
  lastUnchanged_ = unchanged;
  if (!due) return held;
  age_ = 0;
  return still;
}

bool SdlBackdrop::BeginDrawing(int width, int height, size_t held, SDL_Color clear) {
  if (texture_ == nullptr || width != width_ || height != height_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    // A new texture has no defined content, so the record of held items goes with the old one.
    items_.clear();
    width_ = width;
    height_ = height;
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture_ == nullptr) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
    items_.clear();
    return false;
  }
  if (held == 0) {
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
  }
  return true;
}

void SdlBackdrop::EndDrawing(const DisplayList& list, size_t held, const Affine2D& toOutput) {
  SDL_SetRenderTarget(renderer_, nullptr);
  items_.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(held));
  toOutput_ = toOutput;
}

void SdlBackdrop::Show(const SDL_Rect& area) {
  SDL_RenderCopy(renderer_, texture_, &area, &area);
}

size_t SdlBackdrop::OutsideClips(const DisplayList& list, size_t items) {
  int depth = 0;
  size_t outermost = 0;
  // With Shape, PushClip, Shape, PushClip and `items` 4, the depth ends at 2 and the result is 1,
  // the index of the outermost open clip.
  for (size_t i = 0; i < items; ++i) {
    if (list.items[i].kind == DrawItem::Kind::PushClip && depth++ == 0) outermost = i;
    if (list.items[i].kind == DrawItem::Kind::PopClip && depth > 0) --depth;
  }
  return depth > 0 ? outermost : items;
}

}  // namespace Platform

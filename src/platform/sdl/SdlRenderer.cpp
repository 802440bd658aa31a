/*
 * Draws a display list onto the output in one pass over its items, turning each shape, picture and
 * text into a cached texture on a transformed quad. A call of Draw first settles how many leading
 * items the backdrop can stand for, then paints the rest over it, or over the letterbox colour,
 * once for the whole output or once per changed area. Clips form a stack whose bottom entry is the
 * area being redrawn. The frame counter ties the caches together: a texture's last use is compared
 * with it after the drawing to decide what may go, so textures are destroyed only at the end of a
 * frame.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/DisplayChange.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/TextLayout.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlTextureBudget.h"

namespace Platform {

namespace {

// Counts textures, not pixels. Going over it starts a sweep of texts long undrawn, so the cache
// can stay above it while its texts are in use.
constexpr size_t kTextCacheLimit = 1500;

// The box of output pixels that a local rectangle covers.
SDL_Rect ScreenBox(const Rect& r, const Affine2D& toScreen) {
  const Rect box = DisplayChange::OutputBox(r, toScreen);
  return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
          static_cast<int>(box.height)};
}

// The pixels each cache of textures keeps for the renderer's output as it is now.
int64_t OutputBudget(SDL_Renderer* renderer) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return TextureBudget(width, height);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      shapes_(renderer, OutputBudget(renderer)),
      pictures_(renderer, OutputBudget(renderer)),
      backdrop_(renderer) {
  // Applies to filled rectangles. Textures carry a blend mode of their own, set where they are
  // made or drawn.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The SDL_Renderer is not destroyed here. It has to outlive this object, since destroying it frees
// its textures too.
SdlRenderer::~SdlRenderer() {
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
}

void SdlRenderer::Draw(const DisplayList& list, float scale, SDL_FPoint offset,
                       std::optional<Change> change) {
  // Scale first, then offset: with a scale of 2 and an offset of 10, design x 30 lands at output x
  // 70.
  const Affine2D toOutput = Affine2D::Translate(offset.x, offset.y) * Affine2D::Scale(scale, scale);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // A whole drawing draws every item; a partial one only those above what the backdrop holds.
  size_t held = 0, wanted = 0;
  // A whole drawing leaves `held` at 0, and DrawOver relies on that: it shows the backdrop only
  // through an area, which a whole drawing does not have.
  if (change) {
    held = backdrop_.Held(list, toOutput, width, height);
    wanted = backdrop_.Wanted(list, change->unchanged, held);
    // The backdrop is copied from the same place it goes to: a part beyond the output would stretch it.
    const SDL_Rect output{0, 0, width, height};
    // Nothing can differ where nothing changed, and an empty clip would not clip at all.
    std::erase_if(change->areas, [&](SDL_Rect& area) { return !SDL_IntersectRect(&area, &output, &area); });
    // Leaves before the frame is counted, so a call that draws nothing ages no texture, and the
    // test for "drawn in the frame before" still compares two frames that drew something.
    // `unsettled_` keeps its value as well, as the output still shows the same pictures.
    if (change->areas.empty()) return;
  }
  ++frame_;
  unsettled_ = {0, 0, 0, 0};
  // Comes before the other items are drawn, while `unsettled_` is still empty, so that
  // DrawBackdrop can tell from it whether one of the backdrop's own pictures was inexact. The
  // count is replaced by what was really kept, which may be 0; everything is then drawn over the
  // letterbox colour.
  if (wanted > held) held = DrawBackdrop(list, toOutput, {width, height}, held, wanted);
  if (!change) {
    DrawOver(list, toOutput, held, nullptr, false);
  } else {
    // Where the list is drawn in several parts, each part draws only the items that reach into it.
    const bool cull = change->areas.size() > 1;
    for (const SDL_Rect& area : change->areas) DrawOver(list, toOutput, held, &area, cull);
  }
  // Set before the frames end, so that an output that has changed size has its new budget applied
  // in this very frame.
  shapes_.SetPixelBudget(TextureBudget(width, height));
  pictures_.SetPixelBudget(TextureBudget(width, height));
  shapes_.EndFrame();
  pictures_.EndFrame();
  // A queued text that was drawn again later in the frame has the current frame as its last use
  // and stays. `newestTexts_` needs no change here, because TextTexture has already pointed the
  // look at the newer key.
  for (const TextKey& key : replacedTexts_) {
    if (const auto it = texts_.find(key); it != texts_.end() && it->second.lastUsed != frame_) {
      SDL_DestroyTexture(it->second.texture);
      texts_.erase(it);
    }
  }
  replacedTexts_.clear();
  if (texts_.size() > kTextCacheLimit) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      // In frame 500 a text last drawn in frame 379 goes (121 frames), one from frame 380 stays.
      if (frame_ - it->second.lastUsed > 120) {
        SDL_DestroyTexture(it->second.texture);
        const auto& [text, size, bold, color, outline, outlineColor] = it->first;
        // The look may already point to a newer texture at another size, and that entry has to
        // stay. Without this removal the map would keep looks whose textures are gone.
        if (const auto newest = newestTexts_.find({text, bold, color, outlineColor});
            newest != newestTexts_.end() && newest->second == it->first)
          newestTexts_.erase(newest);
        // Last, because the names bound above refer to the key inside this entry.
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

bool SdlRenderer::Reaches(const DrawItem& item, const Affine2D& toScreen, const SDL_Rect& area) {
  // Clips are kept wherever they lie, so that pushes and pops stay paired. A skipped push would
  // let its items paint outside their clip, and its pop would then remove the clip of something
  // else.
  if (item.kind == DrawItem::Kind::PushClip || item.kind == DrawItem::Kind::PopClip) return true;
  const Rect box = DisplayChange::OutputBox(DisplayChange::Reach(item, toScreen, fonts_), toScreen);
  // With the edge pixels the change's areas leave around every item.
  const SDL_Rect reach{static_cast<int>(box.x) - 2, static_cast<int>(box.y) - 2,
                       static_cast<int>(box.width) + 4, static_cast<int>(box.height) + 4};
  return SDL_HasIntersection(&reach, &area) == SDL_TRUE;
}

void SdlRenderer::DrawOver(const DisplayList& list, const Affine2D& toOutput, size_t held,
                           const SDL_Rect* area, bool cull) {
  if (area != nullptr) {
    // The area goes in as the bottom of the stack, so PushClip intersects item clips with it and
    // PopClip returns to it. The loop at the end takes it off again, along with clips the list
    // left open.
    clips_.push_back(*area);
    SDL_RenderSetClipRect(renderer_, area);
  }
  if (held > 0) {
    backdrop_.Show(*area);
  } else {
    const SDL_Color letterbox = ToSdl(Screen::Letterbox, 1, false);
    SDL_SetRenderDrawColor(renderer_, letterbox.r, letterbox.g, letterbox.b, letterbox.a);
    // Clearing ignores the clip rectangle; filling keeps to it.
    if (area != nullptr) {
      SDL_RenderFillRect(renderer_, area);
    } else {
      SDL_RenderClear(renderer_);
    }
  }
  // Starts after the items the backdrop already shows; drawing those again would blend translucent
  // ones twice.
  DrawItems(list, toOutput, held, list.items.size(), cull ? area : nullptr);
  while (!clips_.empty()) PopClip();
}

SdlRenderer::CacheSizes SdlRenderer::Caches() const {
  int64_t textPixels = 0;
  // Added up on each call, as no running total is kept for texts. The width is widened first so
  // that the product is computed in 64 bits.
  for (const auto& [key, entry] : texts_) textPixels += int64_t{entry.width} * entry.height;
  return {shapes_.Pixels(), pictures_.Pixels(), textPixels, fonts_.OpenFaces()};
}

size_t SdlRenderer::DrawBackdrop(const DisplayList& list, const Affine2D& toOutput, SDL_Point size,
                                 size_t held, size_t items) {
  // When the backdrop cannot be drawn into, 0 makes the caller draw the whole list over the
  // letterbox colour.
  if (!backdrop_.BeginDrawing(size.x, size.y, held, ToSdl(Screen::Letterbox, 1, false))) return 0;
  DrawItems(list, toOutput, held, items);
  // A picture drawn from a rasterisation at another size would stay so in the backdrop.
  const size_t kept = SDL_RectEmpty(&unsettled_) ? items : 0;
  // Called even when nothing is kept, to close what BeginDrawing opened.
  backdrop_.EndDrawing(list, kept, toOutput);
  return kept;
}

void SdlRenderer::DrawItems(const DisplayList& list, const Affine2D& toOutput, size_t first, size_t end,
                            const SDL_Rect* within) {
  for (size_t i = first; i < end; ++i) {
    const DrawItem& item = list.items[i];
    // An item's own transform applies first, then the mapping to the output.
    const Affine2D toScreen = toOutput * item.transform;
    if (within != nullptr && !Reaches(item, toScreen, *within)) continue;
    switch (item.kind) {
      case DrawItem::Kind::Shape:
        DrawShape(item, toScreen);
        break;
      case DrawItem::Kind::Image:
        DrawImage(item, toScreen);
        break;
      case DrawItem::Kind::Text:
        DrawText(item, toScreen);
        break;
      case DrawItem::Kind::PushClip:
        PushClip(item, toScreen);
        break;
      case DrawItem::Kind::PopClip:
        PopClip();
        break;
    }
  }
}

void SdlRenderer::DrawShape(const DrawItem& item, const Affine2D& toScreen) {
  // Output pixels per local unit along each axis, whatever the rotation: a scale of 2 turned by 90
  // degrees still gives 2 on both.
  const Vec2 pixelScale{toScreen.ApplyVector({1, 0}).Length(), toScreen.ApplyVector({0, 1}).Length()};
  const SdlShapeCache::Raster raster = shapes_.Get(item, pixelScale);
  if (raster.texture == nullptr) return;
  // White leaves the raster's colours alone, so just the alpha acts: 0.5 gives 128. It is applied
  // here and not in the raster, so a fading shape goes on using one texture. Grey is already in
  // the raster.
  const SDL_Color color = ToSdl({1, 1, 1, 1}, item.alpha, false);
  // An opaque shape drawn at full alpha is copied, which the software renderer does much faster.
  SDL_SetTextureBlendMode(raster.texture,
                          raster.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  DrawTexturedQuad(raster.texture, raster.local, toScreen, color);
}

void SdlRenderer::DrawTexturedQuad(SDL_Texture* texture, const Rect& local, const Affine2D& toScreen,
                                   SDL_Color color) {
  // Each corner is transformed by itself, so rotated and skewed items need no separate path.
  // Texture coordinates run from 0 to 1 in the same corner order.
  const Vec2 corners[4] = {{local.x, local.y},
                           {local.x + local.width, local.y},
                           {local.x + local.width, local.y + local.height},
                           {local.x, local.y + local.height}};
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 s = toScreen.Apply(corners[i]);
    vertices[i] = {{s.x, s.y}, color, uv[i]};
  }
  // Two triangles that share the diagonal from the first corner to the third.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

SDL_Texture* SdlRenderer::Picture(const std::string& resource, int width, int height, bool grayed,
                                  const Rect& local, const Affine2D& toScreen) {
  const SdlPictureCache::Found found = pictures_.Get(resource, width, height, grayed);
  if (!found.exact && found.texture != nullptr) {
    const SDL_Rect box = ScreenBox(local, toScreen);
    if (SDL_RectEmpty(&unsettled_)) {
      unsettled_ = box;
    } else {
      // One rectangle around all such pictures: boxes 10 wide at x 0 and x 90 in the same row
      // become one 100 wide. It may therefore cover settled pixels too.
      SDL_UnionRect(&unsettled_, &box, &unsettled_);
    }
  }
  return found.texture;
}

void SdlRenderer::DrawImage(const DrawItem& item, const Affine2D& toScreen) {
  const float w = toScreen.ApplyVector({item.rect.width, 0}).Length();
  const float h = toScreen.ApplyVector({0, item.rect.height}).Length();
  // Anything smaller would round to no pixels at all, and would still cost a rasterisation.
  if (w < 0.5f || h < 0.5f) return;
  // At the size drawn, a picture is copied pixel for pixel, which the software renderer does fastest.
  auto pixels = [](float v) { return std::max(1, static_cast<int>(std::lround(v))); };
  SDL_Texture* texture = Picture(item.image, pixels(w), pixels(h), item.grayed, item.rect, toScreen);
  if (texture == nullptr) return;
  // The tint multiplies the picture's colours, so white leaves them as they are. The picture
  // itself was greyed by the cache.
  DrawTexturedQuad(texture, item.rect, toScreen, ToSdl(item.tint, item.alpha, false));
}

SDL_Texture* SdlRenderer::TextTexture(const std::string& text, int pixelSize, bool bold, SDL_Color color,
                                      int outline, SDL_Color outlineColor, int& width, int& height) {
  auto pack = [](SDL_Color c) {
    return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a;
  };
  // Whatever changes the pixels must be in the key, or a text would be shown with another's
  // texture.
  const TextKey key{text, pixelSize, bold, pack(color), outline, pack(outlineColor)};
  if (auto it = texts_.find(key); it != texts_.end()) {
    // Moves the last use past the first, which marks the text as steady: TextTexture then no
    // longer takes it for one step of a changing size.
    it->second.lastUsed = frame_;
    width = it->second.width;
    height = it->second.height;
    return it->second.texture;
  }
  TTF_Font* font = fonts_.Face(bold, pixelSize);
  if (font == nullptr) return nullptr;
  // The glyphs are made opaque, since DrawText applies the colour's alpha to the quad; otherwise
  // it would count twice.
  const SDL_Color opaque{color.r, color.g, color.b, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), opaque);
  if (surface != nullptr && outline > 0) {
    // The outline is a setting of the face, which the font cache hands out again, so it is put
    // back to 0 right after the wider glyphs are rendered.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* around =
        TTF_RenderUTF8_Blended(font, text.c_str(), {outlineColor.r, outlineColor.g, outlineColor.b, 255});
    TTF_SetFontOutline(font, 0);
    if (around != nullptr) {
      // The outlined rendering reaches out by the outline's width on every side. With an outline
      // of 2, the plain text therefore starts at (2, 2) within it.
      SDL_Rect at{outline, outline, surface->w, surface->h};
      // Blending keeps the outline visible where the text's pixels are clear; a plain copy would
      // erase it there.
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, around, &at);
      SDL_FreeSurface(surface);
      surface = around;
    }
  }
  // Nothing is cached on failure, so the text is tried again the next time it is drawn.
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  width = surface->w;
  height = surface->h;
  SDL_FreeSurface(surface);
  // The text's newest texture at another size, drawn in the frame before only, may have been one step
  // of a text changing size; it goes at the end of this frame unless this frame draws it too.
  const TextLook look{text, bold, pack(color), pack(outlineColor)};
  if (const auto newest = newestTexts_.find(look); newest != newestTexts_.end()) {
    if (const auto old = texts_.find(newest->second); old != texts_.end() &&
                                                      old->second.firstUsed == old->second.lastUsed &&
                                                      old->second.lastUsed + 1 == frame_)
      replacedTexts_.push_back(old->first);
  }
  // After the check above, which needs the previous key. For example, a text drawn at size 20 in
  // frame 10 alone and at 21 in frame 11 has its size 20 queued, and 21 becomes the newest.
  newestTexts_[look] = key;
  texts_[key] = {texture, width, height, frame_, frame_};
  return texture;
}

void SdlRenderer::DrawText(const DrawItem& item, const Affine2D& toScreen) {
  const TextBlock& block = item.text;
  // Kept above zero because texture sizes are divided by it to get back to local units.
  const float pxScale = std::max(toScreen.LengthScale(), 0.01f);
  // In whole pixels: a width of 1.5 at a scale of 1.4 gives 2, while one that comes to less than
  // half a pixel gives no outline.
  const int outline = static_cast<int>(std::lround(block.outlineWidth * pxScale));
  const SDL_Color outlineColor = ToSdl(block.outline, 1, item.grayed);
  for (const TextLayout::Piece& p : TextLayout::Place(block, item.rect, pxScale, fonts_)) {
    const TextRun& run = *p.run;
    if (!run.image.empty()) {
      const int pw = std::max(1, static_cast<int>(std::ceil(p.box.width * pxScale)));
      const int ph = std::max(1, static_cast<int>(std::ceil(p.box.height * pxScale)));
      if (SDL_Texture* picture = Picture(run.image, pw, ph, item.grayed, p.box, toScreen)) {
        DrawTexturedQuad(picture, p.box, toScreen, ToSdl({1, 1, 1, 1}, item.alpha, false));
      }
      continue;
    }
    int tw = 0, th = 0;
    SDL_Texture* texture = TextTexture(p.text, p.pixelSize, run.bold, ToSdl(run.color, 1, item.grayed),
                                       outline, outlineColor, tw, th);
    if (texture != nullptr) {
      // Moves the quad up and left by the outline, so the letters stay where they would be without
      // one. An outline of 2 pixels at a scale of 2 is 1 local unit.
      const float o = static_cast<float>(outline) / pxScale;
      // The quad takes the texture's size rather than the box's, so that the glyphs are not
      // stretched. White keeps the colours already in the texture.
      DrawTexturedQuad(
          texture, {p.box.x - o, p.box.y - o, tw / pxScale, th / pxScale}, toScreen,
          {255, 255, 255, static_cast<Uint8>(std::clamp(item.alpha * run.color.a, 0.0f, 1.0f) * 255)});
    }
  }
}

void SdlRenderer::PushClip(const DrawItem& item, const Affine2D& toScreen) {
  SDL_Rect clip = ScreenBox(item.rect, toScreen);
  if (!clips_.empty()) {
    SDL_Rect both;
    // A nested clip can only narrow the one around it: {0, 0, 100, 100} and {50, 50, 100, 100}
    // give {50, 50, 50, 50}. An empty result is pushed as well, so that the matching PopClip
    // removes the right entry.
    if (!SDL_IntersectRect(&clips_.back(), &clip, &both)) both = {0, 0, 0, 0};
    clip = both;
  }
  clips_.push_back(clip);
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  // Goes back to the enclosing clip, or lifts clipping when none is left.
  SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace Platform

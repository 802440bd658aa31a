#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/DisplayList.h"

namespace Platform {

// Shapes rasterised once with anti-aliased edges (through Cairo, at the size they are drawn) and
// kept as textures, so that a shape that did not change costs one textured quad. The least recently
// drawn ones go when the textures outgrow their budget.
class SdlShapeCache {
 public:
  // A shape's texture and the rectangle of the shape's local space it covers.
  struct Raster {
    SDL_Texture* texture = nullptr;
    Rect local;
    // Every pixel opaque, so that it can be copied without blending.
    bool opaque = false;
  };

  explicit SdlShapeCache(SDL_Renderer* renderer);
  ~SdlShapeCache();
  SdlShapeCache(const SdlShapeCache&) = delete;
  SdlShapeCache& operator=(const SdlShapeCache&) = delete;

  // The shape of `item` (its fill, gradient and outline at full alpha) for output pixels of
  // `pixelScale` per local unit along x and y; no texture for a shape that shows nothing.
  Raster Get(const DrawItem& item, Vec2 pixelScale);
  // Ends a frame: drops the least recently drawn textures beyond the budget, never this frame's.
  void EndFrame();
  // Pixels of all textures kept.
  int64_t Pixels() const { return pixels_; }
  size_t Count() const { return entries_.size(); }

  // Pixels kept at most (four bytes each), beyond this frame's own.
  static constexpr int64_t kPixelBudget = int64_t{16} << 20;

 private:
  struct Entry {
    Raster raster;
    int64_t pixels = 0;
    uint64_t lastUsed = 0;
  };

  Raster Rasterise(const DrawItem& item, Vec2 pixelScale) const;

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  int64_t pixels_ = 0;
  uint64_t frame_ = 1;
};

}  // namespace Platform

#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DisplayList.h"

namespace Platform {

// Shapes rasterised once with anti-aliased edges (through Cairo, at the size they are drawn) and
// kept as textures, so that a shape that did not change costs one textured quad. The least recently
// drawn ones go when the textures outgrow their budget.
//
// A shape changing size or scale from frame to frame (a window opening, a star popping) is rasterised
// at every step, which costs less here than drawing a raster of another size stretched; a raster
// drawn in one frame only and followed by another of the same look in the next goes at the end of
// that frame, so that an animation leaves none of its steps behind.
class SdlShapeCache {
 public:
  // A shape's texture and the rectangle of the shape's local space it covers.
  struct Raster {
    SDL_Texture* texture = nullptr;
    Rect local;
    // Every pixel opaque, so that it can be copied without blending.
    bool opaque = false;
  };

  // `pixelBudget`: pixels kept at most (four bytes each), beyond a frame's own.
  SdlShapeCache(SDL_Renderer* renderer, int64_t pixelBudget);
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
  int64_t PixelBudget() const { return budget_; }
  // For an output that changed size; the next frame's end keeps to it.
  void SetPixelBudget(int64_t pixels) { budget_ = pixels; }

 private:
  struct Entry {
    Raster raster;
    int64_t pixels = 0;
    uint64_t firstUsed = 0;
    uint64_t lastUsed = 0;
    // What the shape looks like whatever its size.
    std::string look;
  };

  using Entries = std::unordered_map<std::string, Entry>;

  // The raster of `item` (at its local origin) at `pixelScale`, kept under `key`.
  Entries::iterator Add(const std::string& key, const DrawItem& item, Vec2 pixelScale, std::string look);
  void Drop(const std::string& key, const Entry& entry);
  Raster Rasterise(const DrawItem& item, Vec2 pixelScale) const;

  SDL_Renderer* renderer_;
  int64_t budget_;
  Entries entries_;
  // The key of each look's newest raster.
  std::unordered_map<std::string, std::string> newest_;
  // Rasters of the frame before only that a newer one of their look followed in this frame.
  std::vector<std::string> replaced_;
  int64_t pixels_ = 0;
  uint64_t frame_ = 1;
};

}  // namespace Platform

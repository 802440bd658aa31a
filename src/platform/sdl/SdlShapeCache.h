#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/DisplayList.h"

namespace Platform {

// Shapes rasterised once with anti-aliased edges (through Cairo, at the size they are drawn) and
// kept as textures, so that a shape that did not change costs one textured quad. The least recently
// drawn ones go when the textures outgrow their budget.
//
// A shape changing scale from frame to frame (a window opening, a star popping) is drawn from a
// rasterisation at a step of a coarse ladder of scales at or above its own, rather than rasterised
// afresh at every step; it gets one at its own scale once it is drawn at it two frames running. A
// raster drawn in one frame only and followed by another of the same look in the next (a shape
// changing size) goes at once.
class SdlShapeCache {
 public:
  // A shape's texture and the rectangle of the shape's local space it covers.
  struct Raster {
    SDL_Texture* texture = nullptr;
    Rect local;
    // Every pixel opaque, so that it can be copied without blending.
    bool opaque = false;
    // Rasterised at the scale asked for; otherwise at another, and stretched.
    bool exact = true;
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
    // What the shape looks like whatever its size, and its geometry whatever its scale.
    std::string look;
    std::string geometry;
  };

  using Entries = std::unordered_map<std::string, Entry>;

  // The raster of `item` (at its local origin) at `pixelScale`, kept under `key`.
  Entries::iterator Add(const std::string& key, const DrawItem& item, Vec2 pixelScale, std::string look,
                        std::string geometry);
  void Drop(const std::string& key, const Entry& entry);
  Raster Rasterise(const DrawItem& item, Vec2 pixelScale) const;

  SDL_Renderer* renderer_;
  int64_t budget_;
  Entries entries_;
  // The key of each look's newest raster.
  std::unordered_map<std::string, std::string> newest_;
  // Rasters of the frame before only that a newer one of their look followed in this frame.
  std::vector<std::string> replaced_;
  // How many rasters each geometry has, at any scale, and the frame that made the newest.
  struct Geometry {
    int rasters = 0;
    uint64_t newest = 0;
  };
  std::unordered_map<std::string, Geometry> geometries_;
  // Keys drawn from a raster at another scale in this frame and in the one before.
  std::unordered_set<std::string> stretched_;
  std::unordered_set<std::string> stretchedBefore_;
  int64_t pixels_ = 0;
  uint64_t frame_ = 1;
};

}  // namespace Platform

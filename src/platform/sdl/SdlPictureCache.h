#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace Platform {

// Pictures rasterised (SVG through librsvg at the size drawn, PNG through SDL_image at its own) and kept
// as textures under a pixel budget, least recently drawn out first. An SVG whose size changes from frame
// to frame (it grows or shrinks) is drawn from a rasterisation at a larger size it already has, or at the
// next step of a coarse ladder of sizes, rather than rasterised afresh at every step; it gets one at its
// own size once it is drawn at that size two frames running.
class SdlPictureCache {
 public:
  // A picture's texture, and whether it was rasterised at the size asked for.
  struct Found {
    SDL_Texture* texture = nullptr;
    bool exact = true;
  };

  // `pixelBudget`: pixels kept at most (four bytes each), beyond a frame's own.
  SdlPictureCache(SDL_Renderer* renderer, int64_t pixelBudget);
  ~SdlPictureCache();
  SdlPictureCache(const SdlPictureCache&) = delete;
  SdlPictureCache& operator=(const SdlPictureCache&) = delete;

  // The picture `resource` for `width` × `height` output pixels; no texture when it cannot be read.
  Found Get(const std::string& resource, int width, int height, bool grayed);
  // Ends a frame: drops the least recently drawn textures beyond the budget, never this frame's.
  void EndFrame();
  // Pixels of all textures kept.
  int64_t Pixels() const { return pixels_; }
  size_t Count() const { return entries_.size(); }
  int64_t PixelBudget() const { return budget_; }
  // For an output that changed size; the next frame's end keeps to it.
  void SetPixelBudget(int64_t pixels) { budget_ = pixels; }

 private:
  // Resource, grayed, then width and height, so that one picture's sizes lie together.
  using Key = std::tuple<std::string, bool, int, int>;
  struct Entry {
    SDL_Texture* texture = nullptr;
    int64_t pixels = 0;
    uint64_t lastUsed = 0;
  };

  Entry& Add(const Key& key);
  SDL_Texture* Rasterise(const Key& key) const;

  SDL_Renderer* renderer_;
  std::map<Key, Entry> entries_;
  // The sizes asked for in the last frame and in this one.
  std::set<Key> askedBefore_;
  std::set<Key> asked_;
  int64_t budget_;
  int64_t pixels_ = 0;
  uint64_t frame_ = 1;
};

}  // namespace Platform

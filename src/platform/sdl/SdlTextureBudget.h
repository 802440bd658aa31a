#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Platform {

// Drops the least recently drawn entries of `entries` (each with `pixels`, `lastUsed` and the texture
// `textureOf` gives) until their pixels are within `budget`, never one drawn in `frame`.
template <class Map, class TextureOf>
void DropLeastRecentlyDrawn(Map& entries, int64_t& pixels, int64_t budget, uint64_t frame,
                            TextureOf textureOf) {
  if (pixels <= budget) return;
  std::vector<typename Map::iterator> old;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->second.lastUsed != frame) old.push_back(it);
  }
  std::sort(old.begin(), old.end(),
            [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
  for (const auto& it : old) {
    if (pixels <= budget) break;
    pixels -= it->second.pixels;
    SDL_DestroyTexture(textureOf(it->second));
    entries.erase(it);
  }
}

}  // namespace Platform

#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Platform {

// Pixels a cache of textures keeps at most for an output of `width` × `height`: four screens' worth,
// about what a window with its stars popping over a page draws (less makes it rasterise again what it
// just dropped, more only holds what is not drawn), and never less than a million.
inline int64_t TextureBudget(int width, int height) {
  return std::max(int64_t{1} << 20, 4 * int64_t{width} * height);
}

// Drops the least recently drawn entries of `entries` (each with `pixels` and `lastUsed`) until their
// pixels are within `budget`, never one drawn in `frame`; `drop` frees an entry's texture first.
template <class Map, class Drop>
void DropLeastRecentlyDrawn(Map& entries, int64_t& pixels, int64_t budget, uint64_t frame, Drop drop) {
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
    drop(it->first, it->second);
    entries.erase(it);
  }
}

}  // namespace Platform

// Compares two pictures pixel by pixel: prints how many pixels differ, by how much at most and where,
// and exits with 1 when any does (2 when a picture cannot be read or the sizes differ).
//
//   screen_diff A.png B.png

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

SDL_Surface* Load(const char* path) {
  SDL_Surface* loaded = IMG_Load(path);
  if (loaded == nullptr) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return argb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s A.png B.png\n", argv[0]);
    return 2;
  }
  SDL_Surface* a = Load(argv[1]);
  SDL_Surface* b = Load(argv[2]);
  if (a == nullptr || b == nullptr || a->w != b->w || a->h != b->h) {
    std::fprintf(stderr, "%s and %s cannot be compared (%s)\n", argv[1], argv[2],
                 a == nullptr || b == nullptr ? IMG_GetError() : "sizes differ");
    return 2;
  }
  long differing = 0;
  int largest = 0;
  SDL_Rect box{a->w, a->h, 0, 0};
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) {
      if (rowA[x] == rowB[x]) continue;
      ++differing;
      box = {std::min(box.x, x), std::min(box.y, y), std::max(box.w, x + 1), std::max(box.h, y + 1)};
      for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>((rowA[x] >> shift) & 0xFF) -
                                             static_cast<int>((rowB[x] >> shift) & 0xFF)));
      }
    }
  }
  std::printf("%ld of %d pixels differ, by at most %d", differing, a->w * a->h, largest);
  if (differing > 0) std::printf(", within x %d-%d, y %d-%d", box.x, box.w - 1, box.y, box.h - 1);
  std::printf("\n");
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return differing == 0 ? 0 : 1;
}

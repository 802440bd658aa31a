#pragma once

#include <SDL.h>

namespace TestSupport {

// A software renderer over an ARGB surface of its own, for tests of what the drawing parts put on it.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
  ~SoftwareTarget() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Surface* const surface;
  SDL_Renderer* const renderer;
};

}  // namespace TestSupport

#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/DisplayList.h"

namespace Platform {

// The still layers under an animation (stars popping in a window over the game), drawn once into a
// texture the size of the output. With the software renderer every layer under a changed area costs a
// blend over all of it each frame; a frame whose list begins with the items the backdrop holds copies
// the area from here instead and draws only the items above.
class SdlBackdrop {
 public:
  explicit SdlBackdrop(SDL_Renderer* renderer);
  ~SdlBackdrop();
  SdlBackdrop(const SdlBackdrop&) = delete;
  SdlBackdrop& operator=(const SdlBackdrop&) = delete;

  // How many of the list's first items the backdrop holds as drawn with `toOutput` on an output of
  // `width` × `height`; none: 0.
  size_t Held(const DisplayList& list, const Affine2D& toOutput, int width, int height) const;
  // After a change that leaves the list's first `unchanged` items as the output shows them, with the
  // backdrop holding `held` of them: how many it should hold from now on. More means drawing them into it.
  size_t Wanted(const DisplayList& list, size_t unchanged, size_t held);
  // Makes the backdrop the render target, at `width` × `height`, cleared to `clear` unless it holds
  // `held` items to draw on; false when the renderer cannot draw into a texture.
  bool BeginDrawing(int width, int height, size_t held, SDL_Color clear);
  // Back to the output, with the backdrop holding the list's first `held` items drawn with `toOutput`.
  void EndDrawing(const DisplayList& list, size_t held, const Affine2D& toOutput);
  // Copies the backdrop's `area` to the output.
  void Show(const SDL_Rect& area);

 private:
  // The most of the list's first `items` items a backdrop can hold: it ends outside every clip, so
  // that what is drawn over it gets its clips.
  static size_t OutsideClips(const DisplayList& list, size_t items);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  // What the texture shows.
  std::vector<DrawItem> items_;
  Affine2D toOutput_;
  // Where the last change began, and frames since the backdrop was last drawn.
  size_t lastUnchanged_ = 0;
  int age_ = 0;
};

}  // namespace Platform

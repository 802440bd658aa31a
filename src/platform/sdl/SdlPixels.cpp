/*
 * Converts colours and pixels into the form SDL blends. SurfaceFromCairo copies a Cairo image row
 * by row and passes the copy to Unpremultiply, which works in place.
 */
#include "platform/sdl/SdlPixels.h"

#include <algorithm>
#include <cstring>

#include "platform/DisplayList.h"

namespace Platform {

SDL_Color ToSdl(Color c, float alpha, bool grayed) {
  c = ShownColor(c, grayed);
  // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

void Unpremultiply(SDL_Surface* surface, bool grayed) {
  auto* pixels = static_cast<Uint32*>(surface->pixels);
  const int count = surface->pitch / 4 * surface->h;
  for (int i = 0; i < count; ++i) {
    const Uint32 p = pixels[i];
    const Uint32 a = p >> 24;
    if (a == 0) continue;
    // Dividing by alpha restores the straight colour: 64 at alpha 128 gives 127. Fully transparent
    // pixels were skipped above, which avoids a division by zero.
    Uint32 r = ((p >> 16) & 0xFF) * 255 / a;
    Uint32 g = ((p >> 8) & 0xFF) * 255 / a;
    Uint32 b = (p & 0xFF) * 255 / a;
    // The weights add up to 256, so the shift by 8 keeps white at 255.
    if (grayed) r = g = b = (r * 77 + g * 151 + b * 28) >> 8;
    pixels[i] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
  }
}

SDL_Surface* SurfaceFromCairo(cairo_surface_t* image, bool grayed) {
  // Cairo may still have drawing pending, which must reach the memory before it is read.
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  const unsigned char* source = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // The two row strides may differ, so one copy of the whole block would not do.
  for (int row = 0; row < height; ++row) {
    std::memcpy(static_cast<Uint8*>(surface->pixels) + row * surface->pitch, source + row * stride,
                static_cast<size_t>(width) * 4);
  }
  Unpremultiply(surface, grayed);
  return surface;
}

}  // namespace Platform

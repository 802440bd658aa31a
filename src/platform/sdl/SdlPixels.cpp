#include "platform/sdl/SdlPixels.h"

#include <algorithm>
#include <array>

#include "platform/DisplayList.h"

namespace Platform {

SDL_Color ToSdl(Color c, float alpha, bool grayed) {
  c = ShownColor(c, grayed);
  // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

namespace {

// c * 255 / a (at most 255) for every alpha a and premultiplied channel c, so that a pixel costs three
// look-ups instead of three divisions. 64 kB, filled on first use.
const std::array<Uint8, 256 * 256>& UnpremultiplyTable() {
  static const std::array<Uint8, 256 * 256> table = [] {
    std::array<Uint8, 256 * 256> values{};
    for (Uint32 a = 1; a < 256; ++a) {
      for (Uint32 c = 0; c < 256; ++c) values[a * 256 + c] = static_cast<Uint8>(std::min(c * 255 / a, 255u));
    }
    return values;
  }();
  return table;
}

}  // namespace

void Unpremultiply(SDL_Surface* surface, bool grayed) {
  const Uint8* table = UnpremultiplyTable().data();
  auto* pixels = static_cast<Uint32*>(surface->pixels);
  const int count = surface->pitch / 4 * surface->h;
  for (int i = 0; i < count; ++i) {
    const Uint32 p = pixels[i];
    const Uint32 a = p >> 24;
    // Fully opaque and fully clear pixels are as they are.
    if (a == 0 || (a == 255 && !grayed)) continue;
    const Uint8* row = table + a * 256;
    Uint32 r = row[(p >> 16) & 0xFF];
    Uint32 g = row[(p >> 8) & 0xFF];
    Uint32 b = row[p & 0xFF];
    if (grayed) r = g = b = (r * 77 + g * 151 + b * 28) >> 8;
    pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

SDL_Surface* SurfaceOverCairo(cairo_surface_t* image, bool grayed) {
  cairo_surface_flush(image);
  unsigned char* pixels = cairo_image_surface_get_data(image);
  if (pixels == nullptr) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image), 32,
      cairo_image_surface_get_stride(image), SDL_PIXELFORMAT_ARGB8888);
  if (surface != nullptr) Unpremultiply(surface, grayed);
  return surface;
}

}  // namespace Platform

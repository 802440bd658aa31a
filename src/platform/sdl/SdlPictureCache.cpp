/*
 * Supplies pictures as textures, SVGs rasterised through librsvg and cairo at the size asked for
 * and bitmaps loaded through SDL_image at their own. Get looks for the exact size, then for a near
 * one, and rasterises only when neither will do. EndFrame belongs after the last Get of each
 * frame: it trims the cache to its pixel budget and passes on the sizes asked for, by which the
 * next frame tells a still picture from one changing size.
 */
#include "platform/sdl/SdlPictureCache.h"

#include <SDL_image.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlTextureBudget.h"

namespace Platform {

namespace {

// The largest side an SVG is rasterised at.
constexpr int kLargestPictureSide = 2048;

// The step of the ladder of sizes at or above `pixels`: powers of √2 from 8, so that a growing picture
// meets a new one every 40 % and is never drawn at less than 70 % of the texture's size.
int LadderStep(int pixels) {
  // For 20 pixels the steps are 8, 11.3, 16 and 22.6, which is rounded up to 23.
  double step = 8;
  while (step < pixels) step *= std::numbers::sqrt2;
  return std::min(static_cast<int>(std::ceil(step)), kLargestPictureSide);
}

}  // namespace

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer, int64_t pixelBudget)
    : renderer_(renderer), budget_(pixelBudget) {}

SdlPictureCache::~SdlPictureCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

// The flag returned with the texture tells whether it was made for exactly the size asked for; if
// it is false, the picture gets scaled. The texture is null when the picture could not be read.
SdlPictureCache::Found SdlPictureCache::Get(const std::string& resource, int width, int height, bool grayed) {
  // A bitmap has one size.
  if (!resource.ends_with(".svg")) width = height = 0;
  // Clamping before the key is built lets all larger requests share one entry.
  width = std::min(width, kLargestPictureSide);
  height = std::min(height, kLargestPictureSide);
  const Key key{resource, grayed, width, height};
  // Noted on hits as well as misses, since the next frame compares against everything asked for in
  // this one.
  asked_.insert(key);
  if (const auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return {it->second.texture, true};
  }
  // Keys sort by resource, grayed, width and height, so these two bounds enclose every size held
  // of the same picture in the same colouring.
  const auto first = entries_.lower_bound({resource, grayed, 0, 0});
  const auto last = entries_.upper_bound({resource, grayed, INT_MAX, INT_MAX});
  // A picture seen for the first time, or standing still at this size, gets its own rasterisation.
  if (first == last || askedBefore_.contains(key)) return {Add(key).texture, true};
  // A picture changing size is drawn from the smallest larger one it has, up to twice its size.
  auto nearest = last;
  for (auto it = first; it != last; ++it) {
    const auto [w, h] = std::pair{std::get<2>(it->first), std::get<3>(it->first)};
    // For 100 × 100, a texture of 150 × 150 will do, 90 × 90 would blur and 210 × 210 is more than
    // twice the size. Of those that fit, the one with the smallest area wins.
    if (w < width || h < height || w > 2 * width || h > 2 * height) continue;
    if (nearest == last ||
        int64_t{w} * h < int64_t{std::get<2>(nearest->first)} * std::get<3>(nearest->first))
      nearest = it;
  }
  if (nearest != last) {
    nearest->second.lastUsed = frame_;
    return {nearest->second.texture, false};
  }
  // A square picture growing from 20 to 21 gets a texture of 23 here, which then serves 22 and 23
  // without another rasterisation.
  const Key step{resource, grayed, LadderStep(width), LadderStep(height)};
  // Matters for sides under 4 pixels: their step of 8 is more than twice their size, so the search
  // above passed it over.
  if (const auto it = entries_.find(step); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return {it->second.texture, step == key};
  }
  return {Add(step).texture, step == key};
}

void SdlPictureCache::EndFrame() {
  // Runs before the frame counter moves on, while the textures handed out in this frame still
  // carry its number.
  DropLeastRecentlyDrawn(entries_, pixels_, budget_, frame_,
                         [](const Key&, const Entry& entry) { SDL_DestroyTexture(entry.texture); });
  askedBefore_ = std::move(asked_);
  // A set that was moved from may hold anything, so it is emptied explicitly.
  asked_.clear();
  ++frame_;
}

// The key must not be in the cache yet, as emplace would keep the old entry and the new texture
// would have no owner. A failed picture is stored too, as a null texture of 0 pixels, so it is not
// read and logged again while its entry lasts.
SdlPictureCache::Entry& SdlPictureCache::Add(const Key& key) {
  Entry entry;
  entry.texture = Rasterise(key);
  int width = 0, height = 0;
  if (entry.texture != nullptr) SDL_QueryTexture(entry.texture, nullptr, nullptr, &width, &height);
  entry.pixels = int64_t{width} * height;
  entry.lastUsed = frame_;
  pixels_ += entry.pixels;
  return entries_.emplace(key, entry).first->second;
}

// A width above 0 means an SVG, since Get sets the size of every other picture to 0. Each failure
// is logged; an unreadable file gives null, but an SVG whose drawing fails still becomes a texture
// with whatever was drawn.
SDL_Texture* SdlPictureCache::Rasterise(const Key& key) const {
  const auto& [resource, grayed, width, height] = key;
  const std::filesystem::path path = Resources::Locate(resource);
  // Frees the surface.
  auto toTexture = [this](SDL_Surface* surface) -> SDL_Texture* {
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
    return texture;
  };
  SDL_Texture* texture = nullptr;
  if (path.empty()) {
    Log::Write("Picture " + resource + " not found");
  } else if (width > 0) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (handle == nullptr) {
      Log::Write("Picture " + resource + " cannot be read: " + (error ? error->message : "?"));
      if (error) g_error_free(error);
    } else {
      cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
      cairo_t* cr = cairo_create(image);
      const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
      if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        Log::Write("Picture " + resource + " cannot be drawn: " + (error ? error->message : "?"));
        if (error) g_error_free(error);
      }
      cairo_destroy(cr);
      texture = toTexture(SurfaceOverCairo(image, grayed));
      cairo_surface_destroy(image);
      g_object_unref(handle);
    }
  } else {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
      Log::Write("Picture " + resource + " cannot be read: " + IMG_GetError());
    } else {
      SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      if (surface != nullptr && grayed) Unpremultiply(surface, true);
      texture = toTexture(surface);
    }
  }
  return texture;
}

}  // namespace Platform

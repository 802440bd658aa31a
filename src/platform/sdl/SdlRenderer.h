#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/DisplayList.h"
#include "platform/sdl/SdlBackdrop.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlPictureCache.h"
#include "platform/sdl/SdlShapeCache.h"

namespace Platform {

// Draws a display list with SDL_Renderer: shapes rasterised once and kept (SdlShapeCache), pictures
// likewise (SdlPictureCache), text through SDL_ttf with Noto Sans CJK.
class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // What changed since the output was drawn: the parts of the output, and how many of the list's first
  // items are as the output shows them.
  struct Change {
    std::vector<SDL_Rect> areas;
    size_t unchanged;
  };
  // Draws the list over the letterbox colour with design pixels mapped to the output by `scale` and
  // `offset`; with `change`, only the part of the output that changed, over what the last drawing left.
  void Draw(const DisplayList& list, float scale, SDL_FPoint offset,
            std::optional<Change> change = std::nullopt);
  // The part of the output the last drawing showed pictures in from a rasterisation at another size
  // (they were changing size); drawn again, it shows them at their own.
  const SDL_Rect& Unsettled() const { return unsettled_; }
  bool FontsLoaded() const { return fonts_.Loaded(); }
  // What the caches hold: pixels of the shapes', pictures' and texts' textures (four bytes each), and
  // the font faces open.
  struct CacheSizes {
    int64_t shapePixels;
    int64_t picturePixels;
    int64_t textPixels;
    size_t fontFaces;
  };
  CacheSizes Caches() const;
  FontMetrics& Fonts() { return fonts_; }

 private:
  // Text, pixel size, bold, colour, outline width and colour.
  using TextKey = std::tuple<std::string, int, bool, uint32_t, int, uint32_t>;
  // The same without the sizes.
  using TextLook = std::tuple<std::string, bool, uint32_t, uint32_t>;

  // The list's items from `first` up to `end`; with `within`, only those that reach into it.
  void DrawItems(const DisplayList& list, const Affine2D& toOutput, size_t first, size_t end,
                 const SDL_Rect* within = nullptr);
  // Whether the item may paint a pixel of `area` of the output.
  bool Reaches(const DrawItem& item, const Affine2D& toScreen, const SDL_Rect& area);
  // Draws the list's first `items` items into the backdrop for an output of `size`, over the `held` it
  // holds already; how many it holds then (none when it could not keep them).
  size_t DrawBackdrop(const DisplayList& list, const Affine2D& toOutput, SDL_Point size, size_t held,
                      size_t items);
  // The items above the `held` ones of the backdrop, over the backdrop (or the letterbox colour):
  // within `area`, or over the whole output without one; with `cull`, only the items reaching into it.
  void DrawOver(const DisplayList& list, const Affine2D& toOutput, size_t held, const SDL_Rect* area,
                bool cull);
  void DrawShape(const DrawItem& item, const Affine2D& toScreen);
  void DrawImage(const DrawItem& item, const Affine2D& toScreen);
  void DrawText(const DrawItem& item, const Affine2D& toScreen);
  void PushClip(const DrawItem& item, const Affine2D& toScreen);
  void PopClip();
  void DrawTexturedQuad(SDL_Texture* texture, const Rect& local, const Affine2D& toScreen, SDL_Color color);
  // The picture for `width` × `height` output pixels, noting where it is drawn when it was rasterised
  // at another size.
  SDL_Texture* Picture(const std::string& resource, int width, int height, bool grayed, const Rect& local,
                       const Affine2D& toScreen);
  SDL_Texture* TextTexture(const std::string& text, int pixelSize, bool bold, SDL_Color color, int outline,
                           SDL_Color outlineColor, int& width, int& height);

  SDL_Renderer* renderer_;
  SdlFonts fonts_;
  SdlShapeCache shapes_;
  SdlPictureCache pictures_;
  SdlBackdrop backdrop_;
  SDL_Rect unsettled_{0, 0, 0, 0};
  struct TextTextureEntry {
    SDL_Texture* texture;
    int width;
    int height;
    uint64_t firstUsed;
    uint64_t lastUsed;
  };
  std::map<TextKey, TextTextureEntry> texts_;
  // The key of each text look's newest texture.
  std::map<TextLook, TextKey> newestTexts_;
  // Textures of the frame before only that a newer one of their look followed in this frame.
  std::vector<TextKey> replacedTexts_;
  std::vector<SDL_Rect> clips_;
  uint64_t frame_ = 0;
};

}  // namespace Platform

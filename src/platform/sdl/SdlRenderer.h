#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/DisplayList.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlShapeCache.h"

namespace Platform {

// Draws a display list with SDL_Renderer: shapes rasterised once and kept (SdlShapeCache), pictures
// rasterised (SVG through librsvg at the size they are drawn, PNG through SDL_image) and cached, text through
// SDL_ttf with Noto Sans CJK.
class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the list with design pixels mapped to the output by `scale` and `offset` (letterbox); with
  // `area`, only that part of the output, over what the last frame left there.
  void Draw(const DisplayList& list, float scale, SDL_FPoint offset,
            std::optional<SDL_Rect> area = std::nullopt);
  bool FontsLoaded() const { return fonts_.Loaded(); }

 private:
  using TextureKey = std::tuple<std::string, int, int, bool>;
  using TextKey = std::tuple<std::string, int, bool, uint32_t, int, uint32_t>;

  void DrawShape(const DrawItem& item, const Affine2D& toScreen);
  void DrawImage(const DrawItem& item, const Affine2D& toScreen);
  void DrawText(const DrawItem& item, const Affine2D& toScreen);
  void PushClip(const DrawItem& item, const Affine2D& toScreen);
  void PopClip();
  void DrawTexturedQuad(SDL_Texture* texture, const Rect& local, const Affine2D& toScreen, SDL_Color color);
  SDL_Texture* Picture(const std::string& resource, int width, int height, bool grayed);
  SDL_Texture* TextTexture(const std::string& text, int pixelSize, bool bold, SDL_Color color, int outline,
                           SDL_Color outlineColor, int& width, int& height);

  SDL_Renderer* renderer_;
  SdlFonts fonts_;
  SdlShapeCache shapes_;
  std::map<TextureKey, SDL_Texture*> pictures_;
  struct TextTextureEntry {
    SDL_Texture* texture;
    int width;
    int height;
    uint64_t lastUsed;
  };
  std::map<TextKey, TextTextureEntry> texts_;
  std::vector<SDL_Rect> clips_;
  uint64_t frame_ = 0;
};

}  // namespace Platform

#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>

#include "platform/FontMetrics.h"

namespace Platform {

// Noto Sans CJK through SDL_ttf, regular and bold, opened once per pixel size: measures text for the
// layout and gives the renderer the face to rasterise with.
class SdlFonts : public FontMetrics {
 public:
  SdlFonts();
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  bool Loaded() const { return regular_.path.size() > 0; }
  // The face at a pixel size (clamped to a range SDL_ttf handles), or null without the font.
  TTF_Font* Face(bool bold, int pixelSize);
  std::optional<Extent> Measure(std::string_view text, int pixelSize, bool bold) override;

 private:
  struct FontFile {
    std::string path;
    int face = 0;
    std::map<int, TTF_Font*> sizes;
  };

  FontFile regular_;
  FontFile bold_;
};

}  // namespace Platform

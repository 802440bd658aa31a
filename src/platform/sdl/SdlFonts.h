#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/FontMetrics.h"

namespace Platform {

// Noto Sans CJK through SDL_ttf, regular and bold: measures text for the layout and gives the renderer
// the face to rasterise with. Each file keeps a few open faces whose size is changed on demand, so that
// a text growing in an animation, which asks for a new pixel size every frame, does not open a face of
// its own at each one: a face of these fonts holds about 0.6 MB of tables and up to a few MB of glyphs.
// Measures are remembered, since the layout measures the same texts frame after frame; so a face
// changes size only to draw a text not drawn yet, and a few faces serve the many sizes of a screen.
class SdlFonts : public FontMetrics {
 public:
  SdlFonts();
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  bool Loaded() const { return regular_.path.size() > 0; }
  // The face at a pixel size (clamped to a range SDL_ttf handles), or null without the font. It keeps
  // that size until the next call.
  TTF_Font* Face(bool bold, int pixelSize);
  std::optional<Extent> Measure(std::string_view text, int pixelSize, bool bold) override;
  // Faces open now, over both files.
  size_t OpenFaces() const { return regular_.faces.size() + bold_.faces.size(); }

  // Faces a file keeps open at most.
  static constexpr size_t kFacesPerFile = 3;
  // Measures remembered at most; all are forgotten when they would be more.
  static constexpr size_t kMeasuresKept = 4096;

 private:
  struct SizedFace {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    uint64_t lastUsed = 0;
  };
  struct FontFile {
    std::string path;
    int face = 0;
    std::vector<SizedFace> faces;
  };

  FontFile regular_;
  FontFile bold_;
  uint64_t uses_ = 0;
  // Extents by face, pixel size and text.
  std::unordered_map<std::string, Extent> measured_;
};

}  // namespace Platform

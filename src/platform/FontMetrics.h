#pragma once

#include <optional>
#include <string_view>

namespace Platform {

// What text layout needs from a backend's fonts: how wide a piece of text is and how tall its lines
// are, in output pixels. The SDL backend answers from SDL_ttf; any backend with a font can.
class FontMetrics {
 public:
  // The size of a piece of text set in one face at one pixel size.
  struct Extent {
    int width = 0;
    int lineHeight = 0;
    int ascent = 0;
  };

  virtual ~FontMetrics() = default;
  // Measures `text` in the regular or bold face at `pixelSize`; nothing when that face is missing.
  virtual std::optional<Extent> Measure(std::string_view text, int pixelSize, bool bold) = 0;
};

}  // namespace Platform

#pragma once

#include <string>
#include <vector>

#include "platform/DisplayList.h"
#include "platform/FontMetrics.h"

namespace Platform {

// Lays a text block out in its box: breaks lines where the block wraps, shrinks a single line that
// does not fit, aligns the lines and places each piece of text and each inline picture. The same on
// every backend; only the measuring comes from the backend's fonts.
class TextLayout {
 public:
  // One placed piece: text in one style, or an inline picture when `run->image` is set.
  struct Piece {
    const TextRun* run = nullptr;
    std::string text;
    // Where the piece goes in the block's local space (y down); the top is that of its glyph box.
    Rect box;
    // The output pixel size the text is set in.
    int pixelSize = 0;
  };

  // Places `block` in `box`; `pixelsPerUnit` is how many output pixels one local unit covers.
  static std::vector<Piece> Place(const TextBlock& block, const Rect& box, float pixelsPerUnit,
                                  FontMetrics& font);
};

}  // namespace Platform

#pragma once

#include <string>
#include <unordered_map>

#include "platform/FontMetrics.h"
#include "platform/web/CanvasStrings.h"

namespace Platform {

// The page's font as the canvas measures it, each text, size and face once.
class CanvasFonts : public FontMetrics {
 public:
  explicit CanvasFonts(CanvasStrings& strings) : strings_(strings) {}

  std::optional<Extent> Measure(std::string_view text, int pixelSize, bool bold) override;
  // Forgets every measurement: the page's font has arrived in place of the fallback.
  void Forget() { extents_.clear(); }
  // The pixel sizes that text is measured and drawn in.
  static int ClampSize(int pixelSize);

 private:
  CanvasStrings& strings_;
  std::unordered_map<std::string, Extent> extents_;
};

}  // namespace Platform

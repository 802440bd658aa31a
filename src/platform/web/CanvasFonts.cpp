/*
 * Answers text sizes from a table and asks the page only for combinations it does not hold.
 */
#include "platform/web/CanvasFonts.h"

#include <algorithm>

#include "platform/web/CanvasBridge.h"

namespace Platform {

namespace {

constexpr size_t kMostExtents = 8192;

}  // namespace

int CanvasFonts::ClampSize(int pixelSize) {
  return std::clamp(pixelSize, 4, 400);
}

std::optional<FontMetrics::Extent> CanvasFonts::Measure(std::string_view text, int pixelSize, bool bold) {
  pixelSize = ClampSize(pixelSize);
  std::string key(text);
  // The face byte also parts text from size; without it "1" at 24 and "12" at 4 would share a key.
  key += bold ? '\1' : '\0';
  key += std::to_string(pixelSize);
  if (const auto it = extents_.find(key); it != extents_.end()) return it->second;
  int32_t measured[3] = {};
  if (zentavo_canvas_measure(strings_.Id(std::string(text)), pixelSize, bold ? 1 : 0, measured) == 0) {
    // Not stored, so the next call asks again.
    return std::nullopt;
  }
  if (extents_.size() >= kMostExtents) extents_.clear();
  const Extent extent{measured[0], measured[1], measured[2]};
  extents_.emplace(std::move(key), extent);
  return extent;
}

}  // namespace Platform

/*
 * Numbers each string by the table's size before it is added, from 0 up, and empties both sides
 * together, since the numbers then start over.
 */
#include "platform/web/CanvasStrings.h"

#include "platform/web/CanvasBridge.h"

namespace Platform {

namespace {

constexpr size_t kMostStrings = 4096;

}  // namespace

int CanvasStrings::Id(const std::string& text) {
  const auto [it, added] = ids_.try_emplace(text, static_cast<int>(ids_.size()));
  if (added) zentavo_canvas_intern(it->second, text.c_str());
  return it->second;
}

void CanvasStrings::BeginFrame() {
  if (ids_.size() < kMostStrings) return;
  ids_.clear();
  zentavo_canvas_forget();
}

}  // namespace Platform

/*
 * Turns a block of text and image runs into positioned pieces inside a box. Place measures the
 * runs, split at possible breaks when the block wraps, gathers the pieces into lines, then stacks
 * the lines and aligns them. Sizes stay in local units; only font sizes become whole pixels for
 * measuring, and the results are divided back.
 */
#include "platform/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/LineBreaks.h"

namespace Platform {

namespace {

// A piece as measured, in local units, before it is placed.
struct Measured {
  // Points into block.runs and is handed on to the placed pieces, so the block has to outlive
  // them.
  const TextRun* run;
  std::string text;
  int pixelSize = 0;
  float width = 0;
  float height = 0;
  float ascent = 0;
};

}  // namespace

std::vector<TextLayout::Piece> TextLayout::Place(const TextBlock& block, const Rect& box, float pixelsPerUnit,
                                                 FontMetrics& font) {
  const float pxScale = pixelsPerUnit;
  auto measure = [&](const TextRun& run, const std::string& text, float fontScale) {
    Measured piece{&run, text};
    if (!run.image.empty()) {
      piece.width = run.imageSize.x * fontScale;
      piece.height = run.imageSize.y * fontScale;
      // An image has no font ascent, so four fifths of its height stand above the baseline.
      piece.ascent = piece.height * 0.8f;
      return piece;
    }
    piece.pixelSize = static_cast<int>(std::lround(run.fontSize * fontScale * pxScale));
    const std::optional<FontMetrics::Extent> extent = font.Measure(text, piece.pixelSize, run.bold);
    // A failed measurement leaves the piece with zero size: it takes no room in its line.
    if (!extent) return piece;
    piece.width = static_cast<float>(extent->width) / pxScale;
    piece.height = static_cast<float>(extent->lineHeight) / pxScale;
    piece.ascent = static_cast<float>(extent->ascent) / pxScale;
    return piece;
  };

  // A single line that does not fit is set smaller until it does.
  float fontScale = 1;
  std::vector<std::vector<Measured>> lines;
  for (int attempt = 0; attempt < 6; ++attempt) {
    lines.assign(1, {});
    float lineWidth = 0;
    for (const TextRun& run : block.runs) {
      const std::vector<std::string> pieces =
          run.image.empty() ? (block.wrap ? LineBreakPieces(run.text) : std::vector<std::string>{run.text})
                            : std::vector<std::string>{""};
      for (const std::string& text : pieces) {
        if (text == "\n") {
          lines.emplace_back();
          lineWidth = 0;
          continue;
        }
        Measured piece = measure(run, text, fontScale);
        // The check for lineWidth > 0 keeps a piece wider than the box on a line of its own
        // instead of leaving an empty line before it.
        if (block.wrap && lineWidth > 0 && lineWidth + piece.width > box.width) {
          lines.emplace_back();
          lineWidth = 0;
        }
        lineWidth += piece.width;
        lines.back().push_back(std::move(piece));
      }
    }
    float widest = 0;
    for (const auto& line : lines) {
      float w = 0;
      for (const Measured& p : line) w += p.width;
      widest = std::max(widest, w);
    }
    if (block.wrap || widest <= box.width + 0.5f || widest <= 0) break;
    fontScale *= box.width / widest;
  }

  std::vector<float> heights;
  float total = 0;
  for (const auto& line : lines) {
    float h = 0;
    for (const Measured& p : line) h = std::max(h, p.height);
    heights.push_back(h);
    total += h;
  }
  float y = box.y;
  // A block taller than the box gives a negative shift and sticks out equally above and below.
  if (block.verticalAlign == TextBlock::VerticalAlign::Middle) y += (box.height - total) / 2;
  if (block.verticalAlign == TextBlock::VerticalAlign::Bottom) y += box.height - total;

  std::vector<Piece> placed;
  for (size_t l = 0; l < lines.size(); ++l) {
    const auto& line = lines[l];
    float width = 0;
    float ascent = 0;
    for (const Measured& p : line) {
      width += p.width;
      ascent = std::max(ascent, p.ascent);
    }
    float x = box.x;
    if (block.align == TextBlock::Align::Center) x += (box.width - width) / 2;
    if (block.align == TextBlock::Align::Right) x += box.width - width;
    for (const Measured& p : line) {
      if (!p.run->image.empty() || !p.text.empty()) {
        // Pieces of a line share one baseline: beside text with ascent 30, an image 20 high has
        // ascent 16 and starts 14 below the line's top.
        placed.push_back({p.run, p.text, {x, y + ascent - p.ascent, p.width, p.height}, p.pixelSize});
      }
      x += p.width;
    }
    y += heights[l];
  }
  return placed;
}

}  // namespace Platform

#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DisplayList.h"
#include "platform/web/CanvasFonts.h"
#include "platform/web/CanvasStrings.h"

namespace Platform {

// Draws a display list on the page's canvas: the frame becomes one buffer of numbered commands that
// the page runs on the canvas's 2D context, with text laid out here and measured by the page. The
// canvas keeps its pixels, so a frame may draw only where it changed.
class CanvasRenderer {
 public:
  CanvasRenderer() : fonts_(strings_) {}

  // Draws the list with design pixels mapped to the canvas by `toOutput` (letterbox); with `area`
  // (whole pixels), only that part of the canvas, over what the last frame left there.
  void Draw(const DisplayList& list, const Affine2D& toOutput, std::optional<Rect> area = std::nullopt);
  // Draws the list on the layer over the canvas (without a background), the layer covering `box`
  // (whole pixels of the canvas) and placed there.
  void DrawLayer(const DisplayList& list, const Affine2D& toOutput, const Rect& box);
  // The page's font arrived: texts are measured again.
  void FontsChanged() { fonts_.Forget(); }
  FontMetrics& Fonts() { return fonts_; }

 private:
  void AddItems(const DisplayList& list, const Affine2D& toOutput);
  void AddShape(const DrawItem& item, const Affine2D& toScreen);
  void AddImage(const std::string& resource, const Rect& rect, const Affine2D& toScreen, Color tint,
                float alpha, bool grayed);
  void AddText(const DrawItem& item, const Affine2D& toScreen);
  void AddTransform(const Affine2D& m);
  void AddColor(Color c, bool withAlpha);
  // The file of a picture resource, or empty when there is none.
  const std::string& PictureFile(const std::string& resource);

  CanvasStrings strings_;
  CanvasFonts fonts_;
  std::vector<float> commands_;
  std::unordered_map<std::string, std::string> files_;
};

}  // namespace Platform

#pragma once

#include <string>

#include "platform/UiObject.h"

namespace Platform {

// A picture of a UI package, by its URL ("ui://Main/coin"), stretched or fitted into the box.
class UiLoader : public UiObject {
 public:
  enum class Fill { Stretch, Fit, None };

  const std::string& Url() const { return url_; }
  void SetUrl(std::string url) { url_ = std::move(url); }
  Fill fill = Fill::Fit;
  Color color;
  // The picture's own size in pixels, for Fit and None; the box size when unknown.
  Vec2 naturalSize;

 protected:
  void DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const override;

 private:
  std::string url_;
};

}  // namespace Platform

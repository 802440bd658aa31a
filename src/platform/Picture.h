#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace Platform {

// A picture drawn at its node: an image file of the assets, a size in node units and the point of
// the picture (fractions from its top-left corner) that sits on the node's origin.
class Picture : public CloneableBehaviour<Picture> {
 public:
  std::string image;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Color color;
  // Pictures with a higher order are drawn later, on top.
  int order = 0;

  // The picture's centre in node units (y up).
  Vec2 CenterOffset() const { return {(0.5f - pivot.x) * size.x, (pivot.y - 0.5f) * size.y}; }
};

}  // namespace Platform

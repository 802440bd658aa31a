#pragma once

#include <optional>

#include "platform/DisplayList.h"

namespace Platform {

// Where consecutive frames differ, for a backend whose output keeps what it drew: it draws again
// only that part.
class DisplayChange {
 public:
  // The box that a shape's geometry covers in its local space, without its outline.
  static Rect ShapeBounds(const DrawItem& item);
  // The whole output pixels that a rectangle of a local space covers.
  static Rect OutputBox(const Rect& local, const Affine2D& toOutput);
  // The part of the output, in whole pixels, where two frames' lists differ, with design pixels
  // mapped to the output by `toOutput`; nothing when that may be anywhere (a text or a clip changed,
  // and a text may reach outside its box).
  static std::optional<Rect> ChangedArea(const DisplayList& before, const DisplayList& after,
                                         const Affine2D& toOutput);
};

}  // namespace Platform

#pragma once

#include <vector>

#include "platform/DisplayList.h"
#include "platform/FontMetrics.h"

namespace Platform {

// Where consecutive frames differ, for a backend whose output keeps what it drew: it draws again
// only that part.
class DisplayChange {
 public:
  // The box that a shape's geometry covers in its local space, without its outline.
  static Rect ShapeBounds(const DrawItem& item);
  // The whole output pixels that a rectangle of a local space covers.
  static Rect OutputBox(const Rect& local, const Affine2D& toOutput);
  // Parts of the output a difference is split into at most: changes far apart (two buttons
  // animating in opposite corners) are drawn apart rather than with everything between them.
  static constexpr size_t kMostParts = 4;
  // Where two frames' lists differ.
  struct Difference {
    // The part of the output, in whole pixels; empty when they show the same.
    Rect area;
    // The same changes in up to kMostParts boxes, which together cover less than `area` when the
    // changes lie apart; empty when nothing differs.
    std::vector<Rect> parts;
    // How many items both lists begin with.
    size_t unchanged = 0;
  };
  // Compares two frames' lists with design pixels mapped to the output by `toOutput`. A text is
  // measured with `fonts`, since it may reach outside its box.
  static Difference Compare(const DisplayList& before, const DisplayList& after, const Affine2D& toOutput,
                            FontMetrics& fonts);
  // The local rectangle an item may paint.
  static Rect Reach(const DrawItem& item, const Affine2D& toOutput, FontMetrics& fonts);
};

}  // namespace Platform

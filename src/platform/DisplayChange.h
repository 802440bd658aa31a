#pragma once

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
  // How many items both lists begin with.
  static size_t UnchangedHead(const DisplayList& before, const DisplayList& after);
  // The part of the output, in whole pixels, where two frames' lists differ, with design pixels
  // mapped to the output by `toOutput`; empty when they show the same. A text is measured with
  // `fonts`, since it may reach outside its box.
  static Rect ChangedArea(const DisplayList& before, const DisplayList& after, const Affine2D& toOutput,
                          FontMetrics& fonts);

 private:
  // The local rectangle an item may paint.
  static Rect Reach(const DrawItem& item, const Affine2D& toOutput, FontMetrics& fonts);
};

}  // namespace Platform

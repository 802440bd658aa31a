#pragma once

#include <cstddef>
#include <optional>

#include "platform/DisplayList.h"
#include "platform/web/CanvasRenderer.h"

namespace Platform {

// Items that only move from one frame to the next (the drag cue's hand, a block gliding) leave the
// canvas for a layer of their own over it, which the page then moves without drawing: such a frame
// costs the page neither drawing nor a new canvas to show.
class MovingLayer {
 public:
  // The items [first, last) of a list, moved by `by` (design pixels) from where they were.
  struct Move {
    size_t first = 0;
    size_t last = 0;
    Vec2 by;
  };
  // The move when `after` differs from `before` only in that one run of items moved by one
  // translation; nothing when they differ in any other way, or not at all.
  static std::optional<Move> FindMove(const DisplayList& before, const DisplayList& after);

  enum class Followed {
    // The change is of another kind, for the canvas to draw (after `Land`).
    No,
    // The items that moved went onto the layer: the canvas and the layer drew.
    Lifted,
    // The layer moved along with its items: nothing drew.
    Moved
  };
  // Shows the frame `list` after `shown` by the layer: lifts the items that moved onto it, or moves
  // it along with them.
  Followed Follow(const DisplayList& shown, const DisplayList& list, const Affine2D& toOutput,
                  CanvasRenderer& drawing);
  // Puts the lifted items back: the layer goes, and the canvas must draw the area returned (where
  // the layer showed them) with the next frame. Nothing when no items are lifted.
  std::optional<Rect> Land();
  // Forgets the layer when the canvas is drawn whole.
  void Drop();

 private:
  // The canvas pixels the items [first, last) may paint, and whether nothing else above them does.
  static Rect Box(const DisplayList& list, size_t first, size_t last, const Affine2D& toOutput,
                  FontMetrics& fonts);
  static bool OnTop(const DisplayList& list, size_t first, size_t last, const Rect& box, FontMetrics& fonts,
                    const Affine2D& toOutput);

  // The lifted items as the layer has them drawn, where they are in the list, the layer's box on
  // the canvas and how far it has moved since.
  std::optional<DisplayList> lifted_;
  size_t first_ = 0;
  size_t listSize_ = 0;
  Rect box_;
  Vec2 moved_;
};

}  // namespace Platform

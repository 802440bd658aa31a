#pragma once

#include <string>

#include "platform/UiComponent.h"

namespace Platform {

// A scrolling list of items laid out in a column, a row or a grid. Items are its children; the rows'
// holder moves as the list scrolls.
class UiList : public UiComponent {
 public:
  enum class Arrangement { Column, Row, Grid };

  UiList();

  Arrangement arrangement = Arrangement::Column;
  // Grid: items per line.
  int columns = 1;
  float lineGap = 0;
  float columnGap = 0;
  // Items that are not visible take no place.
  bool foldInvisibleItems = false;
  // The component that AddItemFromPool creates.
  std::string defaultItem;
  // Items on a page (0: the list is not paged). A paged list turns by whole pages, to the wheel too,
  // so that it never rests between two of them.
  int pageItems = 0;

  // A new item of the default component, added at the end.
  UiObject* AddItemFromPool();
  // Lays the items out again; the list does it itself each frame before it is drawn or touched.
  void Relayout();

  // The index of the first item that is at least partly in view.
  int GetFirstChildInView();
  // Scrolls so that the item stands at the top of the view (as far as the list can scroll).
  void ScrollToView(int index, bool animated);
  // Scrolls on by `delta` pixels along its axis (from where a running scroll is heading), animated.
  void ScrollBy(float delta);
  // Turns `pages` pages on (negative: back), animated, as far as the list goes: a paged list to the
  // start of a page (from between two, the next one in that direction), any other by its view's length.
  void TurnPages(int pages);
  // A turn of the mouse wheel by `notches` (positive: towards the player): a page a whole notch on a
  // paged list, else a stretch of pixels a notch.
  void Wheel(float notches);
  // How far the list has scrolled, in pixels along its axis.
  float ScrollPosition() const { return scroll_; }
  void SetScrollPosition(float position);
  float MaxScroll();
  float ViewHeight() const { return Height(); }
  // The rows' holder's position: minus the scroll.
  Vec2 ContainerPosition() const;
  bool Scrolling() const { return animating_ || dragging_; }

  UiEvent onClickItem;
  UiEvent onScroll;
  UiEvent onScrollEnd;

  // Dragging by the player, from the root's pointer handling.
  void BeginDrag(Vec2 global);
  void Drag(Vec2 global);
  void EndDrag();

  void Advance(float dt) override;
  bool Animating() const override { return animating_ || UiComponent::Animating(); }
  UiObject* HitTest(Vec2 local) override;
  Vec2 ChildrenOffset() const override;

 private:
  bool Vertical() const { return arrangement != Arrangement::Row; }
  float ContentLength() const;
  void ScrollTo(float position);
  float Along(Vec2 v) const { return Vertical() ? v.y : v.x; }
  // The first item at least partly in view with the list scrolled to `position`.
  int FirstItemAt(float position);

  float scroll_ = 0;
  bool animating_ = false;
  float animFrom_ = 0;
  float animTo_ = 0;
  float animTime_ = 0;
  float animDuration_ = 0;
  bool dragging_ = false;
  float dragStartPointer_ = 0;
  float dragStartScroll_ = 0;
  float velocity_ = 0;
  float lastDragPointer_ = 0;
  // Notches of a fine wheel that have not made a whole page yet.
  float wheelRest_ = 0;
};

}  // namespace Platform

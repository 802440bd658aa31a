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
};

}  // namespace Platform

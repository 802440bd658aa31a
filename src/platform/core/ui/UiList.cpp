/*
 * Lays out children in a column, row or grid and scrolls them along one axis. Item positions do
 * not include the scroll; ChildrenOffset shifts all items by scroll_ instead. Wheel, page turns
 * and the coasting after a drag go through ScrollTo, which only sets up an animation that Advance
 * plays, while dragging moves the list directly. Positions are brought up to date by Relayout
 * before they are measured or hit.
 */
#include "platform/UiList.h"

#include <algorithm>
#include <cmath>

#include "platform/UiPackage.h"

namespace Platform {

namespace {
constexpr float kScrollSeconds = 0.3f;
// Past this speed (pixels per second) a released drag coasts on.
constexpr float kCoastThreshold = 200;
// On a list without pages: half a row of the level list a notch.
constexpr float kPixelsPerNotch = 150;
}  // namespace

UiList::UiList() {
  SetClipsChildren(true);
  SetOpaque(true);
}

// Splits defaultItem at its first slash, so "Common/Row" asks the package for "Common" and "Row".
// Without a slash, or when no object is made, nothing is added and the result is null.
UiObject* UiList::AddItemFromPool() {
  const size_t slash = defaultItem.find('/');
  auto item = slash == std::string::npos
                  ? nullptr
                  : UiPackage::CreateObject(std::string_view(defaultItem).substr(0, slash),
                                            std::string_view(defaultItem).substr(slash + 1));
  if (!item) return nullptr;
  return AddChild(std::move(item));
}

void UiList::Relayout() {
  float along = 0;
  float across = 0;
  float lineThickness = 0;
  int inLine = 0;
  for (size_t i = 0; i < NumChildren(); ++i) {
    UiObject* item = GetChildAt(i);
    if (foldInvisibleItems && !item->Visible()) continue;
    switch (arrangement) {
      case Arrangement::Column:
        item->SetPosition({item->X(), along});
        along += item->Height() + lineGap;
        break;
      case Arrangement::Row:
        item->SetPosition({along, item->Y()});
        along += item->Width() + columnGap;
        break;
      case Arrangement::Grid:
        // Breaks the line before placing an item, so a full last line adds no empty one. The
        // tallest item sets how far down the next line starts.
        if (inLine == std::max(columns, 1)) {
          along += lineThickness + lineGap;
          across = 0;
          lineThickness = 0;
          inLine = 0;
        }
        item->SetPosition({across, along});
        across += item->Width() + columnGap;
        lineThickness = std::max(lineThickness, item->Height());
        ++inLine;
        break;
    }
  }
}

float UiList::ContentLength() const {
  float end = 0;
  for (size_t i = 0; i < NumChildren(); ++i) {
    const UiObject* item = GetChildAt(i);
    if (foldInvisibleItems && !item->Visible()) continue;
    // Measures the ends of items, so the gap Relayout adds after the last one does not count.
    end = std::max(end, Vertical() ? item->Y() + item->Height() : item->X() + item->Width());
  }
  return end;
}

float UiList::MaxScroll() {
  Relayout();
  return std::max(0.0f, ContentLength() - (Vertical() ? Height() : Width()));
}

Vec2 UiList::ChildrenOffset() const {
  return Vertical() ? Vec2{0, -scroll_} : Vec2{-scroll_, 0};
}

Vec2 UiList::ContainerPosition() const {
  return ChildrenOffset();
}

int UiList::GetFirstChildInView() {
  return FirstItemAt(scroll_);
}

int UiList::FirstItemAt(float position) {
  Relayout();
  for (size_t i = 0; i < NumChildren(); ++i) {
    const UiObject* item = GetChildAt(i);
    if (foldInvisibleItems && !item->Visible()) continue;
    const float end = Vertical() ? item->Y() + item->Height() : item->X() + item->Width();
    // Half a pixel of tolerance keeps rounding from counting an item as in view: with items 100
    // high, position 100 gives item 1, not item 0.
    if (end > position + 0.5f) return static_cast<int>(i);
  }
  return -1;
}

void UiList::SetScrollPosition(float position) {
  const float clamped = std::clamp(position, 0.0f, MaxScroll());
  // onScroll fires only on a real change, so dragging against either end stays silent.
  if (clamped == scroll_) return;
  scroll_ = clamped;
  UiEventContext context;
  context.sender = this;
  onScroll.Call(context);
}

void UiList::ScrollTo(float position) {
  const float target = std::clamp(position, 0.0f, MaxScroll());
  animating_ = true;
  animFrom_ = scroll_;
  animTo_ = target;
  animTime_ = 0;
  animDuration_ = kScrollSeconds;
}

void UiList::ScrollBy(float delta) {
  // Adds to the running animation's target, not to the position reached so far: two quick steps of
  // 150 from 0 end at 300.
  ScrollTo((animating_ ? animTo_ : scroll_) + delta);
}

void UiList::TurnPages(int pages) {
  if (pageItems <= 0) {
    ScrollBy(static_cast<float>(pages) * (Vertical() ? Height() : Width()));
    return;
  }
  const int first = FirstItemAt(animating_ ? animTo_ : scroll_);
  const int count = static_cast<int>(NumChildren());
  if (first < 0 || pages == 0) return;
  // From between two pages the first turn goes to the next page start that way.
  const int from = pages > 0 ? first / pageItems : (first + pageItems - 1) / pageItems;
  const int last = (count - 1) / pageItems;
  ScrollToView(std::clamp(from + pages, 0, last) * pageItems, true);
}

void UiList::Wheel(float notches) {
  if (pageItems <= 0) {
    ScrollBy(notches * kPixelsPerNotch);
    return;
  }
  // Turning the wheel the other way drops the collected fraction. Three notches of 0.4 make 1.2:
  // one page is turned and 0.2 is kept.
  if ((wheelRest_ > 0) != (notches > 0)) wheelRest_ = 0;
  wheelRest_ += notches;
  const int whole = static_cast<int>(wheelRest_);
  if (whole == 0) return;
  wheelRest_ -= static_cast<float>(whole);
  TurnPages(whole);
}

// A negative index means the first item. Without animation onScrollEnd fires at once, otherwise
// when Advance finishes the movement.
void UiList::ScrollToView(int index, bool animated) {
  Relayout();
  const UiObject* item = GetChildAt(static_cast<size_t>(std::max(index, 0)));
  if (item == nullptr) return;
  const float position = Vertical() ? item->Y() : item->X();
  if (animated) {
    ScrollTo(position);
  } else {
    animating_ = false;
    SetScrollPosition(position);
    UiEventContext context;
    context.sender = this;
    onScrollEnd.Call(context);
  }
}

void UiList::BeginDrag(Vec2 global) {
  animating_ = false;
  dragging_ = true;
  const Vec2 local = GlobalToLocal(global);
  dragStartPointer_ = Along(local);
  lastDragPointer_ = dragStartPointer_;
  dragStartScroll_ = scroll_;
  velocity_ = 0;
}

void UiList::Drag(Vec2 global) {
  if (!dragging_) return;
  const float pointer = Along(GlobalToLocal(global));
  velocity_ = pointer - lastDragPointer_;
  lastDragPointer_ = pointer;
  // Works from the start of the drag instead of adding up steps, so movement lost to clamping at
  // an end does not shift the items under the pointer.
  SetScrollPosition(dragStartScroll_ - (pointer - dragStartPointer_));
}

void UiList::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  // The last step's movement per frame, as a speed.
  const float speed = -velocity_ * 60;
  if (std::fabs(speed) > kCoastThreshold) {
    // The easing in Advance starts at twice its average speed, so half of speed times duration
    // continues the drag smoothly: 600 a second gives 90 pixels in 0.3 seconds.
    ScrollTo(scroll_ + speed * kScrollSeconds / 2);
    return;
  }
  UiEventContext context;
  context.sender = this;
  onScrollEnd.Call(context);
}

void UiList::Advance(float dt) {
  UiComponent::Advance(dt);
  Relayout();
  if (!animating_) return;
  animTime_ += dt;
  const float t = std::min(1.0f, animTime_ / animDuration_);
  const float eased = 1 - (1 - t) * (1 - t);
  SetScrollPosition(animFrom_ + (animTo_ - animFrom_) * eased);
  if (t >= 1) {
    // Cleared before the event, so a handler may start the next scroll.
    animating_ = false;
    UiEventContext context;
    context.sender = this;
    onScrollEnd.Call(context);
  }
}

UiObject* UiList::HitTest(Vec2 local) {
  Relayout();
  // Items scrolled out of the list must not be hit, so touches outside its rectangle end here.
  if (!UiObject::HitsSelf(local)) return nullptr;
  UiObject* hit = UiComponent::HitTest(local);
  // Touches on the list's empty parts still belong to it, so that it can be dragged there.
  return hit != nullptr ? hit : (Visible() && Touchable() ? this : nullptr);
}

}  // namespace Platform

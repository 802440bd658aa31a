/*
 * Places, shows, hit-tests and disposes one node of the UI tree. A node's transform is built from
 * its position, anchor, pivot, rotation and scale, and drawing and global lookups multiply it onto
 * the parent's. Visibility and touchability are stored per node, so the InHierarchy queries walk
 * up the parents. Disposal hands ownership to UiRoot instead of freeing the node at once.
 */
#include "platform/UiObject.h"

#include <algorithm>

#include "platform/Screen.h"
#include "platform/UiComponent.h"
#include "platform/UiController.h"
#include "platform/UiRoot.h"

namespace Platform {

UiObject::UiObject() = default;
UiObject::~UiObject() = default;

bool UiObject::VisibleInHierarchy() const {
  for (const UiObject* object = this; object != nullptr; object = object->parent_) {
    if (!object->visible_) return false;
  }
  return true;
}

bool UiObject::TouchableInHierarchy() const {
  for (const UiObject* object = this; object != nullptr; object = object->parent_) {
    if (!object->touchable_) return false;
  }
  return true;
}

// A screen-anchored object ignores its stored size and follows the current screen area, so the
// result can change between calls.
Vec2 UiObject::Size() const {
  if (anchor_ != Anchor::Screen) return size_;
  const Rect area = Screen::Area();
  return {area.width, area.height};
}

// For the bottom anchor the shift is the distance from the design's lower edge to the area's: an
// area that starts at y = -40 and is 80 taller than the design gives -40 + 80 = 40 downwards.
Vec2 UiObject::AnchorShift() const {
  if (anchor_ == Anchor::Design) return {};
  const Rect area = Screen::Area();
  return anchor_ == Anchor::Screen ? Vec2{area.x, area.y}
                                   : Vec2{0, area.y + area.height - Screen::DesignHeight};
}

// The factors apply from right to left: the pivot moves to the origin, scale and rotation act
// around it, then it goes to its final place.
Affine2D UiObject::LocalTransform() const {
  const Vec2 size = Size();
  const Vec2 pivotPoint{pivot_.x * size.x, pivot_.y * size.y};
  const Vec2 at = position_ + AnchorShift();
  // Rotation is clockwise on the screen, which is counter-clockwise in the y-down maths.
  return Affine2D::Translate(at.x + pivotPoint.x, at.y + pivotPoint.y) * Affine2D::Rotate(rotation_) *
         Affine2D::Scale(scale_.x, scale_.y) * Affine2D::Translate(-pivotPoint.x, -pivotPoint.y);
}

Affine2D UiObject::GlobalTransform() const {
  if (parent_ == nullptr) return LocalTransform();
  return parent_->ChildrenTransform() * LocalTransform();
}

void UiObject::MakeFullScreen() {
  position_ = {0, 0};
  anchor_ = Anchor::Screen;
}

void UiObject::Dispose() {
  // The flag is set before anything else, so a second call does nothing.
  if (disposed_) return;
  disposed_ = true;
  if (parent_ != nullptr) {
    // The removed child goes to UiRoot, which holds it until EndFrame, so code still running
    // inside this object keeps a live `this`.
    UiRoot::Get().Keep(parent_->RemoveChild(this));
  } else if (auto* window = dynamic_cast<UiWindow*>(this)) {
    UiRoot::Get().DisposeWindow(window);
  }
}

void UiObject::ApplyGears(const UiController& controller) {
  for (const Gear& gear : gears_) {
    if (gear.controller != controller.Name()) continue;
    const int page = controller.SelectedIndex();
    // No listed pages means the gear leaves visibility alone. A page without a position likewise
    // leaves the object where it was.
    if (!gear.displayPages.empty()) {
      visible_ =
          std::find(gear.displayPages.begin(), gear.displayPages.end(), page) != gear.displayPages.end();
    }
    for (const auto& [onPage, position] : gear.positions) {
      if (onPage == page) position_ = position;
    }
  }
}

bool UiObject::HitsSelf(Vec2 local) const {
  const Vec2 size = Size();
  // The far edges are excluded: a width of 100 takes x from 0 up to, but not including, 100.
  return local.x >= 0 && local.y >= 0 && local.x < size.x && local.y < size.y;
}

UiObject* UiObject::HitTest(Vec2 local) {
  if (!visible_ || !touchable_) return nullptr;
  return HitsSelf(local) ? this : nullptr;
}

void UiObject::Draw(DisplayList& out, const Affine2D& parentTransform, float parentAlpha,
                    bool parentGrayed) const {
  if (!visible_ || alpha_ <= 0) return;
  DrawSelf(out, parentTransform * LocalTransform(), parentAlpha * alpha_, parentGrayed || grayed_);
}

void UiObject::DrawSelf(DisplayList&, const Affine2D&, float, bool) const {}

void UiObject::Advance(float) {}

}  // namespace Platform

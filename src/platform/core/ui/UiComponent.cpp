/*
 * Holds an ordered list of owned children together with the controllers and transitions that act
 * on them. The order of the children is the drawing order, and hit testing walks it backwards so
 * that what is drawn last is hit first. Drawing, hit testing and ChildrenTransform all place
 * children through ChildrenOffset, which keeps what is seen and what is tapped in step.
 */
#include "platform/UiComponent.h"

#include <algorithm>

#include "platform/UiController.h"
#include "platform/UiRoot.h"
#include "platform/UiTransition.h"

namespace Platform {

UiComponent::UiComponent() = default;

UiComponent::~UiComponent() {
  // Transitions and controllers refer to children; they go first.
  transitions_.clear();
  controllers_.clear();
  children_.clear();
}

UiObject* UiComponent::GetChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->Name() == name) return child.get();
  }
  return nullptr;
}

// Resolves one name per round: "a.b" looks up "a" here, then "b" inside it. A missing name, or a
// step through an object that is not a component, gives null.
UiObject* UiComponent::GetChildByPath(std::string_view path) const {
  const UiComponent* current = this;
  UiObject* found = nullptr;
  while (current != nullptr) {
    const size_t dot = path.find('.');
    found = current->GetChild(path.substr(0, dot));
    if (found == nullptr || dot == std::string_view::npos) return found;
    path = path.substr(dot + 1);
    current = dynamic_cast<UiComponent*>(found);
  }
  return nullptr;
}

int UiComponent::GetChildIndex(const UiObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

UiObject* UiComponent::AddChild(std::unique_ptr<UiObject> child) {
  return AddChildAt(std::move(child), children_.size());
}

// Takes ownership and returns a borrowed pointer. An index past the end appends.
UiObject* UiComponent::AddChildAt(std::unique_ptr<UiObject> child, size_t index) {
  if (!child) return nullptr;
  UiObject* raw = child.get();
  // The old parent's unique_ptr owns the same object as the argument, so it is released, not
  // destroyed; otherwise the object would be deleted here. The index is clamped only afterwards,
  // because removal from this same component shortens the list.
  if (raw->parent_ != nullptr) raw->parent_->RemoveChild(raw).release();
  raw->parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
                   std::move(child));
  return raw;
}

// Hands ownership to the caller: dropping the result destroys the child. An object that is not a
// direct child gives null and changes nothing.
std::unique_ptr<UiObject> UiComponent::RemoveChild(UiObject* child) {
  const auto it =
      std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<UiObject> removed = std::move(*it);
  children_.erase(it);
  removed->parent_ = nullptr;
  return removed;
}

// The loop ends only because Dispose takes the child out of children_.
void UiComponent::RemoveChildren() {
  while (!children_.empty()) children_.back()->Dispose();
}

UiController* UiComponent::AddController(std::unique_ptr<UiController> controller) {
  controllers_.push_back(std::move(controller));
  return controllers_.back().get();
}

UiController* UiComponent::GetController(std::string_view name) const {
  for (const auto& controller : controllers_) {
    if (controller->Name() == name) return controller.get();
  }
  return nullptr;
}

UiTransition* UiComponent::AddTransition(std::unique_ptr<UiTransition> transition) {
  transitions_.push_back(std::move(transition));
  return transitions_.back().get();
}

UiTransition* UiComponent::GetTransition(std::string_view name) const {
  for (const auto& transition : transitions_) {
    if (transition->Name() == name) return transition.get();
  }
  return nullptr;
}

// Reaches the direct children only; the gears of deeper objects are not applied from here.
void UiComponent::ControllerChanged(const UiController& controller) {
  for (const auto& child : children_) child->ApplyGears(controller);
}

Vec2 UiComponent::ChildrenOffset() const {
  return GetAnchor() == Anchor::Screen ? Vec2{} - AnchorShift() : Vec2{};
}

Affine2D UiComponent::ChildrenTransform() const {
  return GlobalTransform() * Affine2D::Translate(ChildrenOffset().x, ChildrenOffset().y);
}

bool UiComponent::HitsSelf(Vec2 local) const {
  return opaque_ && UiObject::HitsSelf(local);
}

UiObject* UiComponent::HitTest(Vec2 local) {
  if (!Visible() || !Touchable()) return nullptr;
  // Calls the base test on purpose: clipping cuts off touches outside the rectangle even when the
  // component is not opaque and its own HitsSelf would be false.
  if (clip_ && !UiObject::HitsSelf(local)) return nullptr;
  const Vec2 inChildren = local - ChildrenOffset();
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    UiObject* child = it->get();
    if (UiObject* hit = child->HitTest(child->LocalTransform().Inverse().Apply(inChildren))) return hit;
  }
  // A component that is not opaque lets a touch that missed its children pass to whatever lies
  // beneath.
  return HitsSelf(local) ? this : nullptr;
}

void UiComponent::Advance(float dt) {
  // A hook may add transitions; those start advancing next frame.
  for (size_t i = 0, count = transitions_.size(); i < count; ++i) transitions_[i]->Advance(dt);
  // Advancing one child may dispose of others or change the list, so the walk uses weak references
  // taken beforehand and skips those that have gone.
  std::vector<WeakRef<UiObject>> children;
  for (const auto& child : children_) children.emplace_back(child.get());
  for (const auto& ref : children) {
    if (UiObject* child = ref.Get()) child->Advance(dt);
  }
}

bool UiComponent::Animating() const {
  return std::any_of(transitions_.begin(), transitions_.end(), [](const auto& t) { return t->Playing(); }) ||
         std::any_of(children_.begin(), children_.end(),
                     [](const auto& child) { return child->Animating(); });
}

void UiComponent::DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const {
  if (clip_) {
    DrawItem clip;
    clip.kind = DrawItem::Kind::PushClip;
    clip.transform = transform;
    clip.rect = {0, 0, Width(), Height()};
    out.items.push_back(std::move(clip));
  }
  const Affine2D inner = transform * Affine2D::Translate(ChildrenOffset().x, ChildrenOffset().y);
  for (const auto& child : children_) child->Draw(out, inner, alpha, grayed);
  // Each PushClip needs its PopClip after the children, or the clip would also apply to items
  // drawn later.
  if (clip_) {
    DrawItem pop;
    pop.kind = DrawItem::Kind::PopClip;
    out.items.push_back(std::move(pop));
  }
}

}  // namespace Platform

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/UiObject.h"

namespace Platform {

class UiController;
class UiTransition;

// A UI object with children (later ones drawn on top), controllers and transitions.
class UiComponent : public UiObject {
 public:
  UiComponent();
  ~UiComponent() override;

  size_t NumChildren() const { return children_.size(); }
  UiObject* GetChildAt(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  // The first direct child with that name, or null.
  UiObject* GetChild(std::string_view name) const;
  // A descendant by a path of names separated by '.', such as "infoNode.textLabel".
  UiObject* GetChildByPath(std::string_view path) const;
  int GetChildIndex(const UiObject* child) const;
  template <class T>
  T* GetChildAs(std::string_view name) const {
    return dynamic_cast<T*>(GetChild(name));
  }

  UiObject* AddChild(std::unique_ptr<UiObject> child);
  UiObject* AddChildAt(std::unique_ptr<UiObject> child, size_t index);
  template <class T>
  T* Add(std::unique_ptr<T> child) {
    return static_cast<T*>(AddChild(std::move(child)));
  }
  // Takes the child out; the caller owns it.
  std::unique_ptr<UiObject> RemoveChild(UiObject* child);
  // Disposes every child.
  void RemoveChildren();

  UiController* AddController(std::unique_ptr<UiController> controller);
  UiController* GetController(std::string_view name) const;
  const std::vector<std::unique_ptr<UiController>>& Controllers() const { return controllers_; }
  UiTransition* AddTransition(std::unique_ptr<UiTransition> transition);
  UiTransition* GetTransition(std::string_view name) const;

  // A component is opaque when it takes touches where it has no child; windows and buttons are.
  bool Opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  // Children outside the box are cut off.
  bool ClipsChildren() const { return clip_; }
  void SetClipsChildren(bool clip) { clip_ = clip; }
  // Draw batching is a hint for backends that cache a component's drawing; this one redraws every frame.
  void SetBatching(bool on) { batching_ = on; }
  bool Batching() const { return batching_; }

  UiObject* HitTest(Vec2 local) override;
  void Advance(float dt) override;
  bool Animating() const override;

  // Called by a controller of this component when its page changes.
  void ControllerChanged(const UiController& controller);
  // The offset of the children's space in the component's space: a list's scroll, or where the
  // design area lies in a component that covers the screen.
  virtual Vec2 ChildrenOffset() const;
  // The transform from the children's space to design pixels of the screen.
  Affine2D ChildrenTransform() const;
  // A design point of the screen in the children's space: where a child placed there shows.
  Vec2 GlobalToChildren(Vec2 global) const { return ChildrenTransform().Inverse().Apply(global); }

 protected:
  void DrawSelf(DisplayList& out, const Affine2D& transform, float alpha, bool grayed) const override;
  bool HitsSelf(Vec2 local) const override;

 private:
  std::vector<std::unique_ptr<UiObject>> children_;
  std::vector<std::unique_ptr<UiController>> controllers_;
  std::vector<std::unique_ptr<UiTransition>> transitions_;
  bool opaque_ = false;
  bool clip_ = false;
  bool batching_ = false;
};

}  // namespace Platform

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Trackable.h"

namespace Platform {

// An object of the scene: a transform (position, rotation about the axis out of the screen in degrees,
// scale) relative to its parent, children, a shown/hidden flag and attached behaviours. World space
// has y up. A node made outside a scene (a template's prototype) is inert: its behaviours never run.
class SceneNode : public Trackable {
 public:
  explicit SceneNode(std::string name = {});
  ~SceneNode() override;
  SceneNode(const SceneNode&) = delete;
  SceneNode& operator=(const SceneNode&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Vec3 LocalPosition() const { return position_; }
  void SetLocalPosition(Vec3 position) { position_ = position; }
  float LocalRotation() const { return rotation_; }
  void SetLocalRotation(float degrees) { rotation_ = degrees; }
  Vec3 LocalScale() const { return scale_; }
  void SetLocalScale(Vec3 scale) { scale_ = scale; }

  // The transform from this node's space to world space.
  Affine2D LocalToWorld() const;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 world);
  float WorldRotation() const;
  Vec2 WorldScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  SceneNode* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  SceneNode* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // A descendant by a path of child names separated by '/', such as "Hand/Arrow".
  SceneNode* FindChild(std::string_view path) const;
  // Moves the node under `parent` (nullptr: a root of the active scene). With `keepWorldTransform`
  // its world position, rotation and scale stay as they were.
  void SetParent(SceneNode* parent, bool keepWorldTransform = true);
  // Adds an inert node (a prototype's copy, for instance) as the last child; it comes alive with this node.
  SceneNode* AddChild(std::unique_ptr<SceneNode> child);

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddBehaviour(Args&&... args) {
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = behaviour.get();
    Attach(std::move(behaviour));
    return raw;
  }
  void Attach(std::unique_ptr<Behaviour> behaviour);
  template <class T>
  T* GetBehaviour() const {
    for (const auto& behaviour : behaviours_) {
      if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
    }
    return nullptr;
  }
  // The first behaviour of type T on this node or below it, depth first.
  template <class T>
  T* GetBehaviourInChildren() const {
    if (T* own = GetBehaviour<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetBehaviourInChildren<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
  const std::vector<std::unique_ptr<SceneNode>>& Children() const { return children_; }

  // Whether the node belongs to a running scene (its behaviours run).
  bool IsLive() const { return live_; }
  // True once Destroy was called on this node or on one it lies below.
  bool IsDestroyed() const;
  // Destroys the node with whatever lies below it at the end of the frame; a child moved elsewhere
  // before then survives.
  void Destroy();

  // For a root node shown inside a UI placeholder: the placeholder's transform to world space.
  void SetHostTransform(std::function<Affine2D()> host) { host_ = std::move(host); }
  bool HasHost() const { return static_cast<bool>(host_); }

  // An inert deep copy: transform, shown flag, children and the behaviours that can be cloned.
  std::unique_ptr<SceneNode> Clone() const;

 private:
  friend class SceneManager;

  std::unique_ptr<SceneNode> DetachFromOwner();
  void BringToLife();
  void MarkLiveOnly();
  void NotifyActivity(bool wasActive);
  void RunDestroyCallbacks();

  std::string name_;
  Vec3 position_;
  float rotation_ = 0;
  Vec3 scale_{1, 1, 1};
  SceneNode* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneNode>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  std::function<Affine2D()> host_;
  bool active_ = true;
  bool live_ = false;
  bool destroyed_ = false;
};

}  // namespace Platform

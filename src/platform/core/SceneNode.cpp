/*
 * Implements the tree of nodes: 2D transforms, ownership and the life cycle of behaviours. A
 * parent owns its children and SceneManager owns the roots; DetachFromOwner takes a node from
 * either. Going live or changing activity leads to NotifyActivity, which calls Awake the first
 * time, then OnEnable, or OnDisable on the way out. Destroy only marks and queues a node; the
 * manager later runs RunDestroyCallbacks and frees it. World transforms are computed up the parent
 * chain on each call, so nothing has to be invalidated when a node moves.
 */
#include "platform/SceneNode.h"

#include <algorithm>

#include "platform/SceneManager.h"

namespace Platform {

// Copies only the bases: the node pointer and the awake, started and enabled flags are not taken
// from the source, so a clone goes through its own life cycle.
Behaviour::Behaviour(const Behaviour& other) : Trackable(other), SequenceOwner(other) {}

Behaviour::~Behaviour() = default;

bool Behaviour::IsActive() const {
  return node_ != nullptr && node_->IsLive() && !node_->IsDestroyed() && node_->ActiveInHierarchy();
}

SceneNode::SceneNode(std::string name) : name_(std::move(name)) {}

SceneNode::~SceneNode() {
  // Children go first, as the behaviours of a parent may still look at them while they end.
  children_.clear();
  behaviours_.clear();
}

// The local transform applies first, then the parent's: a child at (2, 3) under an unrotated,
// unscaled parent at (10, 0) lands at (12, 3). A host transform stands in for the parent, but only
// on a node without one.
Affine2D SceneNode::LocalToWorld() const {
  const Affine2D local = Affine2D::Compose(position_.XY(), rotation_, {scale_.x, scale_.y});
  if (parent_ != nullptr) return parent_->LocalToWorld() * local;
  if (host_) return host_() * local;
  return local;
}

Vec3 SceneNode::WorldPosition() const {
  const Vec2 p = LocalToWorld().Apply({0, 0});
  return {p.x, p.y, position_.z};
}

// Only x and y go through the parent's inverse. Depth is stored as given, matching WorldPosition,
// which returns the node's own z without adding the parents'.
void SceneNode::SetWorldPosition(Vec3 world) {
  Affine2D parentToWorld;
  if (parent_ != nullptr) {
    parentToWorld = parent_->LocalToWorld();
  } else if (host_) {
    parentToWorld = host_();
  }
  const Vec2 local = parentToWorld.Inverse().Apply(world.XY());
  position_ = {local.x, local.y, world.z};
}

float SceneNode::WorldRotation() const {
  return LocalToWorld().RotationDegrees();
}

Vec2 SceneNode::WorldScale() const {
  return LocalToWorld().ScaleFactors();
}

Vec3 SceneNode::TransformPoint(Vec3 local) const {
  const Vec2 p = LocalToWorld().Apply(local.XY());
  return {p.x, p.y, local.z};
}

Vec3 SceneNode::InverseTransformPoint(Vec3 world) const {
  const Vec2 p = LocalToWorld().Inverse().Apply(world.XY());
  return {p.x, p.y, world.z};
}

// Walks one name per step: "a/b" looks for a child "a", then for "b" below it. The first child
// with a matching name wins, with no return to later namesakes. An empty path gives null rather
// than this node, and "a/" finds the same node as "a".
SceneNode* SceneNode::FindChild(std::string_view path) const {
  const SceneNode* current = this;
  while (!path.empty() && current != nullptr) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    const SceneNode* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == segment) {
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneNode*>(current == this ? nullptr : current);
}

// Hands ownership to the caller; ignoring the result deletes this node. The pointer is moved out
// before the erase, so erasing the slot does not destroy the node.
std::unique_ptr<SceneNode> SceneNode::DetachFromOwner() {
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<SceneNode> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
  }
  return SceneManager::Get().TakeRoot(this);
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorldTransform) {
  // A null parent passes even for a node that is already a root; it is then taken out and added
  // again at the end of the roots.
  if (parent == parent_ && parent != nullptr) return;
  // Activity and world transform depend on the old parent, so they are read before the node is
  // detached.
  const bool wasActive = ActiveInHierarchy();
  const Affine2D world = LocalToWorld();
  const float worldRotation = world.RotationDegrees();
  const Vec2 worldScale = world.ScaleFactors();

  std::unique_ptr<SceneNode> self = DetachFromOwner();
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    SceneManager::Get().AddRoot(std::move(self));
  }

  if (keepWorldTransform) {
    const Affine2D parentToWorld =
        parent != nullptr ? parent->LocalToWorld() : (host_ ? host_() : Affine2D{});
    // Expresses the old world origin in the new parent's space. Rotation is a difference, so 90
    // degrees in the world under a parent at 30 becomes 60. Scale is a quotient, so 2 under a
    // parent scaled by 4 becomes 0.5; a parent scale of 0 cannot be divided by, and the world
    // scale is used instead.
    const Vec2 local = parentToWorld.Inverse().Apply(world.Apply({0, 0}));
    const Vec2 parentScale = parentToWorld.ScaleFactors();
    position_ = {local.x, local.y, position_.z};
    rotation_ = worldRotation - parentToWorld.RotationDegrees();
    scale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y, scale_.z};
  }
  // A node joining the live tree for the first time wakes as a whole; one that was live already
  // only reports a change of activity.
  if (!live_ && (parent == nullptr || parent->live_)) {
    BringToLife();
  } else {
    NotifyActivity(wasActive);
  }
}

// Under a parent that is not live the child stays asleep, and wakes once the tree it belongs to is
// brought to life.
SceneNode* SceneNode::AddChild(std::unique_ptr<SceneNode> child) {
  SceneNode* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (live_) raw->BringToLife();
  return raw;
}

bool SceneNode::ActiveInHierarchy() const {
  for (const SceneNode* node = this; node != nullptr; node = node->parent_) {
    if (!node->active_) return false;
  }
  return true;
}

void SceneNode::SetActive(bool active) {
  if (active_ == active) return;
  const bool wasActive = ActiveInHierarchy();
  active_ = active;
  NotifyActivity(wasActive);
}

// `wasActive` is the effective state before the change. If an inactive ancestor hides the change,
// the two states are equal and nothing is called.
void SceneNode::NotifyActivity(bool wasActive) {
  if (!live_) return;
  const bool nowActive = ActiveInHierarchy();
  if (nowActive == wasActive) return;
  // A behaviour may change activity or add behaviours from inside these callbacks; walk copies.
  std::vector<Behaviour*> behaviours;
  for (const auto& b : behaviours_) behaviours.push_back(b.get());
  for (Behaviour* behaviour : behaviours) {
    if (nowActive) {
      if (!behaviour->awake_) {
        // The flags are set before the callbacks, so a nested activity change from inside one does
        // not call it again.
        behaviour->awake_ = true;
        behaviour->Awake();
      }
      // Awake may have switched the node off, or a nested change may have called OnEnable already,
      // so both are checked afresh.
      if (!behaviour->enabledCalled_ && ActiveInHierarchy()) {
        behaviour->enabledCalled_ = true;
        behaviour->OnEnable();
      }
    } else if (behaviour->enabledCalled_) {
      behaviour->enabledCalled_ = false;
      behaviour->OnDisable();
      // Stopped after OnDisable, so that sequences started there end too.
      behaviour->StopAllSequences();
    }
  }
  // Children switched off themselves were inactive before and still are, so they are left out. The
  // rest shared this node's old state, which is why `wasActive` holds for them. The references are
  // weak because one child's callbacks may delete another.
  std::vector<WeakRef<SceneNode>> children;
  for (const auto& child : children_) {
    if (child->active_) children.emplace_back(child.get());
  }
  for (const auto& child : children) {
    if (SceneNode* node = child.Get()) node->NotifyActivity(wasActive);
  }
}

void SceneNode::BringToLife() {
  live_ = true;
  // The whole subtree is marked before any callback runs, so an Awake already sees its descendants
  // as live.
  for (const auto& child : children_) child->MarkLiveOnly();
  // Wake the whole subtree as if it had just become active.
  if (ActiveInHierarchy()) NotifyActivity(false);
}

void SceneNode::MarkLiveOnly() {
  live_ = true;
  for (const auto& child : children_) child->MarkLiveOnly();
}

// Does for one behaviour what NotifyActivity does for all. On a node that is not live or not
// active, Awake and OnEnable wait for that to change.
void SceneNode::Attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour* raw = behaviour.get();
  raw->node_ = this;
  behaviours_.push_back(std::move(behaviour));
  if (live_ && ActiveInHierarchy()) {
    raw->awake_ = true;
    raw->Awake();
    if (!raw->enabledCalled_ && ActiveInHierarchy()) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
  }
}

// An ancestor's mark counts too, so destroying a node covers its subtree at once.
bool SceneNode::IsDestroyed() const {
  for (const SceneNode* node = this; node != nullptr; node = node->parent_) {
    if (node->destroyed_) return true;
  }
  return false;
}

void SceneNode::Destroy() {
  // Keeps a node from being queued twice.
  if (destroyed_) return;
  destroyed_ = true;
  SceneManager::Get().QueueDestroy(this);
}

// Children end before their parents. Each flag is cleared before its callback, so when a node and
// its parent are both queued the second walk repeats neither OnDisable nor OnDestroy. A behaviour
// that was never awake gets no OnDestroy.
void SceneNode::RunDestroyCallbacks() {
  for (const auto& child : children_) child->RunDestroyCallbacks();
  for (const auto& behaviour : behaviours_) {
    if (behaviour->enabledCalled_) {
      behaviour->enabledCalled_ = false;
      behaviour->OnDisable();
    }
    behaviour->StopAllSequences();
    if (behaviour->awake_) {
      behaviour->awake_ = false;
      behaviour->OnDestroy();
    }
  }
}

// Builds the copy without waking it; AddRoot or AddChild does that when Instantiate places it.
// Parent and host are not carried over, and a behaviour whose Clone returns null is left out.
std::unique_ptr<SceneNode> SceneNode::Clone() const {
  auto copy = std::make_unique<SceneNode>(name_);
  copy->position_ = position_;
  copy->rotation_ = rotation_;
  copy->scale_ = scale_;
  copy->active_ = active_;
  for (const auto& behaviour : behaviours_) {
    if (auto cloned = behaviour->Clone()) {
      cloned->node_ = copy.get();
      copy->behaviours_.push_back(std::move(cloned));
    }
  }
  for (const auto& child : children_) copy->AddChild(child->Clone());
  return copy;
}

}  // namespace Platform

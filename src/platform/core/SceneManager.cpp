/*
 * Owns the root nodes of the running scene and moves them through each frame. Load and
 * QueueDestroy only record a request, which EndFrame carries out later, so behaviours can ask for
 * either while the tree is being walked. UpdateBehaviours starts and updates what is active;
 * EndFrame empties the destroy queue, then swaps scenes if a load is pending. The most recently
 * constructed manager is the one Get returns, and nodes reach it that way, so it must exist before
 * they use it.
 */
#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/Log.h"

namespace Platform {

namespace {
SceneManager* currentManager = nullptr;

// Lists parents before children. An inactive or destroyed node cuts off its whole subtree. Weak
// references let callers run callbacks that delete behaviours further down the list.
void CollectBehaviours(const SceneNode& node, std::vector<WeakRef<Behaviour>>& out) {
  if (node.IsDestroyed() || !node.ActiveSelf()) return;
  for (const auto& behaviour : node.Behaviours()) out.emplace_back(behaviour.get());
  for (const auto& child : node.Children()) CollectBehaviours(*child, out);
}
}  // namespace

SceneManager::SceneManager() {
  currentManager = this;
}

SceneManager::~SceneManager() {
  // Must run while currentManager still points here, as Destroy and DetachFromOwner go through
  // Get.
  Clear();
  if (currentManager == this) currentManager = nullptr;
}

SceneManager& SceneManager::Get() {
  return *currentManager;
}

void SceneManager::Register(std::string name, std::function<void()> build) {
  builders_[std::move(name)] = std::move(build);
}

void SceneManager::Load(std::string name) {
  if (!builders_.contains(name)) {
    Log::Write("Scene not found: " + name);
    return;
  }
  // A second Load before EndFrame replaces the first.
  pendingLoad_ = std::move(name);
}

SceneNode* SceneManager::CreateNode(std::string name) {
  return AddRoot(std::make_unique<SceneNode>(std::move(name)));
}

SceneNode* SceneManager::Instantiate(const SceneNode& prototype, SceneNode* parent) {
  auto copy = prototype.Clone();
  if (parent != nullptr) return parent->AddChild(std::move(copy));
  return AddRoot(std::move(copy));
}

// Climbs to the root because EndFrame compares only roots with kept_. Null is ignored and a root
// is listed once.
void SceneManager::KeepAcrossLoads(SceneNode* node) {
  while (node != nullptr && node->Parent() != nullptr) node = node->Parent();
  if (node != nullptr && std::find(kept_.begin(), kept_.end(), node) == kept_.end()) kept_.push_back(node);
}

SceneNode* SceneManager::AddRoot(std::unique_ptr<SceneNode> node) {
  SceneNode* raw = node.get();
  raw->parent_ = nullptr;
  roots_.push_back(std::move(node));
  // A node that moves here from a parent may be live already and is not woken twice.
  if (!raw->live_) raw->BringToLife();
  return raw;
}

std::unique_ptr<SceneNode> SceneManager::TakeRoot(SceneNode* node) {
  const auto it =
      std::find_if(roots_.begin(), roots_.end(), [node](const auto& r) { return r.get() == node; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<SceneNode> taken = std::move(*it);
  roots_.erase(it);
  // A node that stops being a root also loses its kept status, so kept_ holds no pointer to a node
  // that has left.
  std::erase(kept_, node);
  return taken;
}

void SceneManager::QueueDestroy(SceneNode* node) {
  destroyQueue_.emplace_back(node);
}

// Two passes let every pending Start run before the first Update. Behaviours added by these
// callbacks are not in the list and wait for the next call.
void SceneManager::UpdateBehaviours() {
  std::vector<WeakRef<Behaviour>> behaviours;
  for (const auto& root : roots_) CollectBehaviours(*root, behaviours);
  for (const auto& ref : behaviours) {
    Behaviour* behaviour = ref.Get();
    if (behaviour != nullptr && !behaviour->started_ && behaviour->awake_ && behaviour->IsActive()) {
      behaviour->started_ = true;
      behaviour->Start();
    }
  }
  for (const auto& ref : behaviours) {
    Behaviour* behaviour = ref.Get();
    if (behaviour != nullptr && behaviour->started_ && behaviour->IsActive()) behaviour->Update();
  }
}

bool SceneManager::Animating() const {
  std::vector<WeakRef<Behaviour>> behaviours;
  for (const auto& root : roots_) CollectBehaviours(*root, behaviours);
  return std::any_of(behaviours.begin(), behaviours.end(), [](const WeakRef<Behaviour>& ref) {
    const Behaviour* behaviour = ref.Get();
    return behaviour != nullptr && behaviour->IsActive() &&
           ((behaviour->awake_ && !behaviour->started_) || behaviour->Animating());
  });
}

// Callbacks may queue more nodes, so each batch is moved out before it is walked and the loop
// repeats until nothing is left. Dropping the pointer that DetachFromOwner returns is what deletes
// the node.
void SceneManager::DeleteDestroyed() {
  while (!destroyQueue_.empty()) {
    const auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const auto& ref : queue) {
      SceneNode* node = ref.Get();
      if (node == nullptr) continue;
      node->RunDestroyCallbacks();
      // The callbacks may have deleted it already (through a parent).
      if (ref.Get() != nullptr) node->DetachFromOwner();
    }
  }
}

void SceneManager::EndFrame() {
  DeleteDestroyed();
  if (pendingLoad_.empty()) return;
  // Taken out first, so that a Load made by destroy callbacks or by the builder stays pending for
  // the next EndFrame.
  const std::string name = std::exchange(pendingLoad_, {});
  for (const auto& root : roots_) {
    if (std::find(kept_.begin(), kept_.end(), root.get()) == kept_.end()) root->Destroy();
  }
  DeleteDestroyed();
  activeName_ = name;
  builders_.at(name)();
}

void SceneManager::Clear() {
  pendingLoad_.clear();
  kept_.clear();
  for (const auto& root : roots_) root->Destroy();
  DeleteDestroyed();
  roots_.clear();
}

}  // namespace Platform

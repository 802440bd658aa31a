#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneNode.h"

namespace Platform {

// The running scene graph: scenes loaded by name, root nodes, objects kept across scene loads,
// and the per-frame start and update of behaviours.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  static SceneManager& Get();

  // A scene is built by code that creates its root nodes.
  void Register(std::string name, std::function<void()> build);
  // Replaces the active scene at the end of this frame; nodes kept across loads survive.
  void Load(std::string name);
  const std::string& ActiveName() const { return activeName_; }

  // A new empty root node in the active scene.
  SceneNode* CreateNode(std::string name);
  // A live copy of `prototype` under `parent` (a root when null); its behaviours wake at once.
  SceneNode* Instantiate(const SceneNode& prototype, SceneNode* parent = nullptr);
  // Keeps a root node (and everything below it) across scene loads.
  void KeepAcrossLoads(SceneNode* node);

  template <class T>
  T* FindBehaviour() const {
    for (const auto& root : roots_) {
      if (root->IsDestroyed()) continue;
      if (T* found = FindIn<T>(*root)) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<SceneNode>>& Roots() const { return roots_; }

  // Calls Start on behaviours that have not started and Update on all active ones.
  void UpdateBehaviours();
  // True when the next frame has work for behaviours: one to start, or one that animates.
  bool Animating() const;
  // Deletes destroyed nodes and performs a requested scene load.
  void EndFrame();
  // Destroys everything, kept nodes too.
  void Clear();

 private:
  friend class SceneNode;

  template <class T>
  static T* FindIn(const SceneNode& node) {
    if (node.IsDestroyed()) return nullptr;
    if (T* own = node.GetBehaviour<T>()) return own;
    for (const auto& child : node.Children()) {
      if (T* found = FindIn<T>(*child)) return found;
    }
    return nullptr;
  }

  SceneNode* AddRoot(std::unique_ptr<SceneNode> node);
  std::unique_ptr<SceneNode> TakeRoot(SceneNode* node);
  void QueueDestroy(SceneNode* node);
  void DeleteDestroyed();

  std::map<std::string, std::function<void()>> builders_;
  std::vector<std::unique_ptr<SceneNode>> roots_;
  std::vector<const SceneNode*> kept_;
  std::vector<WeakRef<SceneNode>> destroyQueue_;
  std::string activeName_;
  std::string pendingLoad_;
};

}  // namespace Platform

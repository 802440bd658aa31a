#pragma once

#include "platform/SceneNode.h"
#include "platform/UiGraph.h"

namespace Kestrune::Zentavo {

// A particle effect shown inside a UI graph. Showing it plays the effect from its beginning.
class ParticleWrapper {
 public:
  ParticleWrapper(Platform::UiGraph* graph, Platform::SceneNode* effect) : graph_(graph), effect_(effect) {}

  void Show();
  void Hide();
  bool Visible() const;
  Platform::SceneNode* Effect() const { return effect_.Get(); }

 private:
  Platform::WeakRef<Platform::UiGraph> graph_;
  Platform::WeakRef<Platform::SceneNode> effect_;
};

}  // namespace Kestrune::Zentavo

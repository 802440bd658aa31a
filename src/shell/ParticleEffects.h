#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/UiGraph.h"
#include "shell/ParticleWrapper.h"

namespace Kestrune::Zentavo {

// Particle effects shown in UI graphs. An effect of a window that is later destroyed is made with
// `isDestroy` true; the others are kept, and HideAll hides them.
class ParticleEffects {
 public:
  std::shared_ptr<ParticleWrapper> Generate(std::string_view name, Platform::UiGraph* gGraph, bool isDestroy);
  // Starts the effect afresh.
  static void Play(const std::shared_ptr<ParticleWrapper>& wrapper);
  void HideAll();
  // Forgets the kept effects: the page that showed them is rebuilt.
  void Clear() { kept.clear(); }
  const std::vector<std::shared_ptr<ParticleWrapper>>& Kept() const { return kept; }

 private:
  std::vector<std::shared_ptr<ParticleWrapper>> kept;
};

}  // namespace Kestrune::Zentavo

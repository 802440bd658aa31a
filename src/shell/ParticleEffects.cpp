/*
 * Puts copies of loaded particle templates into UI graphs and hands them out as shared wrappers
 * that start hidden. Those made with `isDestroy` false also go on a list through which one call
 * hides them. The MainUI methods at the end only forward here.
 */
#include "shell/ParticleEffects.h"

#include "platform/SceneManager.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

std::shared_ptr<ParticleWrapper> ParticleEffects::Generate(std::string_view name, UiGraph* gGraph,
                                                           bool isDestroy) {
  const SceneNode* prototype = ResourceManager::GetParticle(name);
  if (prototype == nullptr || gGraph == nullptr) return nullptr;
  SceneNode* effect = SceneManager::Get().Instantiate(*prototype);
  effect->SetLocalPosition({0, 0, 0});
  // The effect lives as long as the UI it is shown in, across scene loads.
  SceneManager::Get().KeepAcrossLoads(effect);
  gGraph->SetHostedNode(effect);
  auto wrapper = std::make_shared<ParticleWrapper>(gGraph, effect);
  wrapper->Hide();
  // The list shares ownership, so a kept wrapper stays alive until Clear; one made with
  // `isDestroy` true is the caller's alone, and HideAll does not reach it.
  if (!isDestroy) kept.push_back(wrapper);
  return wrapper;
}

void ParticleEffects::Play(const std::shared_ptr<ParticleWrapper>& wrapper) {
  if (!wrapper) return;
  // Hiding first turns an effect still on screen into a fresh showing, which plays from the
  // beginning.
  wrapper->Hide();
  wrapper->Show();
}

void ParticleEffects::HideAll() {
  for (const auto& wrapper : kept) wrapper->Hide();
}

}  // namespace Kestrune::Zentavo

namespace Kestrune::Zentavo {

std::shared_ptr<ParticleWrapper> MainUI::GenerateParticle(std::string_view name, UiGraph* gGraph,
                                                          bool isDestroy) {
  return particles->Generate(name, gGraph, isDestroy);
}
void MainUI::PlayParticle(const std::shared_ptr<ParticleWrapper>& wrapper) {
  ParticleEffects::Play(wrapper);
}
void MainUI::HideAllParticles() {
  particles->HideAll();
}

}  // namespace Kestrune::Zentavo

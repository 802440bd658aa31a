/*
 * Creates particle effects hosted in UI graphs and shows or hides them through wrappers.
 * GenerateParticle instantiates a prototype and returns its wrapper still hidden; PlayParticle
 * shows it later, and HideAllParticles hides those kept in wrapperList.
 */
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

std::shared_ptr<ParticleWrapper> MainUI::GenerateParticle(std::string_view name, UiGraph* gGraph,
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
  // A wrapper made with isDestroy set stays out of the list, so HideAllParticles does not reach
  // it.
  if (!isDestroy) wrapperList.push_back(wrapper);
  return wrapper;
}

void MainUI::PlayParticle(const std::shared_ptr<ParticleWrapper>& wrapper) {
  if (!wrapper) return;
  wrapper->Hide();
  wrapper->Show();
}

void MainUI::HideAllParticles() {
  for (const auto& wrapper : wrapperList) wrapper->Hide();
}

}  // namespace Kestrune::Zentavo

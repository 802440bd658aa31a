/*
 * Switches the effect's node on and off through a weak reference; once the node is gone, both
 * calls do nothing and Visible() is false.
 */
#include "shell/ParticleWrapper.h"

namespace Kestrune::Zentavo {

void ParticleWrapper::Show() {
  if (Platform::SceneNode* effect = effect_.Get()) effect->SetActive(true);
}

void ParticleWrapper::Hide() {
  if (Platform::SceneNode* effect = effect_.Get()) effect->SetActive(false);
}

bool ParticleWrapper::Visible() const {
  const Platform::SceneNode* effect = effect_.Get();
  return effect != nullptr && effect->ActiveSelf();
}

}  // namespace Kestrune::Zentavo

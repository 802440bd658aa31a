/*
 * On start, registers its node to survive later scene loads.
 */
#include "shell/EventScript.h"

#include "platform/SceneManager.h"

namespace Kestrune::Zentavo {

void EventScript::Start() {
  Platform::SceneManager::Get().KeepAcrossLoads(&Node());
}

}  // namespace Kestrune::Zentavo

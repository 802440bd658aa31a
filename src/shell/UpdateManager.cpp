/*
 * Requests the update only when the helper's Android set-up succeeds.
 */
#include "shell/UpdateManager.h"

namespace Kestrune::Zentavo {

void UpdateManager::Start() {
  aj = Platform::NativeHelper::Create();
  if (aj->InitAndroid()) aj->ForceUpdateApp();
}

}  // namespace Kestrune::Zentavo

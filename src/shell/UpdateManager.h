#pragma once

#include <memory>

#include "platform/NativeHelper.h"
#include "shell/SceneSingleton.h"

namespace Kestrune::Zentavo {

// Asks the app package's native side, once a run, whether the app must be updated before play.
class UpdateManager : public SceneSingleton<UpdateManager> {
 public:
  // The native helper object.
  std::unique_ptr<Platform::NativeHelper> aj;

 protected:
  void Start() override;
};

}  // namespace Kestrune::Zentavo

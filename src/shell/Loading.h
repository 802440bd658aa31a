#pragma once

#include "platform/Behaviour.h"
#include "platform/Sequence.h"

namespace Kestrune::Zentavo {

// The loading scene's component: loads the static tables one a frame, starts the SDKs and, a second
// later, the main scene.
class Loading : public Platform::Behaviour {
 protected:
  void Start() override;

 private:
  Platform::Sequence LoadAll();
};

}  // namespace Kestrune::Zentavo

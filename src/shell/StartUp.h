#pragma once

#include "platform/Behaviour.h"

namespace Kestrune::Zentavo {

// The first scene's component: the settings of the whole run, then the loading scene.
class StartUp : public Platform::Behaviour {
 public:
  // Whether the engine's log is written.
  bool isLogEnabled = true;

 protected:
  void Start() override;
};

}  // namespace Kestrune::Zentavo

#pragma once

#include "platform/Behaviour.h"

namespace Kestrune::Zentavo {

// Keeps its node, and what is placed under it, for the whole run.
class EventScript : public Platform::Behaviour {
 protected:
  void Start() override;
};

}  // namespace Kestrune::Zentavo

#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace Platform {

// A particle effect on a scene node, described by a template in the "Particles" folder. It plays
// while its node is shown and starts again from its beginning each time the node is shown.
class ParticleEffect : public CloneableBehaviour<ParticleEffect> {
 public:
  void Play();
  void Stop();
  bool IsPlaying() const;
};

}  // namespace Platform

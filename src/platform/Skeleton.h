#pragma once

#include <functional>
#include <string>

#include "platform/Behaviour.h"

namespace Platform {

// A skeletal animation on a scene node: named animations with start and complete events.
class SkeletonAnimation : public CloneableBehaviour<SkeletonAnimation> {
 public:
  std::function<void(const std::string& animation)> onStart;
  std::function<void(const std::string& animation)> onComplete;

  void SetAnimation(const std::string& name, bool loop);
};

}  // namespace Platform

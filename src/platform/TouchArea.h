#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace Platform {

// A box on a node that receives pointer events for the node's behaviours. With no size of its own
// it takes the bounds of the node's picture when it wakes.
class TouchArea : public CloneableBehaviour<TouchArea> {
 public:
  Vec2 size;
  // The box's centre in node units.
  Vec2 center;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool ContainsWorldPoint(Vec2 world) const;

 protected:
  void Awake() override;

 private:
  bool enabled_ = true;
};

}  // namespace Platform

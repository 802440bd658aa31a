#pragma once

#include "platform/Math.h"
#include "platform/TouchArea.h"
#include "platform/Trackable.h"

namespace Platform {

class SceneNode;

// Routes the pointer to scene touch areas: a press goes to the topmost enabled area under it, and
// that area's node then gets the drag steps and the release, wherever the pointer goes.
class SceneTouch {
 public:
  // The topmost enabled touch area under a world point, among the shown nodes below `within`
  // (or, when null, below every root that is not shown inside a UI placeholder).
  static TouchArea* HitTest(Vec2 world, const SceneNode* within);

  // Returns whether an area took the press.
  bool Press(Vec2 world, const SceneNode* within);
  void Hold(Vec2 world);
  void Release(Vec2 world);
  bool IsCapturing() const { return static_cast<bool>(captured_); }

 private:
  template <class Call>
  void Send(Call call);

  WeakRef<TouchArea> captured_;
};

}  // namespace Platform

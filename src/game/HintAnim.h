#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SceneNode.h"
#include "platform/Sequence.h"

// The hint's hand: it strokes from its rest position along the way to go, once a second, while shown.
class HintAnim : public Platform::CloneableBehaviour<HintAnim> {
 public:
  // Sets the end of the stroke (rest position plus `handV`) and puts the hand at rest. A `mirrored`
  // hand rests on the other side of the node, turned round, and strokes the same way.
  void SetDir(Platform::Vec2 handV, bool mirrored);
  // How far right of the node the unmirrored hand reaches during a stroke along `handV`.
  float ReachRight(Platform::Vec2 handV) const;
  // Starts the stroke again from the beginning.
  void StartHAnim();

  Platform::Vec3 StartV() const { return startV; }
  Platform::Vec3 TarHandV() const { return tarHandV; }

 protected:
  void Awake() override;

 private:
  Platform::Sequence HAnim();

  Platform::SceneNode* handTF = nullptr;
  Platform::SequenceHandle hAnimCor;
  // The rest position of the template, on the right of the node.
  Platform::Vec3 homeV;
  Platform::Vec3 startV;
  Platform::Vec3 tarHandV;
};

#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SceneNode.h"
#include "platform/Sequence.h"

// The hint's hand: it strokes from its rest position along the way to go, once a second, while shown.
class HintAnim : public Platform::CloneableBehaviour<HintAnim> {
 public:
  // Sets the end of the stroke (rest position plus `handV`) and the rotation of the hand's arrow, and
  // puts the hand at rest.
  void SetDir(Platform::Vec2 handV, float ArrowV);
  // Starts the stroke again from the beginning.
  void StartHAnim();

  Platform::Vec3 StartV() const { return startV; }
  Platform::Vec3 TarHandV() const { return tarHandV; }

 protected:
  void Awake() override;

 private:
  Platform::Sequence HAnim();

  Platform::SceneNode* handTF = nullptr;
  Platform::SceneNode* arrowTF = nullptr;
  Platform::SequenceHandle hAnimCor;
  Platform::Vec3 startV;
  Platform::Vec3 tarHandV;
};

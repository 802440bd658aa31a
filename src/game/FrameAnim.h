#pragma once

#include "platform/Behaviour.h"
#include "platform/Picture.h"
#include "platform/Sequence.h"

// The blink of a hint's target frame: its picture fades in and out over two seconds, in step with the
// game's clock, whenever the frame is shown.
class FrameAnim : public Platform::CloneableBehaviour<FrameAnim> {
 protected:
  void OnEnable() override;

 private:
  Platform::Sequence FAnim();

  Platform::Picture* sr = nullptr;
  Platform::SequenceHandle FAnimCor;
};

/*
 * Drives a picture's alpha from the running clock, restarting one endless sequence at each enable
 * so that two never overlap.
 */
#include "game/FrameAnim.h"

#include "platform/SceneNode.h"
#include "platform/Time.h"

using namespace Platform;

void FrameAnim::OnEnable() {
  if (sr == nullptr) sr = Node().GetBehaviourInChildren<Picture>();
  FAnimCor.Stop();
  FAnimCor = StartSequence(FAnim());
}

Sequence FrameAnim::FAnim() {
  while (sr != nullptr) {
    sr->color = Color{1, 1, 1, PingPong(static_cast<float>(Time::RunningTime()), 1)};
    co_await NextFrame{};
  }
}

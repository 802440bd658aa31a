/*
 * Loops the hint's hand along one stroke. Awake keeps the rest position, SetDir derives both ends
 * of the stroke from it, and HAnim walks between them frame by frame until StartHAnim replaces it.
 */
#include "game/HintAnim.h"

#include <algorithm>

#include "platform/Picture.h"
#include "platform/Time.h"

using namespace Platform;

void HintAnim::Awake() {
  handTF = Node().FindChild("Hand");
  if (handTF != nullptr) homeV = handTF->LocalPosition();
  startV = homeV;
  tarHandV = startV;
}

void HintAnim::SetDir(Vec2 handV, bool mirrored) {
  startV = mirrored ? Vec3{-homeV.x, homeV.y, homeV.z} : homeV;
  tarHandV = startV + Vec3(handV);
  if (handTF == nullptr) return;
  handTF->SetLocalScale({mirrored ? -1.0f : 1.0f, 1, 1});
  handTF->SetLocalPosition(startV);
}

// Measured from homeV, so an earlier mirroring doesn't change the answer; a leftward or vertical
// stroke adds nothing.
float HintAnim::ReachRight(Vec2 handV) const {
  const Picture* picture = handTF != nullptr ? handTF->GetBehaviour<Picture>() : nullptr;
  const float width = picture != nullptr ? picture->size.x * (1 - picture->pivot.x) : 0;
  return homeV.x + std::max(0.0f, handV.x) + width;
}

void HintAnim::StartHAnim() {
  hAnimCor.Stop();
  hAnimCor = StartSequence(HAnim());
}

Sequence HintAnim::HAnim() {
  // Taken once per start, whereas the loop reads tarHandV and startV afresh in each frame.
  if (handTF == nullptr) co_return;
  // One stroke takes one second.
  const float speed = (tarHandV - startV).Length();
  while (true) {
    co_await NextFrame{};
    handTF->SetLocalPosition(MoveTowards(handTF->LocalPosition(), tarHandV, speed * Time::DeltaTime()));
    if (handTF->LocalPosition() == tarHandV) handTF->SetLocalPosition(startV);
  }
}

#include "game/HintAnim.h"

#include "platform/Time.h"

using namespace Platform;

void HintAnim::Awake() {
  handTF = Node().FindChild("Hand");
  arrowTF = Node().FindChild("Hand/Arrow");
  if (handTF != nullptr) startV = handTF->LocalPosition();
  tarHandV = startV;
}

void HintAnim::SetDir(Vec2 handV, float ArrowV) {
  tarHandV = startV + Vec3(handV);
  if (arrowTF != nullptr) arrowTF->SetLocalRotation(ArrowV);
  if (handTF != nullptr) handTF->SetLocalPosition(startV);
}

void HintAnim::StartHAnim() {
  hAnimCor.Stop();
  hAnimCor = StartSequence(HAnim());
}

Sequence HintAnim::HAnim() {
  if (handTF == nullptr) co_return;
  // One stroke takes one second.
  const float speed = (tarHandV - startV).Length();
  while (true) {
    co_await NextFrame{};
    handTF->SetLocalPosition(MoveTowards(handTF->LocalPosition(), tarHandV, speed * Time::DeltaTime()));
    if (handTF->LocalPosition() == tarHandV) handTF->SetLocalPosition(startV);
  }
}

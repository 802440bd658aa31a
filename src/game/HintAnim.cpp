#include "game/HintAnim.h"

#include <algorithm>
#include <cmath>

#include "platform/Application.h"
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
  if (handTF == nullptr) co_return;
  // One stroke a second, in steps from rest to its end: a hand gliding this slowly looks as smooth at
  // the backend's rate for it as at the screen's, and the frames between the steps have nothing to draw.
  const int steps = std::max(2, Application::GlideStepRate());
  // A frame this close before a step's time shows that step: frame times do not add up exactly.
  constexpr double kEarly = 0.001;
  const double start = Time::RunningTime();
  while (true) {
    // The step follows the time, so that a late frame does not slow the stroke down.
    const double along = std::fmod(Time::RunningTime() - start, 1.0);
    const int step = std::min(steps - 1, static_cast<int>((along + kEarly) * steps));
    handTF->SetLocalPosition(startV + (tarHandV - startV) * (static_cast<float>(step) / (steps - 1)));
    co_await WaitSeconds{(step + 1.0) / steps - along - kEarly};
  }
}

/*
 * Spins a prize wheel whose result is drawn before it moves. StartPlay fixes the prize and a stop
 * angle, then three sequences follow one another: full speed for a set time, slowing down, and
 * creeping to the angle. The last one reports the prize through onStop.
 */
#include "economy/LuckyRoll.h"

#include <cmath>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr float kStartSpeed = 600;
constexpr float kCreepSpeed = 300;
constexpr float kSlowing = 1.4f;
constexpr float kStopTolerance = 3;
constexpr int kStopSpread = 40;

}  // namespace

void LuckyRoll::StartPlay() {
  // An earlier spin is stopped first, or it would go on turning the wheel and report a prize as
  // well.
  StopAllSequences();
  priceLevel = GetPriceLevel();
  rollAngle = GetAngleBylevel();
  rotateSpeed = kStartSpeed;
  StartSequence(StartRotate());
}

int LuckyRoll::PriceLevelOf(int r) const {
  float sum = 0;
  for (size_t i = 0; i < probabilitys.size(); ++i) {
    sum += probabilitys[i];
    // With chances 50, 30 and 20 the running sums are 50, 80 and 100, so a draw of 50 gives level
    // 1 and 51 gives level 2. A draw above the total falls to the last level.
    if (sum >= static_cast<float>(r)) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(probabilitys.size());
}

int LuckyRoll::GetPriceLevel() const {
  return PriceLevelOf(Random::Range(1, 101));
}

int LuckyRoll::AngleBase(int level) {
  // Levels lie 60 degrees apart in descending order: level 1 starts at 310 and level 6 at 10. The
  // random spread of 40 is added to this.
  return 370 - 60 * level;
}

float LuckyRoll::GetAngleBylevel() const {
  const int base = AngleBase(priceLevel);
  return static_cast<float>(Random::Range(base, base + kStopSpread));
}

bool LuckyRoll::Turn() {
  UiObject* wheel = rollOB.Get();
  if (wheel == nullptr) return false;
  wheel->SetRotation(wheel->Rotation() + Time::DeltaTime() * rotateSpeed);
  return true;
}

Sequence LuckyRoll::StartRotate() {
  for (float elapsed = 0; elapsed < rotateTime; elapsed += Time::DeltaTime()) {
    co_await NextFrame{};
    if (!Turn()) break;
  }
  co_await EndRotate();
}

Sequence LuckyRoll::EndRotate() {
  while (rotateSpeed > kCreepSpeed) {
    co_await NextFrame{};
    // The speed decays by a share of itself, so from 600 it takes about half a second to reach
    // 300, where the creep begins.
    rotateSpeed = Lerp(rotateSpeed, 0, Time::DeltaTime() * kSlowing);
    if (!Turn()) break;
  }
  co_await RealEnd();
}

Sequence LuckyRoll::RealEnd() {
  for (;;) {
    const UiObject* wheel = rollOB.Get();
    // Without a wheel to show it, the spin ends on the drawn prize.
    if (wheel == nullptr) break;
    // The rotation keeps growing over many turns, so it is reduced to one turn before it is
    // compared with the stop angle.
    if (std::fabs(std::fmod(wheel->Rotation(), 360.0f) - rollAngle) <= kStopTolerance) break;
    co_await NextFrame{};
    Turn();
  }
  if (onStop) onStop(priceLevel);
}

}  // namespace Kestrune::Zentavo

#pragma once

#include <array>
#include <functional>

#include "platform/Sequence.h"
#include "platform/Trackable.h"
#include "platform/UiObject.h"

namespace Kestrune::Zentavo {

// The roulette wheel's motion: the prize is drawn first, then the wheel turns at full speed, slows
// and creeps on until it points at the drawn prize, and tells its window which prize it stopped on.
// Prize level k (1..6) lies at wheel angles 360 - 60k .. 420 - 60k. A wheel that is missing or goes
// during the motion ends it at once on the drawn prize.
class LuckyRoll : public Platform::SequenceOwner {
 public:
  explicit LuckyRoll(Platform::UiObject* wheel, std::function<void(int)> onStop = {})
      : rollOB(wheel), onStop(std::move(onStop)) {}

  // Draws the prize and starts the motion from where the wheel stands.
  void StartPlay();
  // A prize level drawn by the weights.
  int GetPriceLevel() const;
  // A stop angle inside the middle 40 degrees of the drawn level's sector.
  float GetAngleBylevel() const;
  // The level a draw `r` (1..100) gives under the weights.
  int PriceLevelOf(int r) const;
  // The first stop angle of a prize level's sector.
  static int AngleBase(int level);

  // Degrees per second now, and seconds of full speed.
  float rotateSpeed = 600;
  float rotateTime = 3.0f;
  // Weights of prize levels 1 to 6; they sum to 100.
  std::array<float, 6> probabilitys{5, 15, 20, 20, 20, 20};
  int priceLevel = 1;
  float rollAngle = 0;
  Platform::WeakRef<Platform::UiObject> rollOB;
  // Called with the prize level once the wheel has stopped.
  std::function<void(int)> onStop;

 private:
  Platform::Sequence StartRotate();
  Platform::Sequence EndRotate();
  Platform::Sequence RealEnd();
  // Turns the wheel by one frame at the current speed; false when the wheel is gone.
  bool Turn();
};

}  // namespace Kestrune::Zentavo

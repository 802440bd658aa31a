/*
 * Works out the weekday task's target, reward, progress and claim from its arguments alone,
 * keeping no state.
 */
#include "economy/TaskRules.h"

namespace Kestrune::Zentavo::TaskRules {

bool IsTaskDay(int dayOfWeek) {
  return dayOfWeek >= 1 && dayOfWeek <= 5;
}

bool HasTask(int dayOfWeek) {
  return dayOfWeek != 6 && dayOfWeek != 7;
}

int Target(int dayOfWeek, const Table& table) {
  return IsTaskDay(dayOfWeek) ? table[static_cast<size_t>(dayOfWeek - 1)].X : 0;
}

int Reward(int dayOfWeek, const Table& table) {
  return IsTaskDay(dayOfWeek) ? table[static_cast<size_t>(dayOfWeek - 1)].Y : 0;
}

Progress Add(int value, int num, int target) {
  Progress progress{value + num, num};
  // With value 8, num 5 and target 10 the sum 13 is 3 too many: 2 are shown and the value stops at
  // 10.
  if (progress.value >= target) {
    progress.shown -= progress.value - target;
    progress.value = target;
  }
  return progress;
}

bool IsClaimable(bool claimed, int value, int target) {
  return !claimed && value >= target;
}

}  // namespace Kestrune::Zentavo::TaskRules

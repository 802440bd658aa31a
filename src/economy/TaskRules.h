#pragma once

#include <array>

#include "board/DoubleIndex.h"

namespace Kestrune::Zentavo::TaskRules {

// Per weekday Monday to Friday: the target (X) and the coin reward (Y) of the day's task.
using Table = std::array<DoubleIndex, 5>;

// Days of the week count 1 Monday to 7 Sunday. Tuesday's task counts the stars won, Thursday's the
// solves spent.
inline constexpr int kStarDay = 2;
inline constexpr int kSolveDay = 4;

// Monday to Friday have a task.
bool IsTaskDay(int dayOfWeek);
// The day is not a weekend day (a day outside the week counts as one with a task).
bool HasTask(int dayOfWeek);
// Today's target and reward; 0 on a day without a task.
int Target(int dayOfWeek, const Table& table);
int Reward(int dayOfWeek, const Table& table);

// Progress `value` after `num` more, never past `target`, and how much of `num` the task button shows.
struct Progress {
  int value = 0;
  int shown = 0;
};
Progress Add(int value, int num, int target);

// The reward waits to be claimed.
bool IsClaimable(bool claimed, int value, int target);

}  // namespace Kestrune::Zentavo::TaskRules

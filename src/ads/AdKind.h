#pragma once

namespace Kestrune::Zentavo {

// What a rewarded ad pays for. The numbers are the kinds' values wherever a kind is kept or sent,
// and the order of their analytics events.
enum class AdKind : int {
  DailyDoubled = 0,
  RouletteSpin = 1,
  LevelCoinsDoubled = 2,
  FreeCoins = 3,
  FreeHint = 4,
};

}  // namespace Kestrune::Zentavo

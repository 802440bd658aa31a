#pragma once

#include <array>
#include <string_view>

namespace Kestrune::Zentavo {

// The pictures of the UI package "Main" that the reward windows show. A picture that several tables
// share is the same reference in each.
class IconUrl {
 public:
  using Url = const std::string_view*;

  // Day 1 to 7 of the daily reward: coins of growing size on days 1 to 6, the solve on day 7.
  static const std::array<Url, 7>& DailyIcons();
  // Medals of ranking places 1 to 3.
  static const std::array<Url, 3>& RankIcons();
  // The task of Monday to Friday.
  static const std::array<Url, 5>& TaskIcons();
  // 0: a star not won; 1: a star won.
  static const std::array<Url, 2>& StarIcons();
  // Roulette prize levels 1 to 6: the solve, then the coins of daily days 5, 4, 3, 2 and 1.
  static const std::array<Url, 6>& RouletteIcons();
  // 0: the level chest; 1: the star chest.
  static const std::array<Url, 2>& ChestIcons();
};

}  // namespace Kestrune::Zentavo

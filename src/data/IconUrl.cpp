/*
 * Keeps each picture address once as a constant and hands out tables of pointers to them. Since
 * the constants live as long as the process, the pointers never dangle, and tables that share a
 * picture hold the same pointer.
 */
#include "data/IconUrl.h"

namespace Kestrune::Zentavo {

namespace {

constexpr std::string_view kCoins[6] = {"ui://Main/coin1", "ui://Main/coin2", "ui://Main/coin3",
                                        "ui://Main/coin4", "ui://Main/coin5", "ui://Main/coin6"};
constexpr std::string_view kSolve = "ui://Main/solve";
constexpr std::string_view kMedals[3] = {"ui://Main/medal1", "ui://Main/medal2", "ui://Main/medal3"};
constexpr std::string_view kTasks[5] = {"ui://Main/task1", "ui://Main/task2", "ui://Main/task3",
                                        "ui://Main/task4", "ui://Main/task5"};
constexpr std::string_view kStars[2] = {"ui://Main/star_off", "ui://Main/star_on"};
constexpr std::string_view kChests[2] = {"ui://Main/chest_level", "ui://Main/chest_star"};

}  // namespace

const std::array<IconUrl::Url, 7>& IconUrl::DailyIcons() {
  // The entries point at the constants above rather than at copies; index 0 is day 1, so day 7
  // reads entry 6, the solve.
  static const std::array<Url, 7> icons{&kCoins[0], &kCoins[1], &kCoins[2], &kCoins[3],
                                        &kCoins[4], &kCoins[5], &kSolve};
  return icons;
}

const std::array<IconUrl::Url, 3>& IconUrl::RankIcons() {
  static const std::array<Url, 3> icons{&kMedals[0], &kMedals[1], &kMedals[2]};
  return icons;
}

const std::array<IconUrl::Url, 5>& IconUrl::TaskIcons() {
  static const std::array<Url, 5> icons{&kTasks[0], &kTasks[1], &kTasks[2], &kTasks[3], &kTasks[4]};
  return icons;
}

const std::array<IconUrl::Url, 2>& IconUrl::StarIcons() {
  static const std::array<Url, 2> icons{&kStars[0], &kStars[1]};
  return icons;
}

const std::array<IconUrl::Url, 6>& IconUrl::RouletteIcons() {
  const auto& daily = DailyIcons();
  // The pointers are taken from the daily table, which keeps shared pictures identical. The order
  // runs against the coin size to match the falling prizes in ConfigText: level 2 with 200 coins
  // shows coin5, level 6 with 30 coins shows coin1. The daily picture coin6 is not used here.
  static const std::array<Url, 6> icons{daily[6], daily[4], daily[3], daily[2], daily[1], daily[0]};
  return icons;
}

const std::array<IconUrl::Url, 2>& IconUrl::ChestIcons() {
  static const std::array<Url, 2> icons{&kChests[0], &kChests[1]};
  return icons;
}

}  // namespace Kestrune::Zentavo

#pragma once

#include <string>

namespace Platform {

// How the house ads behave: how often a load fills, how long it takes, how long the player watches,
// and the UI component that shows the creative.
struct HouseAdSettings {
  // The share of loads that get an ad, from 0 (every load fails) to 1 (every load fills).
  double fillRate = 1;
  double loadSeconds = 2;
  // Seconds the player watches before the reward is earned and the close button appears.
  int countdownSeconds = 15;
  std::string package = "Main";
  std::string component = "PopUpHouseAd";
};

}  // namespace Platform

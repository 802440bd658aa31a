#pragma once

#include "platform/core/FileAnalytics.h"
#include "platform/core/HouseAdNetwork.h"

namespace Kestrune::Zentavo {

// Gives the house ads and the analytics their deployment settings: "houseAdFillRate",
// "houseAdLoadSeconds", "houseAdCountdownSeconds", and "analyticsUpload", which sends the analytics
// events to the game server's "events" endpoint. Runs once a run exists.
void ApplyServiceSettings(Platform::HouseAdNetwork& ads, Platform::FileAnalytics& analytics);

}  // namespace Kestrune::Zentavo

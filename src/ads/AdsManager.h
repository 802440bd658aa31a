#pragma once

#include "shell/SceneSingleton.h"

namespace Kestrune::Zentavo {

// Rewarded advertisements: asked for by kind (0 daily reward doubled, 1 roulette spin, 2 level coins
// doubled, 3 free coins, 4 a free hint), each paying its own reward once the ad has been watched.
class AdsManager : public SceneSingleton<AdsManager> {
 public:
  // Shows a rewarded ad of `type`; false, with a log line, when none is ready.
  bool ShowRewarded(int type);
};

}  // namespace Kestrune::Zentavo

#pragma once

#include "ads/AdKind.h"
#include "platform/Sequence.h"

namespace Kestrune::Zentavo {

class MainUI;

// A rewarded ad from the button that asks for it to the pay-out of its kind: the ad shows, or the
// no-ad window when none is ready; once the network reports the reward earned, the server clock is
// re-read and the kind's window pays.
class RewardedAdFlow {
 public:
  explicit RewardedAdFlow(MainUI& ui) : ui(ui) {}

  // Shows an ad of `kind`, or the window that says that none is ready.
  void Ask(AdKind kind);
  // Pays the reward of a watched ad of `kind` on the next frame.
  Platform::Sequence Pay(AdKind kind);

 private:
  MainUI& ui;
};

}  // namespace Kestrune::Zentavo

#pragma once

#include "platform/UiWindow.h"

namespace Kestrune::Zentavo {

// The app's pop-up window: full screen, opened with its content's transition "aniStart" and closed
// with "aniEnd" (the window leaves the screen only when "aniEnd" has finished), each with sound clip 3.
// A content without one of the transitions opens or closes at once.
class MyWindow : public Platform::UiWindow {
 protected:
  void OnInit() override;
  void DoShowAnimation() override;
  void DoHideAnimation() override;
};

}  // namespace Kestrune::Zentavo

#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

// The daily reward window is not built yet; the start-up only notes that it would open now.
void MainUI::ShowDailyWin() {
  Platform::Log::Write("ShowDailyWin: the daily reward window is not built yet");
}

}  // namespace Kestrune::Zentavo

#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

// The daily reward and the roulette windows are still to be built: their ad pay-outs are noted in
// the log and pay nothing, so that a watched ad is never paid twice once they arrive.
void MainUI::DailyRewarded(bool isDouble) {
  Platform::Log::Write(std::string("DailyRewarded(") + (isDouble ? "true" : "false") +
                       "): the daily reward is not built yet");
}

void MainUI::RouletteRewarded() {
  Platform::Log::Write("RouletteRewarded: the roulette is not built yet");
}

}  // namespace Kestrune::Zentavo

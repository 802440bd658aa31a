#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

// The level list does not exist yet: the result is only written to the log.
void MainUI::ChangeLevelList(int level, int starNum) {
  Platform::Log::Write("ChangeLevelList: level " + std::to_string(level) + ", " + std::to_string(starNum) + " stars");
}

}  // namespace Kestrune::Zentavo

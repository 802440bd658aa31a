#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

// Until the level list and the progress file exist, a won level records no stars; winning the newest
// level opens the next one.
void MainUI::ChangeLevelList(int level, int starNum) {
  Platform::Log::Write("Level " + std::to_string(level) + " won with " + std::to_string(starNum) + " stars");
  if (level < ConfigText::AllLevelNum() && level == totalLevelNum) {
    totalLevelNum += 1;
    Platform::Preferences::Get().SetInt(PlayerDataKey::totalLevelNum, totalLevelNum);
  }
}

}  // namespace Kestrune::Zentavo

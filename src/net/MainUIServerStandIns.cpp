#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

// Until the configuration readers exist, the document is kept but not read, and the server clock
// stays on the device's clock.
void MainUI::InitConfig() {
  Platform::Log::Write("InitConfig: the configuration is not read yet; 使用本地时间");
}

// Until the day-start update exists, a start only applies the stored sound switches.
void MainUI::InitOther() {
  ChangeMusic(isMusicOn);
  ChangeSound(isSoundOn);
}

// Until a restore exists, an answer with the server's copy is not applied: the player comes from this
// device as if the server had not answered, so that a start never runs on an empty profile.
void MainUI::SyncData(const Platform::Json&) {
  Platform::Log::Write(
      "SyncData: restoring a player from the server is not supported yet; the player on this "
      "device is used");
  if (GetIntByKey(PlayerDataKey::totalLevelNum) != 0) {
    InitOldPlayerLocal();
  } else {
    InitNewPlayer();
  }
}

}  // namespace Kestrune::Zentavo

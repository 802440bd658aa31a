#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

// The game does not talk to a game server yet: nothing is uploaded, and no ranking waits.
void MainUI::SendUploadData() {}
void MainUI::RefreshSelfRankVal() {}
void MainUI::PopRankDaley() {}
Platform::Sequence MainUI::RankCountDown() {
  co_return;
}

}  // namespace Kestrune::Zentavo

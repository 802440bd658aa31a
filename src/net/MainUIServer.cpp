#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

// Until the upload and the ranking come: nothing is uploaded, and no ranking waits or counts down.
void MainUI::SendUploadData() {}
void MainUI::RefreshSelfRankVal() {}
void MainUI::PopRankDaley() {}
Platform::Sequence MainUI::RankCountDown() { co_return; }
void MainUI::PopupRankWin() {}
void MainUI::BtnRank_OnClick(Platform::UiEventContext&) {
  Platform::Log::Write("The ranking window is not available yet");
}

}  // namespace Kestrune::Zentavo

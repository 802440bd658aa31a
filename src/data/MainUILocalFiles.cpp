/*
 * Forwards two steps of MainUI to localFiles, where Create must come first.
 */
#include "data/LocalFiles.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::CreateLocalFiles() {
  localFiles->Create();
}

Platform::Sequence MainUI::InitAppData() {
  return localFiles->SeedCachedConfig();
}

}  // namespace Kestrune::Zentavo

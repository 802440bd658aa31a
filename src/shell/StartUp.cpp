#include "shell/StartUp.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/UiRoot.h"

namespace Kestrune::Zentavo {

using namespace Platform;

// The UI is always scaled uniformly from its 1080 × 1920 design to fit the window, so there is no
// content scale to choose here.
void StartUp::Start() {
  SceneManager::Get().KeepAcrossLoads(&Node());
  Application::SetTargetFrameRate(60);
  Log::SetEnabled(isLogEnabled);
  UiRoot::Get().SetDefaultFont("SourceHanSansCN-Heavy");
  SceneManager::Get().Load("Loading");
}

}  // namespace Kestrune::Zentavo

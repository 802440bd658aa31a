#include "shell/Loading.h"

#include "board/LevelReader.h"
#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Sdks.h"
#include "shell/ResourceManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void Loading::Start() {
  StartSequence(LoadAll());
}

// Each table is touched on a frame of its own, so that no single frame carries all the loading.
Sequence Loading::LoadAll() {
  LevelReader::GetLevelJD(1);
  co_await NextFrame{};
  ResourceManager::GetClip(1);
  co_await NextFrame{};
  static_cast<void>(ConfigText::BoxMaxStarNum());
  co_await NextFrame{};
  static_cast<void>(IconUrl::RankIcons());
  co_await NextFrame{};
  CrashReporter::Get().CheckDependencies([](bool available, std::string status) {
    if (available) {
      Log::Write(CrashReporter::Get().DefaultAppDescription());
    } else {
      Log::Write("Could not resolve all crash report dependencies: " + status);
    }
  });
  SocialService::Get().Initialize();
  co_await WaitSeconds{1};
  SceneManager::Get().Load("Main");
}

}  // namespace Kestrune::Zentavo

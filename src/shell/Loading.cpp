#include "shell/Loading.h"

#include "board/LevelReader.h"
#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "net/StartUpRequests.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Sdks.h"
#include "platform/Time.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "platform/UiTransition.h"
#include "shell/ResourceManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

UiComponent* Loading::ShowLoadingPage() {
  UiPackage::AddPackage("Loading");
  auto page = UiPackage::CreateObject("Loading", "LoadingPage");
  if (!page) return nullptr;
  page->SetName("LoadingPage");
  page->MakeFullScreen();
  if (UiTransition* animation = page->GetTransition("ani")) animation->Play(nullptr, -1);
  // The bar fills with the time the game has been starting, so that the main scene's page takes it up
  // where the loading scene's left it instead of starting again.
  if (auto* bar = dynamic_cast<UiComponent*>(page->GetChild("bar"))) {
    if (UiTransition* fill = bar->GetTransition("fill")) {
      fill->Play();
      fill->Advance(static_cast<float>(Time::RunningTime()));
    }
  }
  UiComponent* shown = page.get();
  UiRoot::Get().AddChild(std::move(page));
  return shown;
}

// Shown as the scene is built, so that no frame of the loading scene goes without it.
void Loading::Awake() {
  page_ = ShowLoadingPage();
}

void Loading::Start() {
  StartSequence(LoadAll());
}

// The main scene puts up a loading page of its own as this scene goes.
void Loading::OnDestroy() {
  if (UiComponent* page = page_.Get()) page->Dispose();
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
  // The main scene's requests go out now and come back during the wait.
  StartSequence(StartUpRequests::SendAhead());
  co_await WaitSeconds{1};
  SceneManager::Get().Load("Main");
}

}  // namespace Kestrune::Zentavo

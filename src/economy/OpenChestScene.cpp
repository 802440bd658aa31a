/*
 * Runs a chest opening from its stored pending mark to the paid coins. Open shows the scene and
 * stores the chest's move, while Show builds the window when there is none and starts the
 * skeleton's fall. The end of the fall leads into a random idle loop, which runs until the open
 * tap sets chestIsOpenStatus. That tap pays the prize before the card is shown, and the reward tap
 * destroys the scene and starts the coin flight on the main page.
 */
#include "economy/OpenChestScene.h"

#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "data/PlayerDataKey.h"
#include "economy/ChestRules.h"
#include "economy/Wallet.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Skeleton.h"
#include "platform/UiGraph.h"
#include "platform/UiLoader.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/ParticleWrapper.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kChestClip = 26;
constexpr int kCardInClip = 27;
constexpr int kCardPlaceClip = 28;
constexpr float kIdleSeconds = 1.5f;
// The prefix of the star chest's animation names.
constexpr std::string_view kStarChestPrefix = "StarChest_";

// Each chest has its own bit in the stored number, so both can be pending at once: 1 is the level
// chest, 2 the star chest, 3 both.
int PendingBit(bool levelChest) {
  return levelChest ? 1 : 2;
}

int PendingChests() {
  return Preferences::Get().GetInt(PlayerDataKey::pendingChests, 0);
}

void SetMarkup(const UiObject* parent, std::string_view name, std::string_view markup) {
  if (auto* text = TransformHelper::GFindChildAs<UiText>(parent, name)) text->SetMarkup(markup);
}

}  // namespace

// The level chest uses the bare name, while for the star chest "fall" becomes "StarChest_fall".
std::string OpenChestScene::AnimationName(std::string_view name) const {
  return (isLevelOpen ? std::string() : std::string(kStarChestPrefix)) + std::string(name);
}

bool OpenChestScene::IsPending(bool levelChest) {
  return (PendingChests() & PendingBit(levelChest)) != 0;
}

void OpenChestScene::Open(bool levelChest, const std::function<void(PlayerProfile&)>& moveOn) {
  // Must be set before Show, which already picks the fall animation by it.
  isLevelOpen = levelChest;
  Show();
  if (!moveOn) return;
  // The move and the pending bit are stored together, so that a quit cannot leave a chest moved on
  // but unmarked. The OR keeps the other chest's bit.
  Preferences::Get().WriteTogether([&] {
    ui.Change(moveOn);
    Preferences::Get().SetInt(PlayerDataKey::pendingChests, PendingChests() | PendingBit(levelChest));
  });
}

void OpenChestScene::Show() {
  chestIsOpenStatus = false;
  // An existing window keeps its buttons, skeleton and effects; it is only shown again with its
  // start transition.
  if (window == nullptr) {
    window = UiRoot::Get().CreateWindow<UiWindow>();
    window->SetContentPane(UiPackage::CreateObject(ui.packageName, "OpenChestAni"));
    window->MakeFullScreen();
    const UiComponent* content = window->ContentPane();
    btnOpen = TransformHelper::GFindChildAs<UiButton>(content, "btnOpen");
    btnReward = TransformHelper::GFindChildAs<UiButton>(content, "btnReward");
    if (btnOpen != nullptr) {
      btnOpen->onClick.Add([this] { BtnOpen_OnClick(); });
      btnOpen->SetTitleMarkup(LanguageReader::GetText("Home", "home04"));
    }
    if (btnReward != nullptr) {
      btnReward->onClick.Add([this] { BtnReward_OnClick(); });
      btnReward->SetTitleMarkup(LanguageReader::GetText("Common", "common01"));
    }
    // The scene's effects go with its window, so HideAllParticles leaves them alone.
    chestOpenBurst = ui.GenerateParticle(
        "ChestOpenBurst", TransformHelper::GFindChildAs<UiGraph>(content, "ChestOpenBurst"), true);
    chestParticle = ui.GenerateParticle(
        "ChestParticle", TransformHelper::GFindChildAs<UiGraph>(content, "ChestParticle"), true);
    auto* holder = TransformHelper::GFindChildAs<UiGraph>(content, "SkeletonChest");
    const SceneNode* prototype = ResourceManager::GetSkeleton("ChestSkeleton");
    if (holder != nullptr && prototype != nullptr) {
      SceneNode* node = SceneManager::Get().Instantiate(*prototype);
      node->SetLocalScale({100, 100, 1});
      SceneManager::Get().KeepAcrossLoads(node);
      holder->SetHostedNode(node);
      // Held weakly, so each later use asks again whether the node still exists.
      chestSkeleton = node;
      if (auto* skeleton = node->GetBehaviour<SkeletonAnimation>()) {
        skeleton->onComplete = [this](const std::string& animation) { SkeletonAnim01(animation); };
        skeleton->onEvent = [this](const std::string&, const std::string& eventName) {
          HandleEvent(eventName);
        };
        // The listeners are attached before this first animation, so that its events and its end
        // reach them.
        skeleton->SetAnimation(AnimationName("fall"), false);
      }
    }
    SoundManager::Instance()->PlayEffect(kChestClip);
  }
  window->Show();
  UiComponent* content = window->ContentPane();
  if (UiTransition* start = content != nullptr ? content->GetTransition("aniStart") : nullptr) start->Play();
}

void OpenChestScene::SkeletonAnim01(const std::string&) {
  SceneNode* node = chestSkeleton.Get();
  auto* skeleton = node != nullptr ? node->GetBehaviour<SkeletonAnimation>() : nullptr;
  if (skeleton == nullptr) return;
  // Cleared so that a completed round of the looping idle does not come back here and start the
  // idle again.
  skeleton->onComplete = nullptr;
  if (chestIsOpenStatus) return;
  skeleton->SetAnimation(AnimationName("idle"), true);
  // Stops the loop of an earlier scene before its handle is overwritten; two loops would otherwise
  // drive the same skeleton.
  chestIdleLoop.Stop();
  chestIdleLoop = ui.StartSequence(SkeletonAnimLoop());
}

Sequence OpenChestScene::SkeletonAnimLoop() {
  while (true) {
    co_await WaitSeconds{kIdleSeconds};
    SceneNode* node = chestSkeleton.Get();
    auto* skeleton = node != nullptr ? node->GetBehaviour<SkeletonAnimation>() : nullptr;
    // Tested after the wait, because the chest may have been opened or its node may have gone in
    // the meantime.
    if (chestIsOpenStatus || skeleton == nullptr) co_return;
    const int n = Random::Range(1, 6);
    // A draw of 1 means the unnumbered "idle_mobile", while 3 gives "idle_mobile3"; AnimationName
    // then adds the star chest's prefix.
    skeleton->SetAnimation(AnimationName(n == 1 ? "idle_mobile" : "idle_mobile" + std::to_string(n)), true);
  }
}

void OpenChestScene::HandleEvent(const std::string& eventName) {
  if (eventName == "ShowParticle") ui.PlayParticle(chestOpenBurst);
}

// After the open tap the chest effect is hidden while an animation runs and returns when it
// completes.
void OpenChestScene::HanleOpenStart(const std::string&) {
  if (chestParticle) chestParticle->Hide();
}

void OpenChestScene::HanleOpenComplete(const std::string&) {
  if (chestParticle) chestParticle->Show();
}

void OpenChestScene::BtnOpen_OnClick() {
  if (window == nullptr) return;
  ui.PlayButtonClip();
  // Hidden at once, so that a second tap does not draw and pay another prize.
  if (btnOpen != nullptr) btnOpen->SetVisible(false);
  // The idle loop sees this at its next step and ends without setting another animation over the
  // opening.
  chestIsOpenStatus = true;
  SceneNode* node = chestSkeleton.Get();
  auto* skeleton = node != nullptr ? node->GetBehaviour<SkeletonAnimation>() : nullptr;
  if (skeleton != nullptr) {
    skeleton->onStart = [this](const std::string& animation) { HanleOpenStart(animation); };
    // Replaces SkeletonAnim01, so a fall cut short by the tap no longer leads into the idle.
    skeleton->onComplete = [this](const std::string& animation) { HanleOpenComplete(animation); };
  }
  const int coins = CoinPrize();
  // Payment and clearing belong in one write: a quit then leaves the chest either pending and
  // unpaid or paid and cleared. Only this chest's bit goes, so 3 becomes 2 after the level chest.
  Preferences::Get().WriteTogether([&] {
    wallet.ReceiveCoin(coins, false);
    Preferences::Get().SetInt(PlayerDataKey::pendingChests, PendingChests() & ~PendingBit(isLevelOpen));
  });

  const UiComponent* content = window->ContentPane();
  auto* cardAni = TransformHelper::GFindChildAs<UiComponent>(content, "cardAni");
  auto* card = TransformHelper::GFindChildAs<UiComponent>(cardAni, "card1_01");
  SetMarkup(card, "title", LanguageReader::GetText("Home", "home09"));
  if (auto* icon = TransformHelper::GFindChildAs<UiLoader>(card, "icon"))
    icon->SetUrl(std::string(*IconUrl::DailyIcons()[3]));
  if (auto* coinLabel = TransformHelper::GFindChildAs<UiText>(card, "coinLabel"))
    coinLabel->SetText(std::to_string(coins));
  chestCardPlaceParticle = ui.GenerateParticle(
      "ChestCardPlaceParticle", TransformHelper::GFindChildAs<UiGraph>(card, "ChestCardPlaceParticle"), true);

  UiTransition* flip = cardAni != nullptr ? cardAni->GetTransition("aniFlip1") : nullptr;
  // The leave button normally appears at the end of the flip; without a flip it must appear here,
  // or the player could not leave the scene.
  if (flip == nullptr) {
    Log::Write("The open-chest scene has no card to flip; the prize is paid without it");
    if (btnReward != nullptr) btnReward->SetVisible(true);
    return;
  }
  // Both hooks are set before Play, so that the flip finds them when it reaches their labels.
  flip->SetHook("ChestCardPlaceParticle", [this] {
    ui.PlayParticle(chestCardPlaceParticle);
    SoundManager::Instance()->PlayEffect(kCardPlaceClip);
  });
  flip->SetHook("CardIn", [this] {
    SceneNode* chest = chestSkeleton.Get();
    if (auto* opening = chest != nullptr ? chest->GetBehaviour<SkeletonAnimation>() : nullptr) {
      opening->SetAnimation(AnimationName("open2"), false);
    }
    SoundManager::Instance()->PlayEffect(kCardInClip);
  });
  flip->Play([this] {
    if (btnReward != nullptr) btnReward->SetVisible(true);
  });
}

void OpenChestScene::BtnReward_OnClick() {
  ui.PlayButtonClip();
  // The scene goes first, so that the coins fly over the uncovered main page; null tells the
  // flight that there is no window to wait for.
  Destroy();
  ui.PlayCoinAnim(nullptr);
}

// Does nothing without a window. The button pointers lead into the disposed window and must be
// cleared with it, and the null window makes the next Show build everything afresh.
void OpenChestScene::Destroy() {
  if (window == nullptr) return;
  chestIdleLoop.Stop();
  window->HideImmediately();
  window->Dispose();
  window = nullptr;
  btnOpen = nullptr;
  btnReward = nullptr;
  chestSkeleton = nullptr;
  chestOpenBurst.reset();
  chestParticle.reset();
  chestCardPlaceParticle.reset();
}

int OpenChestScene::CoinPrize() {
  return ChestRules::CoinPrize(Random::Range(0, 10), ConfigText::BoxOpenCoinNum());
}

}  // namespace Kestrune::Zentavo

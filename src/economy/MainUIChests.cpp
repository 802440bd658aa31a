/*
 * Runs the level chest and the star chest of the main page, from their buttons to the payout. A
 * button either explains what is still missing or opens a window shared by both chests, where the
 * chest falls, idles and waits for the open button. That button pays the coins and flips a card
 * showing the amount, and the reward button tears the window down. isLevelOpen selects the
 * animations and must be set before ShowOpenChest, while chestIsOpenStatus ends the idling.
 */
#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Skeleton.h"
#include "platform/UiController.h"
#include "platform/UiLoader.h"
#include "platform/UiPackage.h"
#include "platform/UiProgressBar.h"
#include "platform/UiRoot.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kChestClip = 26;
constexpr int kCardInClip = 27;
constexpr int kCardPlaceClip = 28;
constexpr float kIdleSeconds = 1.5f;

void SetMarkup(const UiObject* parent, std::string_view name, std::string_view markup) {
  if (auto* text = TransformHelper::GFindChildAs<UiText>(parent, name)) text->SetMarkup(markup);
}

std::string LevelChestThreshold(int boxLevelNum) {
  return FormatText(LanguageReader::GetText("Home", "home03"), boxLevelNum);
}

}  // namespace

// Both chests share one skeleton whose star animations carry the prefix starChestStr. The name
// follows isLevelOpen at the moment of the call, so the flag must not change while the window is
// open.
std::string MainUI::ChestAnimationName(std::string_view name) const {
  return (isLevelOpen ? std::string() : starChestStr) + std::string(name);
}

// Sets the button's status page and runs two looping transitions, one on the button and one on the
// main page, while the chest can be opened. A transition already playing is left alone, so that
// repeated refreshes do not restart it from its first frame.
void MainUI::SetChestButtonStatus(std::string_view buttonName, std::string_view hitName, bool canOpen) {
  auto* button = TransformHelper::GFindChildAs<UiComponent>(mainPage, buttonName);
  if (button == nullptr) return;
  if (UiController* status = button->GetController("status")) status->SetSelectedIndex(canOpen ? 1 : 0);
  for (UiTransition* transition : {button->GetTransition("aniChest"), mainPage->GetTransition(hitName)}) {
    if (transition == nullptr) continue;
    if (!canOpen) {
      transition->Stop();
    } else if (!transition->Playing()) {
      transition->Play(nullptr, -1);
    }
  }
}

// Uses the same comparison as BtnLevelChest_OnClick; the two must agree, or the button would
// invite a click that only shows the tip.
void MainUI::SetBoxLevelStatus() {
  boxLevelCanOpen = totalLevelNum >= boxLevelNum;
  SetChestButtonStatus("btnLevelChest", "aniLevleChestOpenHit", boxLevelCanOpen);
}

void MainUI::SetBoxStarStatus() {
  boxStarCanOpen = boxStarNum >= ConfigText::BoxMaxStarNum();
  SetChestButtonStatus("btnStarChest", "aniStarChestOpenHit", boxStarCanOpen);
}

// Each opening moves the threshold up by one interval rather than past the current level, so
// skipped chests can still be claimed. With an interval of 10 and level 25, the threshold goes
// from 10 to 20, which can be opened at once, and then to 30, which cannot.
void MainUI::BtnLevelChest_OnClick() {
  PlayButtonClip();
  if (totalLevelNum < boxLevelNum) {
    ShowChestTipWin(0);
    return;
  }
  isLevelOpen = true;
  ShowOpenChest();
  boxLevelNum += ConfigText::BoxIntervalLevelNum();
  Preferences::Get().SetInt(PlayerDataKey::boxLevelNum, boxLevelNum);
  SetBoxLevelStatus();
  SetMarkup(TransformHelper::GFindChildAs<UiComponent>(mainPage, "btnLevelChest"), "levelLlabel",
            LevelChestThreshold(boxLevelNum));
}

// The star counter is checked again here instead of relying on boxStarCanOpen. After the price is
// taken off, the status and the bar are refreshed from the remainder, so the button may stay open
// if enough stars are left.
void MainUI::BtnStarChest_OnClick() {
  PlayButtonClip();
  if (boxStarNum < ConfigText::BoxMaxStarNum()) {
    ShowChestTipWin(1);
    return;
  }
  isLevelOpen = false;
  ShowOpenChest();
  // Stars beyond a full chest count toward the next one.
  boxStarNum -= ConfigText::BoxMaxStarNum();
  Preferences::Get().SetInt(PlayerDataKey::boxStarNum, boxStarNum);
  SetBoxStarStatus();
  if (auto* bar = TransformHelper::GFindChildAs<UiProgressBar>(
          TransformHelper::GFindChildAs<UiComponent>(mainPage, "btnStarChest"), "bar"))
    bar->SetValue(boxStarNum);
}

// Type 1 describes the star chest and any other value the level chest. The window is built once
// and kept, so texts and icon are set again on each call.
void MainUI::ShowChestTipWin(int type) {
  if (chestTipWin == nullptr) ShowMyWindow(chestTipWin, packageName, "PopUpChestTips");
  const UiComponent* content = chestTipWin->ContentPane();
  const bool star = type == 1;
  SetMarkup(content, "titleLabel", LanguageReader::GetText("Home", star ? "home05" : "home01"));
  SetMarkup(content, "textLabel",
            FormatText(LanguageReader::GetText("ChestTipWin", star ? "chestTip01" : "chestTip02"),
                       star ? ConfigText::BoxMaxStarNum() : boxLevelNum));
  if (auto* icon = TransformHelper::GFindChildAs<UiLoader>(content, "iconNode"))
    icon->SetUrl(std::string(*IconUrl::ChestIcons()[star ? 1 : 0]));
  chestTipWin->Show();
}

// Builds the window only when none exists, which also keeps the click handlers from being added
// twice. The fall animation and the chest sound belong to that building step, so they come with
// each new window; DestroyOpenChest has to clear the old one for the next chest to fall again.
void MainUI::ShowOpenChest() {
  chestIsOpenStatus = false;
  if (openChestWin == nullptr) {
    openChestWin = UiRoot::Get().CreateWindow<UiWindow>();
    openChestWin->SetContentPane(UiPackage::CreateObject(packageName, "OpenChestAni"));
    openChestWin->MakeFullScreen();
    const UiComponent* content = openChestWin->ContentPane();
    openChestBtnOpen = TransformHelper::GFindChildAs<UiButton>(content, "btnOpen");
    openChestBtnReward = TransformHelper::GFindChildAs<UiButton>(content, "btnReward");
    if (openChestBtnOpen != nullptr) {
      openChestBtnOpen->onClick.Add([this] { OpenChestBtnOpen_OnClick(); });
      openChestBtnOpen->SetTitleMarkup(LanguageReader::GetText("Home", "home04"));
    }
    if (openChestBtnReward != nullptr) {
      openChestBtnReward->onClick.Add([this] { OpenChestBtnReward_OnClick(); });
      openChestBtnReward->SetTitleMarkup(LanguageReader::GetText("Common", "common01"));
    }
    // The scene's effects go with its window, so HideAllParticles leaves them alone.
    chestOpenBurst = GenerateParticle(
        "ChestOpenBurst", TransformHelper::GFindChildAs<UiGraph>(content, "ChestOpenBurst"), true);
    chestParticle = GenerateParticle("ChestParticle",
                                     TransformHelper::GFindChildAs<UiGraph>(content, "ChestParticle"), true);
    auto* holder = TransformHelper::GFindChildAs<UiGraph>(content, "SkeletonChest");
    const SceneNode* prototype = ResourceManager::GetSkeleton("ChestSkeleton");
    if (holder != nullptr && prototype != nullptr) {
      SceneNode* node = SceneManager::Get().Instantiate(*prototype);
      node->SetLocalScale({100, 100, 1});
      SceneManager::Get().KeepAcrossLoads(node);
      holder->SetHostedNode(node);
      chestSkeleton = node;
      if (auto* skeleton = node->GetBehaviour<SkeletonAnimation>()) {
        // The callbacks are attached before the first animation is set, so that the end of the
        // fall is not missed.
        skeleton->onComplete = [this](const std::string& animation) { SkeletonAnim01(animation); };
        skeleton->onEvent = [this](const std::string&, const std::string& eventName) {
          HandleEvent(eventName);
        };
        skeleton->SetAnimation(ChestAnimationName("fall"), false);
      }
    }
    SoundManager::Instance()->PlayEffect(kChestClip);
  }
  openChestWin->Show();
  UiComponent* content = openChestWin->ContentPane();
  if (UiTransition* start = content != nullptr ? content->GetTransition("aniStart") : nullptr) start->Play();
}

// Follows the fall. It detaches itself because the idle animation started below loops and would
// otherwise call it again after each round, and it leaves the chest alone if the player has
// already pressed open.
void MainUI::SkeletonAnim01(const std::string&) {
  SceneNode* node = chestSkeleton.Get();
  auto* skeleton = node != nullptr ? node->GetBehaviour<SkeletonAnimation>() : nullptr;
  if (skeleton == nullptr) return;
  skeleton->onComplete = nullptr;
  if (chestIsOpenStatus) return;
  skeleton->SetAnimation(ChestAnimationName("idle"), true);
  chestIdleLoop.Stop();
  chestIdleLoop = StartSequence(SkeletonAnimLoop());
}

// Varies the idle animation every 1.5 seconds. The node is looked up again after each wait,
// because the window may have been destroyed or the chest opened in the meantime; either one ends
// the loop.
Sequence MainUI::SkeletonAnimLoop() {
  while (true) {
    co_await WaitSeconds{kIdleSeconds};
    SceneNode* node = chestSkeleton.Get();
    auto* skeleton = node != nullptr ? node->GetBehaviour<SkeletonAnimation>() : nullptr;
    if (chestIsOpenStatus || skeleton == nullptr) co_return;
    // Draws 1 to 5. The first variant has no number in its name, so 1 gives "idle_mobile" and 2
    // gives "idle_mobile2".
    const int n = Random::Range(1, 6);
    skeleton->SetAnimation(ChestAnimationName(n == 1 ? "idle_mobile" : "idle_mobile" + std::to_string(n)),
                           true);
  }
}

void MainUI::HandleEvent(const std::string& eventName) {
  if (eventName == "ShowParticle") PlayParticle(chestOpenBurst);
}

// Attached by the open button's handler, so the fall before it does not hide the particle.
void MainUI::HanleOpenStart(const std::string&) {
  if (chestParticle) chestParticle->Hide();
}

void MainUI::HanleOpenComplete(const std::string&) {
  if (chestParticle) chestParticle->Show();
}

// Hides the open button first, so that one chest cannot be paid twice. The coins are drawn and
// paid before any of the card is looked up, which makes the payout independent of the animation,
// and the same number is then shown on the card.
void MainUI::OpenChestBtnOpen_OnClick() {
  if (openChestWin == nullptr) return;
  PlayButtonClip();
  if (openChestBtnOpen != nullptr) openChestBtnOpen->SetVisible(false);
  chestIsOpenStatus = true;
  SceneNode* node = chestSkeleton.Get();
  auto* skeleton = node != nullptr ? node->GetBehaviour<SkeletonAnimation>() : nullptr;
  if (skeleton != nullptr) {
    skeleton->onStart = [this](const std::string& animation) { HanleOpenStart(animation); };
    skeleton->onComplete = [this](const std::string& animation) { HanleOpenComplete(animation); };
  }
  const int coins = GetBoxOpenCoinNum();
  ReceiveCoin(coins, false);

  const UiComponent* content = openChestWin->ContentPane();
  auto* cardAni = TransformHelper::GFindChildAs<UiComponent>(content, "cardAni");
  auto* card = TransformHelper::GFindChildAs<UiComponent>(cardAni, "card1_01");
  SetMarkup(card, "title", LanguageReader::GetText("Home", "home09"));
  if (auto* icon = TransformHelper::GFindChildAs<UiLoader>(card, "icon"))
    icon->SetUrl(std::string(*IconUrl::DailyIcons()[3]));
  if (auto* coinLabel = TransformHelper::GFindChildAs<UiText>(card, "coinLabel"))
    coinLabel->SetText(std::to_string(coins));
  chestCardPlaceParticle = GenerateParticle(
      "ChestCardPlaceParticle", TransformHelper::GFindChildAs<UiGraph>(card, "ChestCardPlaceParticle"), true);

  UiTransition* flip = cardAni != nullptr ? cardAni->GetTransition("aniFlip1") : nullptr;
  // Without the flip its end callback would never run, so the reward button, the way out of this
  // window, is shown right away.
  if (flip == nullptr) {
    Log::Write("The open-chest scene has no card to flip; the prize is paid without it");
    if (openChestBtnReward != nullptr) openChestBtnReward->SetVisible(true);
    return;
  }
  flip->SetHook("ChestCardPlaceParticle", [this] {
    PlayParticle(chestCardPlaceParticle);
    SoundManager::Instance()->PlayEffect(kCardPlaceClip);
  });
  // The opening animation starts from a point inside the card transition, which keeps the chest
  // and the card in step. The skeleton is looked up again because this runs later than the click.
  flip->SetHook("CardIn", [this] {
    SceneNode* chest = chestSkeleton.Get();
    if (auto* opening = chest != nullptr ? chest->GetBehaviour<SkeletonAnimation>() : nullptr) {
      opening->SetAnimation(ChestAnimationName("open2"), false);
    }
    SoundManager::Instance()->PlayEffect(kCardInClip);
  });
  flip->Play([this] {
    if (openChestBtnReward != nullptr) openChestBtnReward->SetVisible(true);
  });
}

void MainUI::OpenChestBtnReward_OnClick() {
  PlayButtonClip();
  DestroyOpenChest();
  PlayCoinAnim(nullptr);
}

// Does nothing when no window is open. The idle loop is stopped before the window goes, and the
// button pointers are cleared because the buttons belong to the disposed window. Setting
// openChestWin to null makes the next ShowOpenChest build a new scene, with the animations of
// whichever chest was clicked.
void MainUI::DestroyOpenChest() {
  if (openChestWin == nullptr) return;
  chestIdleLoop.Stop();
  openChestWin->HideImmediately();
  openChestWin->Dispose();
  openChestWin = nullptr;
  openChestBtnOpen = nullptr;
  openChestBtnReward = nullptr;
  chestSkeleton = nullptr;
  chestOpenBurst.reset();
  chestParticle.reset();
  chestCardPlaceParticle.reset();
}

// X is a prize and Y its weight in tenths. The draw is 0 to 9, so with weights 5 and 3 the values
// 0 to 4 give the first prize, 5 to 7 the second, and 8 and 9 the third. The third weight is not
// read; that prize takes whatever is left.
int MainUI::GetBoxOpenCoinNum() {
  const auto& prizes = ConfigText::BoxOpenCoinNum();
  const int r = Random::Range(0, 10);
  if (r < prizes[0].Y) return prizes[0].X;
  if (r < prizes[0].Y + prizes[1].Y) return prizes[1].X;
  return prizes[2].X;
}

// The weekday tasks do not exist yet, so new stars count for none of them.
void MainUI::ChangeStarNum() {
  totalStarNum += deltaStarNum;
  Preferences::Get().SetInt(PlayerDataKey::totalStarNum, totalStarNum);
  // A full chest collects no more stars until it is opened, although the total still grows. The
  // finish that fills it counts in full: with a limit of 20, 19 stars plus 3 make 22, and opening
  // leaves 2.
  if (boxStarNum < ConfigText::BoxMaxStarNum()) {
    boxStarNum += deltaStarNum;
    Preferences::Get().SetInt(PlayerDataKey::boxStarNum, boxStarNum);
  }
  isOnlyGold = false;
  if (dayOfWeek == 2) AddTaskValue(deltaStarNum);
}

}  // namespace Kestrune::Zentavo

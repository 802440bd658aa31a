/*
 * Animates newly won coins and stars on the main page as a chain of sequences run by MainUI. The
 * coins fly first, then the stars, then come the task button's progress and the level-up
 * animation. What still has to be shown waits in the wallet's deltaCoinNum, MainUI's deltaStarNum
 * and the task window's deltaTaskValue, and each is set to zero in its turn so that it is not
 * shown twice. Taps on the page are switched off at the start and given back by whichever part
 * ends the coin or star flight.
 */
#include "economy/RewardFlight.h"
#include "economy/Economy.h"

#include <algorithm>

#include "data/ConfigText.h"
#include "economy/TaskWindow.h"
#include "economy/Wallet.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/UiGraph.h"
#include "platform/UiPackage.h"
#include "platform/UiProgressBar.h"
#include "platform/UiText.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/MyWindow.h"
#include "shell/SoundManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kCoinsBurstClip = 20;
constexpr int kCoinLandClip = 21;
constexpr int kStarUpClip = 16;
constexpr int kStarLandFirstClip = 17;
constexpr int kTaskCompleteClip = 23;
// A flight counts as arrived within this distance, so the loops need no exact match of floats.
constexpr float kArrived = 0.2f;
// Speeds are per second, as each step multiplies them by the frame time: the drop of 100 at 1000
// takes about 0.1 seconds.
constexpr float kDropSpeed = 1000;
constexpr float kFlySpeed = 3000;
constexpr float kStarSpeed = 2600;
constexpr float kStarScaleSpeed = 5;
constexpr float kCoinScale = 0.3f;
constexpr Vec2 kDrop{0, 100};
constexpr Vec2 kStarEndScale{0.5f, 0.5f};

}  // namespace

// The target's centre goes through global space into the page's, then half the object's size comes
// off: centre (300, 200) and size 40 by 40 give (280, 180). The main page must exist, which the
// callers test first.
Vec2 RewardFlight::PagePositionOver(const UiObject& target, const UiObject& object) const {
  const Vec2 centre = ui.page->mainPage->GlobalToChildren(target.LocalToGlobal(target.Size() * 0.5f));
  return centre - object.Size() * 0.5f;
}

void RewardFlight::PlayCoinAnim(MyWindow* myWindow) {
  if (ui.economy->wallet->deltaCoinNum <= 0) return;
  if (myWindow == nullptr) {
    ui.StartSequence(StartRewardCoinAnim(ui.economy->wallet->deltaCoinNum));
    return;
  }
  // The window is held weakly, as it may be destroyed during the wait; RewardAfterClose counts a
  // vanished window as closed.
  ui.StartSequence(RewardAfterClose(WeakRef<MyWindow>(myWindow)));
}

// The coins that wait when the window has closed are the ones that fly.
Sequence RewardFlight::RewardAfterClose(WeakRef<MyWindow> window) {
  const WaitUntil closed{[window] { return window.Get() == nullptr || !window.Get()->IsShowing(); }};
  co_await closed;
  co_await StartRewardCoinAnim(ui.economy->wallet->deltaCoinNum);
}

Sequence RewardFlight::StartRewardCoinAnim(int coinNum) {
  // The page takes no taps until the coins (and stars) have landed: the second tap of a double tap on
  // the button that paid them would otherwise reach what lies under it, such as the play button.
  if (ui.page->mainPage != nullptr) ui.page->mainPage->SetTouchable(false);
  co_await WaitSeconds{0.5};
  if (ui.page->mainPage != nullptr) ui.page->mainPage->SetBatching(false);
  // The label shows the coins owned less the ones still waiting to fly.
  co_await GenerateCoins(coinNum, ui.totalCoinNum - ui.economy->wallet->deltaCoinNum);
  if (ui.page->mainPage != nullptr) ui.page->mainPage->SetBatching(true);
  // Sets the true total even when no coin could be built and nothing counted the label up.
  if (ui.page->coinLabe != nullptr) ui.page->coinLabe->SetText(std::to_string(ui.totalCoinNum));
  ui.economy->wallet->deltaCoinNum = 0;
  co_await StartRewardStarAnim();
  // A count still above zero means that the stars' transition is playing; giving back the taps is
  // then left to StartMoveToTarget.
  if (ui.deltaStarNum <= 0 && ui.page->mainPage != nullptr) ui.page->mainPage->SetTouchable(true);
}

// 99 coins give 8 flying coins, 100 give 10, 150 and more give 15.
int RewardFlight::GenerateCoinNum(int coinNum) {
  if (coinNum < 100) return 8;
  if (coinNum > 150) return 15;
  return coinNum / 10;
}

std::vector<Vec2> RewardFlight::RandomOffsets(int num) {
  std::vector<Vec2> offsets;
  // A negative count is raised to 0, as the cast would otherwise turn it into a huge size.
  offsets.reserve(static_cast<size_t>(std::max(num, 0)));
  for (int i = 0; i < num; ++i) {
    // The later drop adds 100 to y, so a coin bursting to -180 comes to rest at -80.
    offsets.push_back(
        {static_cast<float>(Random::Range(-150, 100)), static_cast<float>(Random::Range(-200, -150))});
  }
  return offsets;
}

// The main page owns the coin once it is added; the returned pointer only refers to it. Null means
// that the page, the collecting point or the coin's package item is missing.
UiObject* RewardFlight::GenerateOneCoin() {
  if (ui.page->mainPage == nullptr || ui.page->coinsCollectGGraph == nullptr) return nullptr;
  std::unique_ptr<UiComponent> coin = UiPackage::CreateObject(ui.packageName, "CoinAni");
  if (coin == nullptr) return nullptr;
  coin->SetName("CoinAni");
  coin->SetTouchable(false);
  coin->SetScale({kCoinScale, kCoinScale});
  coin->SetPosition(PagePositionOver(*ui.page->coinsCollectGGraph, *coin));
  return ui.page->mainPage->AddChild(std::move(coin));
}

Sequence RewardFlight::GenerateCoins(int coinNum, int shownCoins) {
  if (coinNum <= 0) co_return;
  labelCoins = shownCoins;
  SoundManager::Instance()->PlayEffect(kCoinsBurstClip);
  const int num = GenerateCoinNum(coinNum);
  // Whole-number division: 5 coins fly as 8 with a share of 0, and the last one brings all 5.
  const int share = coinNum / num;
  const std::vector<Vec2> offsets = RandomOffsets(num);
  // Weak references, because a coin may be destroyed while the sequence waits between frames.
  std::vector<WeakRef<UiObject>> coins;
  for (const Vec2 offset : offsets) {
    UiObject* coin = GenerateOneCoin();
    // The burst ends at the first coin that cannot be made; those already there still fly.
    if (coin == nullptr) break;
    coin->SetPosition(coin->Position() + offset);
    coins.emplace_back(coin);
    co_await MoveToTarget3(coin);
  }
  for (size_t i = 0; i < coins.size(); ++i) {
    // The last coin brings the remainder, so that the label reaches the total as it lands.
    const bool last = i + 1 == coins.size();
    // For 125 coins, 12 fly with a share of 10: eleven bring 10 and the last 15. Counting the
    // coins really made keeps the sum right: if only 3 exist, they bring 10, 10 and 105.
    const int amount = last ? coinNum - share * static_cast<int>(coins.size() - 1) : share;
    // Counted before the start, since MoveToTarget2 takes the coin off again and may do so at once
    // when it is gone.
    ++coinsInFlight;
    ui.StartSequence(MoveToTarget2(coins[i].Get(), amount));
    co_await WaitSeconds{0.1};
  }
  co_await WaitSeconds{0.5};
  // A coin still on its way would count on top of the total set after the flight.
  co_await WaitUntil{[this] { return coinsInFlight <= 0; }};
}

Sequence RewardFlight::MoveToTarget3(UiObject* gObject) {
  WeakRef<UiObject> coin(gObject);
  if (gObject == nullptr) co_return;
  // The goal is fixed before the loop; worked out inside it, it would move down with the coin and
  // never be reached.
  const Vec2 target = gObject->Position() + kDrop;
  for (UiObject* c = coin.Get(); c != nullptr && (target - c->Position()).Length() > kArrived;
       c = coin.Get()) {
    c->SetPosition(MoveTowards(c->Position(), target, Time::DeltaTime() * kDropSpeed));
    co_await NextFrame{};
  }
}

Sequence RewardFlight::MoveToTarget2(UiObject* gObject, int amount) {
  WeakRef<UiObject> coin(gObject);
  while (UiObject* c = coin.Get()) {
    if (ui.page->coinsTarget == nullptr || ui.page->mainPage == nullptr) break;
    // Worked out anew each frame, so the coin still reaches a label that moves.
    const Vec2 target = PagePositionOver(*ui.page->coinsTarget, *c);
    if ((target - c->Position()).Length() <= kArrived) break;
    c->SetPosition(MoveTowards(c->Position(), target, Time::DeltaTime() * kFlySpeed));
    co_await NextFrame{};
  }
  // Counts off landed, stopped and vanished coins alike; a path that skipped this would leave
  // GenerateCoins waiting forever.
  --coinsInFlight;
  UiObject* c = coin.Get();
  if (c == nullptr) co_return;
  ui.PlayParticle(ui.page->coinsWrapper);
  c->Dispose();
  labelCoins += amount;
  if (ui.page->coinLabe != nullptr) ui.page->coinLabe->SetText(std::to_string(labelCoins));
  SoundManager::Instance()->PlayEffect(kCoinLandClip);
}

Sequence RewardFlight::StartRewardStarAnim() {
  co_await NextFrame{};
  if (ui.deltaStarNum <= 0) co_return;
  // Copied, because the callbacks below run later, and deltaStarNum is set to zero in the
  // meantime.
  const int stars = ui.deltaStarNum;
  for (size_t i = 0; i < ui.page->starsOB.size(); ++i) {
    if (ui.page->starsOB[i] == nullptr) continue;
    ui.page->starsOB[i]->SetScale({0, 0});
    // With 2 stars won, the first two are visible and the third is hidden.
    ui.page->starsOB[i]->SetVisible(static_cast<int>(i) < stars);
  }
  if (ui.page->aniStarTransition == nullptr) {
    ui.deltaStarNum = 0;
    ui.StartSequence(StartMoveToTarget(stars));
    co_return;
  }
  for (int i = 0; i < 3; ++i) {
    // The hooks are "sound01" to "sound03"; with 2 stars won, the third one stays silent.
    ui.page->aniStarTransition->SetHook("sound0" + std::to_string(i + 1), [stars, i] {
      if (stars > i) SoundManager::Instance()->PlayEffect(kStarUpClip);
    });
  }
  ui.page->aniStarTransition->Play([this, stars] {
    ui.StartSequence(StartMoveToTarget(stars));
    ui.deltaStarNum = 0;
  });
}

Sequence RewardFlight::StartMoveToTarget(int num) {
  // Capped at the number of star objects on the page, which also bounds the trail lookups below.
  const int stars = std::min(num, static_cast<int>(ui.page->starsOB.size()));
  for (int i = 0; i < stars; ++i) {
    const auto at = static_cast<size_t>(i);
    if (ui.page->starsOB[at] == nullptr || ui.page->btnStarChest == nullptr || ui.page->mainPage == nullptr)
      continue;
    co_await MoveToTarget(ui.page->starsOB[at],
                          PagePositionOver(*ui.page->btnStarChest, *ui.page->starsOB[at]), kStarEndScale,
                          ui.page->starsGGraph[at], ui.page->trailWrappers[at]);
    // Each landing uses the next clip: 17, 18, then 19.
    SoundManager::Instance()->PlayEffect(kStarLandFirstClip + i);
  }
  ui.StartSequence(StartRewardLevelAnim());
  // When isLevelNumChanged is set, this sequence leaves the taps switched off.
  if (!ui.page->isLevelNumChanged && ui.page->mainPage != nullptr) ui.page->mainPage->SetTouchable(true);
}

Sequence RewardFlight::MoveToTarget(UiObject* ob, Vec2 target, Vec2 scale, UiGraph* gGraph,
                                    std::shared_ptr<ParticleWrapper> goWrapper) {
  WeakRef<UiObject> star(ob);
  WeakRef<UiGraph> trail(gGraph);
  if (goWrapper) goWrapper->Show();
  while (UiObject* s = star.Get()) {
    if ((target - s->Position()).Length() <= kArrived) break;
    const float dt = Time::DeltaTime();
    s->SetPosition(MoveTowards(s->Position(), target, dt * kStarSpeed));
    // Scale and position move independently, and only the position ends the loop. From (1, 1) to
    // (0.5, 0.5) is about 0.71, so shrinking takes roughly 0.14 seconds.
    s->SetScale(MoveTowards(s->Scale(), scale, dt * kStarScaleSpeed));
    // The trail rides with its star.
    if (UiGraph* t = trail.Get()) t->SetPosition(s->Position());
    co_await NextFrame{};
  }
  // Scaled to nothing instead of disposed, because the star belongs to the page and is used again
  // for the next win.
  if (UiObject* s = star.Get()) s->SetScale({0, 0});
  ui.PlayParticle(ui.page->starChestHitWrapper);
  if (ui.page->aniChestTransition != nullptr) ui.page->aniChestTransition->Play();
  if (goWrapper) goWrapper->Hide();
  if (ui.page->barStarChest == nullptr) co_return;
  ui.page->barStarChest->SetValue(ui.page->barStarChest->Value() + 1);
  // With a maximum of 20, the star that lifts the bar to 20 triggers the chest effect and status;
  // a further star is held at 20 and triggers them again.
  if (ui.page->barStarChest->Value() >= ConfigText::BoxMaxStarNum()) {
    ui.page->barStarChest->SetValue(ConfigText::BoxMaxStarNum());
    ui.PlayParticle(ui.page->chestOpenWrappers[1]);
    ui.SetBoxStarStatus();
  }
}

Sequence RewardFlight::StartRewardLevelAnim() {
  co_await NextFrame{};
  // Without new progress or a transition the task step is skipped, but the level-up animation must
  // still follow, as it ends the chain on both paths.
  if (ui.economy->task->deltaTaskValue <= 0 || ui.page->btnTaskTransition == nullptr) {
    ui.economy->task->deltaTaskValue = 0;
    ui.page->PlayAddLevelAnim();
    co_return;
  }
  ui.economy->task->deltaTaskValue = 0;
  ui.page->btnTaskTransition->Play([this] {
    if (ui.taskValue >= ui.TaskTarget()) {
      ui.PlayParticle(ui.page->progressCompleteWrapper);
      SoundManager::Instance()->PlayEffect(kTaskCompleteClip);
    }
    ui.page->PlayAddLevelAnim();
  });
}

}  // namespace Kestrune::Zentavo

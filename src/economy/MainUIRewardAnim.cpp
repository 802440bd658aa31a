/*
 * Plays the reward sequence on the main page, where each stage leads to the next: coins burst out
 * and fly to the counter, earned stars fly to the chest, then the task button and level animations
 * follow. totalCoinNum already holds the new sum, so the flight only brings the label up to it.
 * deltaCoinNum, deltaStarNum and deltaTaskValue say how much is still to be shown, and each is
 * cleared by its own stage. Objects can vanish while a sequence is suspended, so the moving ones
 * are held as WeakRef and looked up again after each frame.
 */
#include <algorithm>
#include <cstdlib>

#include "data/ConfigText.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/UiPackage.h"
#include "platform/UiProgressBar.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kCoinsBurstClip = 20;
constexpr int kCoinLandClip = 21;
constexpr int kStarUpClip = 16;
constexpr int kStarLandFirstClip = 17;
constexpr int kTaskCompleteClip = 23;
constexpr float kArrived = 0.2f;
constexpr float kDropSpeed = 1000;
constexpr float kFlySpeed = 3000;
constexpr float kStarSpeed = 2600;
constexpr float kStarScaleSpeed = 5;
constexpr float kCoinScale = 0.3f;
constexpr Vec2 kDrop{0, 100};
constexpr Vec2 kStarEndScale{0.5f, 0.5f};

}  // namespace

// Gives the position in mainPage coordinates that puts the centre of object on the centre of
// target: a centre at (200, 300) and a size of 40 by 40 give (180, 280). mainPage is used
// unchecked, so test it before the call.
Vec2 MainUI::PagePositionOver(const UiObject& target, const UiObject& object) const {
  const Vec2 centre = mainPage->GlobalToLocal(target.LocalToGlobal(target.Size() * 0.5f));
  return centre - object.Size() * 0.5f;
}

void MainUI::PlayCoinAnim(MyWindow* myWindow) {
  if (deltaCoinNum <= 0) return;
  if (myWindow == nullptr) {
    StartSequence(StartRewardCoinAnim(deltaCoinNum));
    return;
  }
  StartSequence(RewardAfterClose(WeakRef<MyWindow>(myWindow)));
}

// The coins that wait when the window has closed are the ones that fly.
Sequence MainUI::RewardAfterClose(WeakRef<MyWindow> window) {
  const WaitUntil closed{[window] { return window.Get() == nullptr || !window.Get()->IsShowing(); }};
  co_await closed;
  co_await StartRewardCoinAnim(deltaCoinNum);
}

Sequence MainUI::StartRewardCoinAnim(int coinNum) {
  co_await WaitSeconds{0.5};
  if (mainPage != nullptr) mainPage->SetBatching(false);
  co_await GenerateCoins(coinNum);
  if (mainPage != nullptr) mainPage->SetBatching(true);
  // Sets the true total whatever the coins counted, which also covers a flight that made no coins.
  if (coinLabe != nullptr) coinLabe->SetText(std::to_string(totalCoinNum));
  deltaCoinNum = 0;
  co_await StartRewardStarAnim();
  // While aniStarTransition plays, deltaStarNum is still above 0 and touch is not given back here;
  // StartMoveToTarget does that after the stars have landed.
  if (deltaStarNum <= 0 && mainPage != nullptr) mainPage->SetTouchable(true);
}

// Between 8 and 15 coins stand for any amount: 40 gives 8, 137 gives 13 and 500 gives 15. The
// result is never 0, so GenerateCoins can divide by it.
int MainUI::GenerateCoinNum(int coinNum) {
  if (coinNum < 100) return 8;
  if (coinNum > 150) return 15;
  return coinNum / 10;
}

std::vector<Vec2> MainUI::RandomOffsets(int num) {
  std::vector<Vec2> offsets;
  offsets.reserve(static_cast<size_t>(std::max(num, 0)));
  for (int i = 0; i < num; ++i) {
    offsets.push_back(
        {static_cast<float>(Random::Range(-150, 100)), static_cast<float>(Random::Range(-200, -150))});
  }
  return offsets;
}

// The page owns the coin once it is added. Null means that no coin could be made.
UiObject* MainUI::GenerateOneCoin() {
  if (mainPage == nullptr || coinsCollectGGraph == nullptr) return nullptr;
  std::unique_ptr<UiComponent> coin = UiPackage::CreateObject(packageName, "CoinAni");
  if (coin == nullptr) return nullptr;
  coin->SetName("CoinAni");
  coin->SetTouchable(false);
  coin->SetScale({kCoinScale, kCoinScale});
  coin->SetPosition(PagePositionOver(*coinsCollectGGraph, *coin));
  return mainPage->AddChild(std::move(coin));
}

Sequence MainUI::GenerateCoins(int coinNum) {
  if (coinNum <= 0) co_return;
  SoundManager::Instance()->PlayEffect(kCoinsBurstClip);
  const int num = GenerateCoinNum(coinNum);
  // For 137 coins num is 13 and share is 10, so twelve coins bring 10 each and the last brings 17.
  // For 5 coins share is 0 and the last brings all 5.
  const int share = coinNum / num;
  const std::vector<Vec2> offsets = RandomOffsets(num);
  std::vector<WeakRef<UiObject>> coins;
  for (const Vec2 offset : offsets) {
    UiObject* coin = GenerateOneCoin();
    // The coins made so far still carry the full amount, because the last one's part is worked out
    // from coins.size() and not from num.
    if (coin == nullptr) break;
    coin->SetPosition(coin->Position() + offset);
    coins.emplace_back(coin);
    // Awaiting the drop puts the coins out one after another; 100 units at 1000 a second take
    // about 0.1 seconds each.
    co_await MoveToTarget3(coin);
  }
  for (size_t i = 0; i < coins.size(); ++i) {
    // The last coin brings the remainder, so that the label reaches the total as it lands.
    const bool last = i + 1 == coins.size();
    const int amount = last ? coinNum - share * static_cast<int>(coins.size() - 1) : share;
    // Counted before the sequence starts, since a coin that is already gone can end MoveToTarget2
    // at once and lower the count again.
    ++coinsInFlight;
    StartSequence(MoveToTarget2(coins[i].Get(), amount));
    co_await WaitSeconds{0.1};
  }
  co_await WaitSeconds{0.5};
  // A coin still on its way would count on top of the total set after the flight.
  co_await WaitUntil{[this] { return coinsInFlight <= 0; }};
}

Sequence MainUI::MoveToTarget3(UiObject* gObject) {
  WeakRef<UiObject> coin(gObject);
  if (gObject == nullptr) co_return;
  const Vec2 target = gObject->Position() + kDrop;
  for (UiObject* c = coin.Get(); c != nullptr && (target - c->Position()).Length() > kArrived;
       c = coin.Get()) {
    c->SetPosition(MoveTowards(c->Position(), target, Time::DeltaTime() * kDropSpeed));
    co_await NextFrame{};
  }
}

Sequence MainUI::MoveToTarget2(UiObject* gObject, int tempNum) {
  WeakRef<UiObject> coin(gObject);
  while (UiObject* c = coin.Get()) {
    if (coinsTarget == nullptr || mainPage == nullptr) break;
    // Worked out anew for each frame, so the coin still lands on coinsTarget if that moves.
    const Vec2 target = PagePositionOver(*coinsTarget, *c);
    if ((target - c->Position()).Length() <= kArrived) break;
    c->SetPosition(MoveTowards(c->Position(), target, Time::DeltaTime() * kFlySpeed));
    co_await NextFrame{};
  }
  // Lowered on every way out of the loop, even when the coin has gone; otherwise GenerateCoins
  // would wait without end.
  --coinsInFlight;
  UiObject* c = coin.Get();
  if (c == nullptr) co_return;
  PlayParticle(coinsWrapper);
  c->Dispose();
  // Adds to the number on the label, because totalCoinNum has held the whole sum since
  // ReceiveCoin: a label of 200 and a tempNum of 10 give 210.
  if (coinLabe != nullptr) coinLabe->SetText(std::to_string(std::atoi(coinLabe->Text().c_str()) + tempNum));
  SoundManager::Instance()->PlayEffect(kCoinLandClip);
}

Sequence MainUI::StartRewardStarAnim() {
  co_await NextFrame{};
  if (deltaStarNum <= 0) co_return;
  // A copy, because deltaStarNum returns to 0 while the sequences still need the count.
  const int stars = deltaStarNum;
  for (size_t i = 0; i < starsOB.size(); ++i) {
    if (starsOB[i] == nullptr) continue;
    starsOB[i]->SetScale({0, 0});
    starsOB[i]->SetVisible(static_cast<int>(i) < stars);
  }
  if (aniStarTransition == nullptr) {
    deltaStarNum = 0;
    StartSequence(StartMoveToTarget(stars));
    co_return;
  }
  // With two stars, sound01 and sound02 play the clip and sound03 stays silent. The hooks are set
  // again for each run because they hold that run's count.
  for (int i = 0; i < 3; ++i) {
    aniStarTransition->SetHook("sound0" + std::to_string(i + 1), [stars, i] {
      if (stars > i) SoundManager::Instance()->PlayEffect(kStarUpClip);
    });
  }
  aniStarTransition->Play([this, stars] {
    StartSequence(StartMoveToTarget(stars));
    deltaStarNum = 0;
  });
}

Sequence MainUI::StartMoveToTarget(int num) {
  const int stars = std::min(num, static_cast<int>(starsOB.size()));
  for (int i = 0; i < stars; ++i) {
    const auto at = static_cast<size_t>(i);
    if (starsOB[at] == nullptr || btnStarChest == nullptr || mainPage == nullptr) continue;
    // Awaited, so each star lands before the next one leaves. The landing clips climb with i: 17,
    // then 18, then 19.
    co_await MoveToTarget(starsOB[at], PagePositionOver(*btnStarChest, *starsOB[at]), kStarEndScale,
                          starsGGraph[at], trailWrappers[at]);
    SoundManager::Instance()->PlayEffect(kStarLandFirstClip + i);
  }
  StartSequence(StartRewardLevelAnim());
  if (!isLevelNumChanged && mainPage != nullptr) mainPage->SetTouchable(true);
}

Sequence MainUI::MoveToTarget(UiObject* ob, Vec2 target, Vec2 scale, UiGraph* gGraph,
                              std::shared_ptr<ParticleWrapper> goWrapper) {
  WeakRef<UiObject> star(ob);
  WeakRef<UiGraph> trail(gGraph);
  if (goWrapper) goWrapper->Show();
  while (UiObject* s = star.Get()) {
    if ((target - s->Position()).Length() <= kArrived) break;
    const float dt = Time::DeltaTime();
    s->SetPosition(MoveTowards(s->Position(), target, dt * kStarSpeed));
    s->SetScale(MoveTowards(s->Scale(), scale, dt * kStarScaleSpeed));
    // The trail rides with its star.
    if (UiGraph* t = trail.Get()) t->SetPosition(s->Position());
    co_await NextFrame{};
  }
  // Hides the star without disposing it, as starsOB uses it again for the next reward.
  if (UiObject* s = star.Get()) s->SetScale({0, 0});
  PlayParticle(starChestHitWrapper);
  if (aniChestTransition != nullptr) aniChestTransition->Play();
  if (goWrapper) goWrapper->Hide();
  if (barStarChest == nullptr) co_return;
  barStarChest->SetValue(barStarChest->Value() + 1);
  if (barStarChest->Value() >= ConfigText::BoxMaxStarNum()) {
    barStarChest->SetValue(ConfigText::BoxMaxStarNum());
    PlayParticle(chestOpenWrappers[1]);
    SetBoxStarStatus();
  }
}

Sequence MainUI::StartRewardLevelAnim() {
  co_await NextFrame{};
  if (deltaTaskValue <= 0 || btnTaskTransition == nullptr) {
    deltaTaskValue = 0;
    PlayAddLevelAnim();
    co_return;
  }
  deltaTaskValue = 0;
  // PlayAddLevelAnim comes last on both paths: directly when there is no task progress to show,
  // otherwise after the button's transition, where a taskValue at its target adds the completion
  // effect.
  btnTaskTransition->Play([this] {
    if (taskValue >= TaskTarget()) {
      PlayParticle(progressCompleteWrapper);
      SoundManager::Instance()->PlayEffect(kTaskCompleteClip);
    }
    PlayAddLevelAnim();
  });
}

}  // namespace Kestrune::Zentavo

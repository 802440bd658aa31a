#pragma once

#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Trackable.h"
#include "platform/UiGraph.h"
#include "platform/UiObject.h"

namespace Kestrune::Zentavo {

class MainUI;
class MyWindow;
class ParticleWrapper;

// The reward flights on the main page after coins and stars were won: the coins burst out at the
// collecting point, drop and fly one after another into the coin label, which counts up from the
// amount it showed as each lands; then the won stars fly into the star chest, the task button shows
// its progress and the play button its level-up animation. The sequences run on MainUI.
class RewardFlight {
 public:
  explicit RewardFlight(MainUI& ui) : ui(ui) {}

  // Starts the coin flight when coins are waiting (after `window` has closed, when given).
  void PlayCoinAnim(MyWindow* window);
  // The reward sequence for `coinNum` coins received and not yet shown on the coin label.
  Platform::Sequence StartRewardCoinAnim(int coinNum);

  // How many coins fly for an amount (8 to 15).
  static int GenerateCoinNum(int coinNum);
  // Where each of `num` coins bursts to, around the collecting point.
  static std::vector<Platform::Vec2> RandomOffsets(int num);

  // The coin flight of `coinNum` coins onto a label that shows `shownCoins` when it starts.
  Platform::Sequence GenerateCoins(int coinNum, int shownCoins);
  // The won stars (MainUI's deltaStarNum) rise and fly into the star chest.
  Platform::Sequence StartRewardStarAnim();

 private:
  Platform::Sequence RewardAfterClose(Platform::WeakRef<MyWindow> window);
  Platform::UiObject* GenerateOneCoin();
  // A coin's short drop after its burst.
  Platform::Sequence MoveToTarget3(Platform::UiObject* gObject);
  // A coin's flight to the label; on landing the label shows `labelCoins` plus the coin's `amount`.
  Platform::Sequence MoveToTarget2(Platform::UiObject* gObject, int amount);
  // The first `num` stars into the star chest, one after another, then the task progress.
  Platform::Sequence StartMoveToTarget(int num);
  // One star with its trail to `target`, shrinking to `scale`; it lands in the star chest's bar.
  Platform::Sequence MoveToTarget(Platform::UiObject* ob, Platform::Vec2 target, Platform::Vec2 scale,
                                  Platform::UiGraph* gGraph, std::shared_ptr<ParticleWrapper> goWrapper);
  Platform::Sequence StartRewardLevelAnim();
  // Where `object`, a child of the main page, lies centred over `target`, in the main page's space.
  Platform::Vec2 PagePositionOver(const Platform::UiObject& target, const Platform::UiObject& object) const;

  MainUI& ui;
  // Coins started on their flight to the label and not landed yet.
  int coinsInFlight = 0;
  // What the coin label shows during a flight.
  int labelCoins = 0;
};

}  // namespace Kestrune::Zentavo

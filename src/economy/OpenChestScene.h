#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/SceneNode.h"
#include "platform/Sequence.h"
#include "platform/Trackable.h"
#include "platform/UiButton.h"
#include "platform/UiWindow.h"

namespace Kestrune::Zentavo {

class MainUI;
class ParticleWrapper;
class Wallet;
struct PlayerProfile;

// The full-screen scene of a chest being opened: the chest falls and idles until the open tap, then
// opens, and a card shows the coin prize, which is paid at the open tap; "btnReward" leaves. From the
// chest's move on to the paid prize the chest is stored as pending, so that a chest whose scene was
// quit can be opened again.
class OpenChestScene {
 public:
  OpenChestScene(Wallet& wallet, MainUI& ui) : wallet(wallet), ui(ui) {}

  // The opening of the level chest (or the star chest) began and its prize is not paid yet.
  static bool IsPending(bool levelChest);
  // Shows the scene for that chest; `moveOn`, when given, moves the chest on in the stored change
  // that marks it pending.
  void Open(bool levelChest, const std::function<void(PlayerProfile&)>& moveOn);
  // Builds and shows the scene for the chest that isLevelOpen names.
  void Show();
  // The scene is on screen.
  bool IsShowing() const { return window != nullptr; }
  void BtnOpen_OnClick();
  void BtnReward_OnClick();
  // Draws a chest's coin prize.
  static int CoinPrize();

  // The chest being opened is the level chest (false: the star chest).
  bool isLevelOpen = false;
  // The scene has passed its open tap.
  bool chestIsOpenStatus = false;

 private:
  // The name of a chest animation for the chest being opened.
  std::string AnimationName(std::string_view name) const;
  // The chest skeleton's listeners: the end of its first animation, its events, and after the open
  // tap every start and completion of an animation.
  void SkeletonAnim01(const std::string& animation);
  void HandleEvent(const std::string& eventName);
  void HanleOpenStart(const std::string& animation);
  void HanleOpenComplete(const std::string& animation);
  // Plays a random idle fidget every 1.5 seconds until the chest is opened.
  Platform::Sequence SkeletonAnimLoop();
  void Destroy();

  Wallet& wallet;
  MainUI& ui;
  Platform::UiWindow* window = nullptr;
  Platform::UiButton* btnOpen = nullptr;
  Platform::UiButton* btnReward = nullptr;
  Platform::WeakRef<Platform::SceneNode> chestSkeleton;
  std::shared_ptr<ParticleWrapper> chestOpenBurst;
  std::shared_ptr<ParticleWrapper> chestParticle;
  std::shared_ptr<ParticleWrapper> chestCardPlaceParticle;
  // The idle loop of the scene on screen; a scene rebuilt before the old loop's next step starts afresh.
  Platform::SequenceHandle chestIdleLoop;
};

}  // namespace Kestrune::Zentavo

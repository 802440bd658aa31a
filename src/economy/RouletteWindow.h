#pragma once

#include <memory>

#include "platform/Sequence.h"

namespace Kestrune::Zentavo {

class LuckyRoll;
class MainUI;
class MyWindow;
class Wallet;
struct PlayerProfile;

// The roulette window: a paid spin (rewarded ad kind RouletteSpin) of the wheel while spins are left
// today and the cool-down after the last spin is over, and the prize it stops on.
class RouletteWindow {
 public:
  RouletteWindow(PlayerProfile& profile, Wallet& wallet, MainUI& ui);
  ~RouletteWindow();

  // Opens the window, built on the first opening.
  void Open();
  // Asks for a spin: an ad when spins are left, none runs and the cool-down is over.
  void BtnStart_OnClick();
  // The pay-out of the ad: the spin starts.
  void Rewarded();
  // The wheel has stopped on `priceLevel` (1..6): counts the spin and pays the prize.
  void End(int priceLevel);

  MyWindow* Window() const { return window; }
  // The wheel's motion, made with the window.
  LuckyRoll* Wheel() const { return luckyRoll.get(); }
  // Seconds left of the cool-down; a spin is running.
  int secondsLeft = 0;
  bool isSpinning = false;

 private:
  // The cool-down, one second a step, shown on "btnStart".
  Platform::Sequence CountDown();
  // The spins-left text.
  void SetTimes();

  PlayerProfile& profile;
  Wallet& wallet;
  MainUI& ui;
  MyWindow* window = nullptr;
  std::unique_ptr<LuckyRoll> luckyRoll;
  Platform::SequenceHandle countDown;
};

}  // namespace Kestrune::Zentavo

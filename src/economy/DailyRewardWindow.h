#pragma once

#include <array>

#include "economy/DailyCalendar.h"
#include "platform/UiComponent.h"

namespace Kestrune::Zentavo {

class MainUI;
class MyWindow;
class Wallet;
struct PlayerProfile;

// The daily reward window: the calendar of seven days, today's reward, a claim and a doubled claim
// through rewarded ad kind DailyDoubled. It is built on each showing and destroyed when it closes.
class DailyRewardWindow {
 public:
  DailyRewardWindow(PlayerProfile& profile, Wallet& wallet, MainUI& ui)
      : profile(profile), wallet(wallet), ui(ui) {}

  // Builds and shows the window; nothing while one exists.
  void Show();
  void BtnReward_OnClick();
  void BtnAd_OnClick();
  // Pays today's reward (twice with `isDouble`) and marks the day claimed, once a day.
  void Rewarded(bool isDouble);
  // "btnContinue" and "closeBtn": lets claimed coins fly and destroys the window.
  void BtnContinue_OnClick();

  // The window while it exists, and its calendar cells (day 1 first).
  MyWindow* Window() const { return window; }
  const std::array<Platform::UiComponent*, DailyCalendar::kDays>& Items() const { return items; }

 private:
  PlayerProfile& profile;
  Wallet& wallet;
  MainUI& ui;
  MyWindow* window = nullptr;
  std::array<Platform::UiComponent*, DailyCalendar::kDays> items{};
};

}  // namespace Kestrune::Zentavo

#pragma once

#include "platform/Sequence.h"
#include "platform/UiButton.h"
#include "platform/UiEvent.h"
#include "platform/UiProgressBar.h"
#include "platform/UiText.h"

namespace Kestrune::Zentavo {

class MainUI;
class MyWindow;
class Wallet;
struct PlayerProfile;

// The weekday task: Monday to Friday one task a day (TaskRules), its progress, the task window with
// its bar and claim, and the main page's task button with the period's count-down.
class TaskWindow {
 public:
  TaskWindow(PlayerProfile& profile, Wallet& wallet, MainUI& ui) : profile(profile), wallet(wallet), ui(ui) {}

  // Adds progress to today's task, up to its target, once the player has reached the task level.
  void AddProgress(int num);
  // Opens the window (built on the first opening).
  void Open();
  // The task button's labels, pictures, count-down and effect hook on a weekday.
  void SetTaskButton();
  // Today's target (0 on a day without a task).
  int Target() const;
  bool IsTaskDay() const;

  MyWindow* Window() const { return window; }
  Platform::UiButton* RewardButton() const { return btnReward; }
  Platform::UiButton* CloseButton() const { return closeBtn; }
  Platform::UiProgressBar* Bar() const { return bar; }

  int deltaTaskValue = 0;  // progress added and not yet flown to the task button

 private:
  // Claims today's reward once.
  void BtnReward_OnClick(Platform::UiEventContext& context);
  // Counts the task period down once a second until it is up or the task is complete.
  Platform::Sequence CountDown();

  PlayerProfile& profile;
  Wallet& wallet;
  MainUI& ui;
  MyWindow* window = nullptr;
  Platform::UiButton* btnReward = nullptr;
  Platform::UiButton* closeBtn = nullptr;
  Platform::UiProgressBar* bar = nullptr;
  Platform::UiText* timeLabel = nullptr;
};

}  // namespace Kestrune::Zentavo

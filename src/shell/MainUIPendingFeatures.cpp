#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

// The main page's buttons of features that are still being built: each says so in the log and does
// nothing else, so that a tap is never lost silently.
namespace {

void NotYet(std::string_view feature) {
  Platform::Log::Write(std::string(feature) + " is not available yet");
}

}  // namespace

void MainUI::BtnEdit_OnClick(Platform::UiEventContext&) { NotYet("The name window"); }
void MainUI::BtnRoulette_OnClick(Platform::UiEventContext&) { NotYet("The roulette"); }
void MainUI::BtnTask_OnClick(Platform::UiEventContext&) { NotYet("The task window"); }

bool MainUI::IsHasTask() const { return dayOfWeek != 6 && dayOfWeek != 7; }

// The task window is still to come, but the day's progress is already counted, capped at the target.
void MainUI::AddTaskValue(int num) {
  if (totalLevelNum < taskUserLevel || dayOfWeek < 1 || dayOfWeek > 5) return;
  const int target = taskInfo[static_cast<size_t>(dayOfWeek - 1)].X;
  taskValue += num;
  deltaTaskValue += num;
  if (taskValue >= target) {
    deltaTaskValue -= taskValue - target;
    taskValue = target;
  }
  Platform::Preferences::Get().SetInt(PlayerDataKey::taskValue, taskValue);
}

}  // namespace Kestrune::Zentavo

/*
 * Forwards the task target, progress and button tap to the task window; the tap's event context
 * goes unused.
 */
#include "economy/Economy.h"
#include "economy/TaskWindow.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

int MainUI::TaskTarget() const {
  return economy->task->Target();
}

void MainUI::AddTaskValue(int num) {
  economy->task->AddProgress(num);
}

void MainUI::BtnTask_OnClick(Platform::UiEventContext&) {
  economy->task->Open();
}

}  // namespace Kestrune::Zentavo

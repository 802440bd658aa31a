#include "economy/TaskWindow.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

int MainUI::TaskTarget() const {
  return task->Target();
}

void MainUI::AddTaskValue(int num) {
  task->AddProgress(num);
}

void MainUI::BtnTask_OnClick(Platform::UiEventContext&) {
  task->Open();
}

}  // namespace Kestrune::Zentavo

#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

// The main page's buttons of features that are still being built: each says so in the log and does
// nothing else, so that a tap is never lost silently.
namespace {

void NotYet(std::string_view feature) {
  std::string line{feature};
  line += " is not available yet";
  Platform::Log::Write(line);
}

}  // namespace

void MainUI::BtnTask_OnClick(Platform::UiEventContext&) { NotYet("The task window"); }

bool MainUI::IsHasTask() const { return dayOfWeek != 6 && dayOfWeek != 7; }

// Task progress is counted once the tasks are built.
void MainUI::AddTaskValue(int) {}

}  // namespace Kestrune::Zentavo

#include "platform/Log.h"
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

}  // namespace Kestrune::Zentavo

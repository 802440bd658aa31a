/*
 * Hands a tap on the edit button over to the name window.
 */
#include "shell/MainUI.h"
#include "shell/NameWindow.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void MainUI::BtnEdit_OnClick(UiEventContext&) {
  nameWindow->Open();
}

}  // namespace Kestrune::Zentavo

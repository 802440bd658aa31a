#include "platform/Log.h"
#include "platform/UiButton.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void MainUI::ShowCoinNoAdWin() {
  if (noAdWin == nullptr) {
    ShowMyWindow(noAdWin, packageName, "PopUpNoAd");
    UiComponent* content = noAdWin->ContentPane();
    if (auto* text = TransformHelper::GFindChildAs<UiText>(content, "textLabel")) {
      text->SetMarkup(LanguageReader::GetText("CoinWin", "coin03"));
    }
    if (auto* ok = TransformHelper::GFindChildAs<UiButton>(content, "btnOk")) {
      ok->SetTitleMarkup(LanguageReader::GetText("Common", "common04"));
      ok->onClick.Add([this](UiEventContext& context) { CloseBtn_OnClick(context); });
    }
  }
  noAdWin->Show();
}

// The store window comes with the store list; until then the button only sounds.
void MainUI::BtnAdd_OnClick() {
  PlayButtonClip();
  Log::Write("The store is not open yet");
}

}  // namespace Kestrune::Zentavo

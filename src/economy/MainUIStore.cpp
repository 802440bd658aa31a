#include "economy/NoAdWindow.h"
#include "platform/Log.h"
#include "platform/UiButton.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void MainUI::ShowCoinNoAdWin() {
  if (noAd->window == nullptr) {
    ShowMyWindow(noAd->window, packageName, "PopUpNoAd");
    UiComponent* content = noAd->window->ContentPane();
    if (auto* title = TransformHelper::GFindChildAs<UiText>(content, "titleLabel")) {
      title->SetMarkup(LanguageReader::GetText("CoinWin", "coin05"));
    }
    if (auto* text = TransformHelper::GFindChildAs<UiText>(content, "textLabel")) {
      text->SetMarkup(LanguageReader::GetText("CoinWin", "coin03"));
    }
    if (auto* ok = TransformHelper::GFindChildAs<UiButton>(content, "btnOk")) {
      ok->SetTitleMarkup(LanguageReader::GetText("Common", "common04"));
      ok->onClick.Add([this](UiEventContext& context) { CloseBtn_OnClick(context); });
    }
  }
  noAd->window->Show();
}

// The store window comes with the store list; until then the button only sounds.
void MainUI::BtnAdd_OnClick() {
  PlayButtonClip();
  Log::Write("The store is not open yet");
}

}  // namespace Kestrune::Zentavo

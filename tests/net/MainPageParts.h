#pragma once

#include "platform/UiButton.h"
#include "platform/UiComponent.h"
#include "platform/UiList.h"
#include "platform/UiText.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"

namespace ServerTesting {

// The parts of the main page that the ranking and the name use, as the start-up built them.
struct MainPageParts {
  explicit MainPageParts(const Kestrune::Zentavo::MainUI& mainUI)
      : main(mainUI.page->mainPage),
        rankButton(mainUI.page->btnRank),
        timeLabel(mainUI.page->btnRankTimeLabel),
        rankLabel(mainUI.page->btnRankRankLabel),
        editButton(mainUI.page->btnEdit),
        nameLabel(mainUI.page->nameLabe),
        leftList(mainUI.page->btnLeftList) {}

  Platform::UiComponent* main;
  Platform::UiButton* rankButton;
  Platform::UiText* timeLabel;
  Platform::UiText* rankLabel;
  Platform::UiButton* editButton;
  Platform::UiText* nameLabel;
  Platform::UiList* leftList;
};

}  // namespace ServerTesting

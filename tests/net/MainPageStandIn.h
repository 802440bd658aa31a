#pragma once

#include <memory>

#include "platform/UiButton.h"
#include "platform/UiComponent.h"
#include "platform/UiGraph.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "shell/MainUI.h"

namespace ServerTesting {

// The parts of the main page that the ranking and the name use, set up the way the main page sets
// them: the ranking button with its two labels and its rank-change effect, the edit button, the
// name label and the left button list.
struct MainPageStandIn {
  explicit MainPageStandIn(Kestrune::Zentavo::MainUI& mainUI) {
    auto page = std::make_unique<Platform::UiComponent>();
    page->SetName("mainPageStandIn");
    auto* button = page->Add(std::make_unique<Platform::UiButton>());
    button->SetName("btnRank");
    timeLabel = button->Add(std::make_unique<Platform::UiText>());
    rankLabel = button->Add(std::make_unique<Platform::UiText>());
    auto* effectGraph = button->Add(std::make_unique<Platform::UiGraph>());
    editButton = page->Add(std::make_unique<Platform::UiButton>());
    nameLabel = page->Add(std::make_unique<Platform::UiText>());
    leftList = page->Add(std::make_unique<Platform::UiComponent>());
    leftList->SetPosition({40, 400});
    mainUI.btnRank = button;
    mainUI.btnRankTimeLabel = timeLabel;
    mainUI.btnRankRankLabel = rankLabel;
    mainUI.btnEdit = editButton;
    mainUI.nameLabe = nameLabel;
    mainUI.btnLeftList = leftList;
    mainUI.rankChangeWrapper = mainUI.GenerateParticle("RankChangeParticle", effectGraph, false);
    rankButton = button;
    main = page.get();
    Platform::UiRoot::Get().AddChild(std::move(page));
  }

  Platform::UiComponent* main = nullptr;
  Platform::UiButton* rankButton = nullptr;
  Platform::UiText* timeLabel = nullptr;
  Platform::UiText* rankLabel = nullptr;
  Platform::UiButton* editButton = nullptr;
  Platform::UiText* nameLabel = nullptr;
  Platform::UiComponent* leftList = nullptr;
};

}  // namespace ServerTesting

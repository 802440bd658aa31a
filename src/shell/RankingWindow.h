#pragma once

#include <string>
#include <string_view>

#include "platform/Json.h"
#include "platform/Sequence.h"
#include "platform/UiButton.h"
#include "platform/UiComponent.h"
#include "platform/UiController.h"
#include "platform/UiList.h"
#include "platform/UiText.h"
#include "shell/MyWindow.h"

namespace Kestrune::Zentavo {

class MainUI;

// The weekly ranking window: the table of the running period or a finished period's result, the
// player's own row pinned while it is out of view, the reward button, and the tip for a player without
// a place. It asks the game server for the table and the reward itself, and keeps the main page's
// ranking button showing the player's place and the period's count-down.
class RankingWindow {
 public:
  // Where a ranking document comes from: the pending result of the last upload, a press of the
  // ranking button, or an automatic opening that shows only a finished period.
  enum class Source { Pending, Pressed, Automatic };

  explicit RankingWindow(MainUI& ui);

  // Opens the window from `source`; the ranking button takes no touches until the document is there.
  void Open(Source source);
  // Whether the window is on screen.
  bool IsShowing() const;
  // On every scroll of the list: the pinned own row shows while the own row is out of view.
  void OnScroll();
  // Collects the reward of a finished period.
  void OnRewardClick();
  // The window that tells a player without a place how to get one.
  void ShowTip();
  // Once the period ran out on the ranking button: its count-down starts again on the server clock.
  void RestartRankCountDown();
  // The player's place on the ranking button.
  void ShowRankOnButton(int place);
  // Asks the server for the player's place and shows it on the ranking button when it changed.
  void RefreshSelfRankVal();

  // A text of the ranking's language table.
  static std::string Text(std::string_view key);
  // A place as shown: the number, or nothing without one.
  static std::string PlaceText(int place);

  // The ranking document shown last and the last reward answer.
  Platform::Json getRankDataJson;
  Platform::Json getRankRewardJson;
  // The window's page: 0 the running period, 1 the result of a finished one.
  int rankSelectIndex = 0;
  // The window (rebuilt for every document shown) and the children it is filled through.
  MyWindow* rankWin = nullptr;
  Platform::UiList* rankList = nullptr;
  Platform::UiController* rankController = nullptr;
  Platform::UiText* rankRankLabel = nullptr;
  Platform::UiText* rankTimeLabel = nullptr;
  Platform::UiText* rankNumLabel = nullptr;
  Platform::UiComponent* rankMyRankNode = nullptr;
  Platform::UiButton* rankBtnReward = nullptr;
  Platform::UiButton* rankCloseBtn = nullptr;
  // Height of one row plus the gap, and how many whole rows the list shows at once.
  float rankSpacing = 0;
  int rankViewNum = 0;
  MyWindow* rankTipWin = nullptr;

 private:
  Platform::Sequence Fetch(Source source);
  // Fills and shows the window from a ranking answer; false when the document cannot be read.
  bool Show(const Platform::Json& document, Source source);
  void FillRow(Platform::UiComponent& row, int place, const std::string& name,
               const std::string& stars) const;
  Platform::Sequence CollectReward();
  bool IsRankRunOut() const;

  MainUI& ui;
};

}  // namespace Kestrune::Zentavo

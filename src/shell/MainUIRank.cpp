#include <string>

#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "net/WebRequestHelper.h"
#include "platform/Log.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/RankingWindow.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

Sequence PopRankAfterDelay(MainUI& ui) {
  co_await WaitSeconds{0.2};
  if (MainUI::GetGComponentByName("GamePlay") != nullptr) co_return;
  if (ui.page->mainPage == nullptr || !ui.page->mainPage->VisibleInHierarchy() ||
      !ui.page->mainPage->TouchableInHierarchy())
    co_return;
  UiEventContext automatic;
  ui.BtnRank_OnClick(automatic);
}

// The after-level upload: its answer brings the ranking button's place and the pending result.
Sequence UploadAfterLevel(MainUI& ui) {
  std::string answer;
  co_await WebRequestHelper::UploadData(ui.ReadySendData(), answer);
  const Json uploadDataJson = JsonParser::Parse(answer);
  const Json* data = Protocol::SuccessData(uploadDataJson);
  if (data == nullptr || data->empty()) co_return;
  const std::optional<Protocol::RankingState> ranking = Protocol::RankingState::Read(*data);
  if (!ranking) {
    Platform::Log::Write("UploadData: the answer cannot be read; nothing changes");
    co_return;
  }
  const int my = ranking->selfRank;
  if (my > 0 && my != ui.rankMyRank) ui.PlayParticle(ui.page->rankChangeWrapper);
  ui.ranking->ShowRankOnButton(my);
  ui.rankMyRank = my;
  ui.star_rank_list = ranking->RankData();
  ui.clock->nowServerTime = ranking->time;
  // A device without the server's id takes the server's copy: a new player gets its id, and an
  // installation that missed its restore gets back the coins and solves the server kept for it.
  if (MainUI::GetIntByKey(PlayerDataKey::uuid) == 0) ui.SyncData(uploadDataJson);
  if (ui.clock->rankRemain > 0) {
    ui.clock->rankRemain =
        ServerClock::GetRemainSecond(ui.clock->rankStartTime, ui.clock->rankPeriod, ui.clock->nowServerTime);
    Platform::Log::Write("rankRemain" + std::to_string(ui.clock->rankRemain));
  }
}

}  // namespace

// A second is taken off when it has passed, so that `clock->rankRemain` keeps to the server clock.
Sequence MainUI::RankCountDown() {
  while (clock->rankRemain > 0) {
    const std::string text = ServerClock::GetTimeTextBySecond(clock->rankRemain);
    if (page->btnRankTimeLabel != nullptr) page->btnRankTimeLabel->SetText(text);
    if (ranking->rankTimeLabel != nullptr) ranking->rankTimeLabel->SetText(text);
    co_await WaitSeconds{1};
    --clock->rankRemain;
  }
  ranking->rankSelectIndex = 1;
  if (page->btnRankTimeLabel != nullptr) page->btnRankTimeLabel->SetMarkup(RankingWindow::Text("rank02"));
  PopRankDaley();
}

void MainUI::PopRankDaley() {
  StartSequence(PopRankAfterDelay(*this));
}

void MainUI::PopupRankWin() {
  if (star_rank_list.is_null()) return;
  Log::Write(star_rank_list.dump(-1, ' ', false, Json::error_handler_t::replace));
  const Json* data = JsonParser::Find(star_rank_list, {std::string_view(JsonParser::data)});
  if (data != nullptr && data->is_object() && !data->empty()) {
    if (ranking->IsShowing()) return;
    ranking->rankSelectIndex = 1;
    ranking->Open(RankingWindow::Source::Pending);
    return;
  }
  ranking->RestartRankCountDown();
}

void MainUI::BtnRank_OnClick(UiEventContext& context) {
  ranking->Open(context.sender != nullptr ? RankingWindow::Source::Pressed
                                          : RankingWindow::Source::Automatic);
}

void MainUI::SendUploadData() {
  StartSequence(UploadAfterLevel(*this));
}

}  // namespace Kestrune::Zentavo

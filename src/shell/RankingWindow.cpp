/*
 * Fetches the ranking from the game server, draws it in a popup and pays out the reward of a
 * finished period. Open starts Fetch, which takes the document from MainUI or from the server and
 * hands it to Show; Show rebuilds the window, stores the player's place and fills the rows through
 * FillRow. Place, reward flag and shown result live in MainUI, the period and reward table in its
 * clock, so later steps read what Show wrote there. CollectReward runs from the reward button. The
 * count-down restarts only while the ranking button's label carries the run-out text.
 */
#include "shell/RankingWindow.h"

#include <optional>

#include "data/IconUrl.h"
#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "net/ProgressSync.h"
#include "net/WebRequestHelper.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UiLoader.h"
#include "platform/UiRoot.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

void SetVisible(UiObject* object, bool visible) {
  if (object != nullptr) object->SetVisible(visible);
}

// Player names and star counts come from the server and are shown as they are, never as markup.
void SetPlain(const UiObject* parent, std::string_view name, std::string_view text) {
  if (auto* field = TransformHelper::GFindChildAs<UiText>(parent, name)) field->SetText(text);
}

void SetOwnText(const UiObject* parent, std::string_view name, const std::string& text) {
  if (auto* field = TransformHelper::GFindChildAs<UiText>(parent, name)) field->SetMarkup(text);
}

// Finishes after its caller has returned, once the answer is in. An unreadable answer or an
// unchanged place leaves the button as it is, so a failed request does not wipe a place already
// shown.
Sequence RefreshSelfRank(MainUI& ui) {
  std::string answer;
  co_await WebRequestHelper::GetSelfRankVal(answer);
  const Json document = JsonParser::Parse(answer);
  const Json* data = Protocol::SuccessData(document);
  const auto self = data != nullptr ? Protocol::SelfRank::Read(*data) : std::nullopt;
  if (!self || self->place == ui.rankMyRank) co_return;
  ui.rankMyRank = self->place;
  ui.ranking->ShowRankOnButton(ui.rankMyRank);
}

}  // namespace

RankingWindow::RankingWindow(MainUI& ui) : ui(ui) {}

std::string RankingWindow::Text(std::string_view key) {
  return LanguageReader::GetText("RankWin", key);
}

std::string RankingWindow::PlaceText(int place) {
  return place >= 1 ? std::to_string(place) : std::string();
}

bool RankingWindow::IsShowing() const {
  return rankWin != nullptr && rankWin->IsShowing();
}

// Touches go off before the request so that a second press cannot start a second Fetch. Fetch
// turns them on again in both of its branches; a new early exit there has to do the same, or the
// button stays dead.
void RankingWindow::Open(Source source) {
  ui.PlayButtonClip();
  if (ui.page->btnRank != nullptr) ui.page->btnRank->SetTouchable(false);
  ui.StartSequence(Fetch(source));
}

// The three sources differ in how they treat failure: a pending result falls back to the
// count-down, a press shows a message, and an automatic opening stays silent.
Sequence RankingWindow::Fetch(Source source) {
  if (source == Source::Pending) {
    if (ui.page->btnRank != nullptr) ui.page->btnRank->SetTouchable(true);
    getRankDataJson = ui.star_rank_list;
    if (getRankDataJson.is_null() || !Show(getRankDataJson, source)) RestartRankCountDown();
    co_return;
  }
  Protocol::RankingRequest request;
  if (source == Source::Pressed) request.isGetRank = ui.isRankReward ? 0 : 1;
  request.resultShown = ProgressSync::ResultShownToSend(ui.rankResultShown);
  std::string answer;
  co_await WebRequestHelper::GetRankData(request.ToText(), answer);
  getRankDataJson = JsonParser::Parse(answer);
  if (ui.page->btnRank != nullptr) ui.page->btnRank->SetTouchable(true);
  // An answer that is not a readable ranking counts like no answer at all.
  const bool answered = JsonParser::Get_code(getRankDataJson) == Protocol::kSuccessCode;
  if (source == Source::Pressed) {
    // Show also returns true for a player without a place, who has then seen the tip, so this
    // message is left for answers that hold no readable ranking.
    if (!answered || !Show(getRankDataJson, source)) {
      ui.ShowTipsWin(LanguageReader::GetText("CoinWin", "coin04"), true);
    }
    co_return;
  }
  if (!answered) co_return;
  const auto ranking = Protocol::RankingDocument::Read(getRankDataJson);
  // The order of the tests matters: Show is reached only for a finished period, so an automatic
  // opening never puts a running table on screen.
  if (!ranking || ranking->running || !Show(getRankDataJson, source)) RestartRankCountDown();
}

bool RankingWindow::Show(const Json& document, Source source) {
  const auto ranking = Protocol::RankingDocument::Read(document);
  if (!ranking) return false;
  // From here the finished result is the game's to show; the next requests say so.
  if (!ranking->running && ranking->period) ui.rankResultShown = *ranking->period;
  // An own entry without a place of 1 or more is no place either.
  if (!ranking->own || ranking->own->place < 1) {
    if (source == Source::Pressed) ShowTip();
    RestartRankCountDown();
    return true;
  }

  // A new window is built per document, so each child pointer below is looked up again; one left
  // over would point into the disposed window. A lookup may give null, hence the checks before
  // use.
  if (rankWin != nullptr) UiRoot::Get().DisposeWindow(rankWin);
  ui.windows->Build(rankWin, ui.packageName, "PopUpRank");
  UiComponent* content = rankWin->ContentPane();
  rankList = TransformHelper::GFindChildAs<UiList>(content, "list");
  rankController = content != nullptr ? content->GetController("status") : nullptr;
  rankRankLabel = TransformHelper::GFindChildAs<UiText>(content, "rankLabel");
  rankTimeLabel = TransformHelper::GFindChildAs<UiText>(content, "timeLabel");
  rankNumLabel = TransformHelper::GFindChildAs<UiText>(content, "numLabel");
  rankMyRankNode = TransformHelper::GFindChildAs<UiComponent>(content, "myRankNode");
  rankBtnReward = TransformHelper::GFindChildAs<UiButton>(content, "n44");
  rankCloseBtn = TransformHelper::GFindChildAs<UiButton>(content, "closeBtn");
  if (rankList != nullptr) rankList->onScroll.Add([this] { OnScroll(); });
  if (rankBtnReward != nullptr) {
    rankBtnReward->onClick.Add([this] { OnRewardClick(); });
    rankBtnReward->SetTitleMarkup(Text("rank07"));
  }
  const std::pair<const char*, const char*> texts[] = {{"titleLabel", "rank01"},
                                                       {"endLabel", "rank02"},
                                                       {"textLabel01", "rank04"},
                                                       {"textLabel02", "rank05"},
                                                       {"tipsLabel01", "rank06"}};
  for (const auto& [name, key] : texts) SetOwnText(content, name, Text(key));
  if (rankTimeLabel != nullptr)
    rankTimeLabel->SetText(ServerClock::GetTimeTextBySecond(ui.clock->rankRemain));

  // The place must be stored before any row is filled, because FillRow compares each row with
  // ui.rankMyRank to mark the player's own.
  ui.rankMyRank = ranking->own->place;
  ShowRankOnButton(ui.rankMyRank);
  if (rankMyRankNode != nullptr) {
    rankMyRankNode->SetVisible(false);
    FillRow(*rankMyRankNode, ui.rankMyRank, ranking->own->name, ranking->own->stars);
  }
  const bool rewarded = ui.rankMyRank <= static_cast<int>(ui.clock->rankRewardList.size());
  if (rankRankLabel != nullptr) rankRankLabel->SetText(PlaceText(ui.rankMyRank));
  if (rankNumLabel != nullptr) {
    rankNumLabel->SetText(
        rewarded ? std::to_string(ui.clock->rankRewardList[static_cast<size_t>(ui.rankMyRank - 1)]) : "");
  }

  rankSelectIndex = ranking->running ? 0 : 1;
  if (rankController != nullptr) rankController->SetSelectedIndex(rankSelectIndex);
  ui.isRankReward = !ranking->rewardWaits;
  // The two buttons exclude each other: a finished period with a reward waiting shows only this
  // one, and any other state shows only the close button.
  SetVisible(rankBtnReward, ranking->rewardWaits && rankSelectIndex == 1);
  // A reward still to collect can only be left through its button.
  SetVisible(rankCloseBtn, rankSelectIndex == 0 || ui.isRankReward);

  if (rankList != nullptr) {
    rankList->RemoveChildren();
    for (size_t d = 0; d < ranking->lines.size(); ++d) {
      auto* row = dynamic_cast<UiComponent*>(rankList->AddItemFromPool());
      if (row == nullptr) break;
      const Protocol::RankLine& line = ranking->lines[d];
      FillRow(*row, static_cast<int>(d) + 1, line.name, line.stars);
    }
    if (UiObject* first = rankList->GetChildAt(0)) {
      // OnScroll works with these two: a row 94 high gives a spacing of 100, and a view 560 high
      // then holds 5 whole rows, the fraction being cut.
      rankSpacing = first->Height() + 6;
      rankViewNum = static_cast<int>(rankList->ViewHeight() / rankSpacing);
    }
  }

  // This step comes last for a finished period, since the code above still needs page 1. The
  // controller keeps showing the result while the field returns to 0, and place 0 empties the
  // button's label without touching ui.rankMyRank, which OnScroll still uses.
  if (rankSelectIndex == 1) {
    ui.isRankJoin = false;
    Preferences::Get().SetInt(PlayerDataKey::isRankJoin, 0);
    RestartRankCountDown();
    ShowRankOnButton(0);
    rankSelectIndex = 0;
  }
  rankWin->Show();
  return true;
}

// Serves both the list's rows and the pinned own row. `place` must be 1 or more, as it indexes
// icons and rewards at place - 1; Show turns lower places away first. With three rewards, place 3
// reads index 2 and place 4 hides its reward.
void RankingWindow::FillRow(UiComponent& row, int place, const std::string& name,
                            const std::string& stars) const {
  const auto& icons = IconUrl::RankIcons();
  const bool medal = place <= static_cast<int>(icons.size());
  if (UiController* staus = row.GetController("staus"))
    staus->SetSelectedIndex(place == ui.rankMyRank ? 0 : 1);
  if (auto* icon = TransformHelper::GFindChildAs<UiLoader>(&row, "iconNode")) {
    icon->SetVisible(medal);
    if (medal) icon->SetUrl(std::string(*icons[static_cast<size_t>(place - 1)]));
  }
  if (auto* rank = TransformHelper::GFindChildAs<UiText>(&row, "rankLabel")) {
    rank->SetVisible(!medal);
    rank->SetText(std::to_string(place));
  }
  SetPlain(&row, "nameLabel", name);
  SetPlain(&row, "starNumLabel", stars);
  const bool rewarded = place <= static_cast<int>(ui.clock->rankRewardList.size());
  if (auto* reward = TransformHelper::GFindChildAs<UiComponent>(&row, "rewardNode")) {
    reward->SetVisible(rewarded);
    SetPlain(reward, "numLabel",
             rewarded ? std::to_string(ui.clock->rankRewardList[static_cast<size_t>(place - 1)]) : "");
  }
}

void RankingWindow::OnScroll() {
  if (rankList == nullptr || rankMyRankNode == nullptr) return;
  const float y = rankList->ScrollPosition();
  // `top` is the scroll position at which the own row is the first in view. With spacing 100, 5
  // whole rows and place 8 it is 700, so the row counts as in view from 300 to 700 and the pinned
  // copy shows outside that range.
  const float top = rankSpacing * static_cast<float>(ui.rankMyRank - 1);
  const bool inView = top - rankSpacing * static_cast<float>(rankViewNum - 1) <= y && y <= top;
  rankMyRankNode->SetVisible(!inView);
}

void RankingWindow::OnRewardClick() {
  ui.PlayButtonClip();
  if (rankBtnReward != nullptr) rankBtnReward->SetTouchable(false);
  ui.StartSequence(CollectReward());
}

Sequence RankingWindow::CollectReward() {
  std::string answer;
  co_await WebRequestHelper::GetRankReward(answer);
  getRankRewardJson = JsonParser::Parse(answer);
  // The server decides the place and what it wins; the game pays what it granted, with the mark that
  // the reward was collected, in one change. The server answers a repeated claim with the same grant,
  // so the mark decides whether this one is still to pay.
  const Json* data = Protocol::SuccessData(getRankRewardJson);
  const std::optional<Protocol::RankReward> grant =
      data != nullptr ? Protocol::RankReward::Read(*data) : std::nullopt;
  // Both changes hang on the grant: without one, neither the coins nor the mark move. A grant of
  // 50 answered twice adds 50 once, because the second pass finds the mark set.
  if (grant) {
    ui.Change([&](PlayerProfile& p) {
      if (!p.isRankReward) ui.AddCoins(p, grant->coin);
      p.isRankReward = true;
    });
  } else {
    Log::Write("getRankReward: no grant could be read; the reward waits");
  }
  if (rankWin != nullptr) rankWin->Hide();
  ui.PlayCoinAnim(nullptr);
  if (rankBtnReward != nullptr) rankBtnReward->SetTouchable(true);
}

void RankingWindow::ShowTip() {
  if (rankTipWin == nullptr) {
    ui.windows->Build(rankTipWin, ui.packageName, "PopUpPublic");
    UiComponent* content = rankTipWin->ContentPane();
    SetOwnText(content, "titleLabel", Text("rank01"));
    SetOwnText(content, "textLabel", Text("rank08"));
    if (auto* ok = TransformHelper::GFindChildAs<UiButton>(content, "btnOk")) {
      ok->SetTitleMarkup(LanguageReader::GetText("Common", "common04"));
      ok->onClick.Add([this](UiEventContext& context) { ui.windows->Close(context); });
    }
  }
  rankTipWin->Show();
}

// The label's text is itself the state: the period counts as run out while the button shows the
// rank02 text. Whatever writes that label must use exactly this text, or the count-down is not
// restarted.
bool RankingWindow::IsRankRunOut() const {
  return ui.page->btnRankTimeLabel != nullptr && ui.page->btnRankTimeLabel->Text() == Text("rank02");
}

void RankingWindow::RestartRankCountDown() {
  if (!IsRankRunOut()) return;
  ServerClock& clock = *ui.clock;
  clock.rankRemain = ServerClock::GetRemainSecond(clock.rankStartTime, clock.rankPeriod, clock.nowServerTime);
  // The label leaves the run-out text at once, so that a second restart in this frame starts no
  // second count-down.
  ui.page->btnRankTimeLabel->SetText(ServerClock::GetTimeTextBySecond(clock.rankRemain));
  ui.StartSequence(ui.RankCountDown());
}

void RankingWindow::ShowRankOnButton(int place) {
  if (ui.page->btnRankRankLabel != nullptr) ui.page->btnRankRankLabel->SetText(PlaceText(place));
}

void RankingWindow::RefreshSelfRankVal() {
  ui.StartSequence(RefreshSelfRank(ui));
}

}  // namespace Kestrune::Zentavo

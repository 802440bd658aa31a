/*
 * Drives the ranking window, the name window and the main page's ranking button in a headless run
 * against canned server answers. The fixture starts a local server, points the run at it, builds
 * the main page for a new player and looks up that page's parts. Tests then hand over a ranking
 * document directly, or queue an answer, trigger a request and run frames until the server has
 * seen it. The shared MainUI, its clock and the stored preferences carry the results that the
 * tests read back. Derived fixtures replace the server by a refused address or add parameters, and
 * the last tests check name rules and period ends without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/IconUrl.h"
#include "data/JsonHelper.h"
#include "data/ServerClock.h"
#include "net/LocalGameServer.h"
#include "net/MainPageParts.h"
#include "net/StartUpSteps.h"
#include "platform/Preferences.h"
#include "platform/UiList.h"
#include "platform/UiLoader.h"
#include "platform/UiPackage.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/NameWindow.h"
#include "shell/RankingWindow.h"
#include "shell/TextFormat.h"
#include "support/UiDriver.h"

namespace {

using namespace Platform;
using namespace ServerTesting;
using Kestrune::Zentavo::IconUrl;
using Kestrune::Zentavo::LanguageReader;
using Kestrune::Zentavo::MainUI;
using Kestrune::Zentavo::ServerClock;
using TestSupport::UiDriver;

// A ranking document of `entries` players, the player at `place` (0: not ranked).
Json RankDocument(int entries, int place, bool running, int isGetRank) {
  Json list = Json::array();
  for (int k = 1; k <= entries; ++k) {
    // Stars fall as places rise, so place 1 has "99" and place 15 has "85". The star counts are
    // strings while the places are numbers.
    list.push_back({{"user_id", k},
                    {"name", "P" + std::to_string(k)},
                    {"star_num", std::to_string(100 - k)},
                    {"rank_num", k}});
  }
  Json self = Json::array();
  // The own entry gives its place as rank_val, the list rows as rank_num. Id 99, the name "Me" and
  // the 42 stars match no listed row, so only the place can tie the own entry to its row. Place 0
  // leaves self_rank an empty array.
  if (place > 0) self.push_back({{"user_id", 99}, {"name", "Me"}, {"star_num", "42"}, {"rank_val", place}});
  return {{"status", running}, {"is_get_rank", isGetRank}, {"rank_list", list}, {"self_rank", self}};
}
std::string Answer(const Json& data) {
  // The code 200 belongs to the body and is separate from the status that a test passes to
  // server.Answer.
  return Json{{"code", 200}, {"data", data}}.dump();
}

// The index counts from 0, so place p is row p - 1. It must lie below the number of rows, and
// neither it nor the cast is checked here.
UiComponent& Row(const MainUI& mainUI, size_t index) {
  return *static_cast<UiComponent*>(mainUI.ranking->rankList->GetChildAt(index));
}
// The name may be a dotted path such as "rewardNode.numLabel". A wrong path throws, which fails
// the one test with the path in its message instead of dereferencing null.
UiObject& Child(const UiComponent& parent, const char* name) {
  UiObject* child = parent.GetChildByPath(name);
  if (child == nullptr) throw std::runtime_error(std::string("no child ") + name);
  return *child;
}
// The child must be a UiText, because the cast is unchecked.
std::string TextOf(const UiComponent& parent, const char* name) {
  return static_cast<UiText&>(Child(parent, name)).Text();
}

// The ranking on a headless run whose game server answers as the test says (or, offline, not at all),
// with the main page's ranking button in place.
class RankingWindowTest : public ::testing::Test {
 protected:
  // An empty url selects the fixture's own server; a derived fixture passes another address to run
  // without answers.
  explicit RankingWindowTest(std::string url = "") : run(url.empty() ? server.BaseUrl() : url) {}
  // Opens the pending result `document` the way the main page does after the pop-ups.
  void ShowPending(const Json& document) {
    // The document goes straight into the field that PopupRankWin reads, so this way of opening
    // needs no server and works offline too. A running period can be shown this way as well as a
    // finished one.
    mainUI.star_rank_list = Json{{"data", document}};
    mainUI.PopupRankWin();
    run.app.Step(30);
  }
  // Presses the ranking button and waits for the answer (the `requests`th of the test's server).
  void Press(size_t requests = 0) {
    UiEventContext pressed;
    pressed.sender = page.rankButton;
    mainUI.BtnRank_OnClick(pressed);
    Settle(requests);
  }
  // Runs frames, in real time too, until the test's server has received `requests` requests, then
  // long enough for the answer to be taken and windows to open.
  void Settle(size_t requests = 0) {
    // The count covers the whole test, not just the latest call, so successive calls pass 1, 2, 3.
    // With 0 the loop ends at once. After 2000 frames, at least ten seconds, it gives up without
    // failing, and the expectations that follow report the problem.
    for (int frames = 0; frames < 2000 && server.Requests().size() < requests; ++frames) Frame();
    for (int frames = 0; frames < 60; ++frames) Frame();
  }
  // The sleep gives the local server and the HTTP client real time to exchange data between the
  // app's steps.
  void Frame() {
    run.app.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The window pointer stays null until a first opening, so null counts as not shown.
  bool RankShown() const {
    return mainUI.ranking->rankWin != nullptr && mainUI.ranking->rankWin->IsShowing();
  }
  // An empty result means either that no tip node was found or that its text is empty.
  std::string Tip() const {
    auto* tip = dynamic_cast<UiComponent*>(UiDriver::Find("infoNode"));
    return tip == nullptr ? "" : TextOf(*tip, "textLabel");
  }

  // A new player on the main page, built the way the start-up ends.
  static MainUI& OnTheMainPage() {
    UiPackage::AddPackage("Main");
    MainUI& created = CreateMainUI();
    created.InitNewPlayer();
    // The configuration of a running period, as the start-up reads it before the main page.
    created.clock->rankRewardList = {500, 300, 200, 100, 100, 100, 100, 100, 100, 100};
    // The server time lies 268800 seconds after the start, so 336000 of the period's 604800
    // seconds remain and the period counts as running.
    created.clock->rankStartTime = 1767000000;
    created.clock->rankPeriod = 604800;
    created.clock->nowServerTime = 1767268800;
    Kestrune::Zentavo::JsonHelper::InitData();
    // Building the page starts the count-down, so the clock's values must be in place before this
    // call.
    created.BuildMainPage();
    return created;
  }

  // The order of these members is the order of their construction: the run needs the server's
  // address, the main page needs the running app, and the parts are looked up on the finished
  // page. Reordering them would use a member before it exists.
  LocalGameServer server;
  ServerRun run;
  MainUI& mainUI = OnTheMainPage();
  MainPageParts page{mainUI};
};

TEST_F(RankingWindowTest, RowsShowMedalsForThreePlacesNumbersForTheRestAndRewardsForTen) {
  ShowPending(RankDocument(15, 7, false, 0));
  ASSERT_TRUE(RankShown());
  ASSERT_EQ(mainUI.ranking->rankList->NumChildren(), 15u);
  for (size_t d = 0; d < 15; ++d) {
    const UiComponent& row = Row(mainUI, d);
    SCOPED_TRACE("row " + std::to_string(d + 1));
    const auto& icon = static_cast<const UiLoader&>(Child(row, "iconNode"));
    EXPECT_EQ(icon.Visible(), d < 3);
    if (d < 3) {
      EXPECT_EQ(icon.Url(), *IconUrl::RankIcons()[d]);
    }
    EXPECT_EQ(Child(row, "rankLabel").Visible(), d > 2);
    EXPECT_EQ(TextOf(row, "rankLabel"), std::to_string(d + 1));
    EXPECT_EQ(TextOf(row, "nameLabel"), "P" + std::to_string(d + 1));
    EXPECT_EQ(Child(row, "rewardNode").Visible(), d < 10);
    // The reward table has ten entries, so the condition also keeps the index from running past
    // its end for rows 11 to 15.
    EXPECT_EQ(TextOf(row, "rewardNode.numLabel"),
              d < 10 ? std::to_string(mainUI.clock->rankRewardList[d]) : "");
    // Index 0 of this controller is the own row's look and 1 the others'. Place 7 is row index 6.
    EXPECT_EQ(row.GetController("staus")->SelectedIndex(), d == 6 ? 0 : 1) << "the own row is marked";
  }
}

// The expected look of the own row at one place; an empty reward means that the reward node is
// hidden.
struct OwnRowCase {
  int place;
  bool medal;
  std::string reward;
};

class OwnRowTest : public RankingWindowTest, public ::testing::WithParamInterface<OwnRowCase> {};

TEST_P(OwnRowTest, TheOwnRowShowsThePlaceItsMedalAndItsReward) {
  const OwnRowCase& c = GetParam();
  ShowPending(RankDocument(25, c.place, true, 0));
  ASSERT_TRUE(RankShown());
  const UiComponent& own = *mainUI.ranking->rankMyRankNode;
  EXPECT_FALSE(own.Visible()) << "hidden until the first scroll";
  EXPECT_EQ(own.GetController("staus")->SelectedIndex(), 0);
  EXPECT_EQ(Child(own, "iconNode").Visible(), c.medal);
  if (c.medal) {
    EXPECT_EQ(static_cast<const UiLoader&>(Child(own, "iconNode")).Url(), *IconUrl::RankIcons()[c.place - 1]);
  }
  EXPECT_EQ(Child(own, "rankLabel").Visible(), !c.medal);
  EXPECT_EQ(TextOf(own, "nameLabel"), "Me");
  EXPECT_EQ(TextOf(own, "starNumLabel"), "42");
  EXPECT_EQ(Child(own, "rewardNode").Visible(), !c.reward.empty());
  EXPECT_EQ(mainUI.ranking->rankNumLabel->Text(), c.reward);
  EXPECT_EQ(mainUI.ranking->rankRankLabel->Text(), std::to_string(c.place));
  EXPECT_EQ(page.rankLabel->Text(), std::to_string(c.place)) << "the ranking button shows the place";
  // The player is marked in the list as well as in the separate own row. This needs a place within
  // the 25 entries of the document.
  EXPECT_EQ(Row(mainUI, c.place - 1).GetController("staus")->SelectedIndex(), 0);
  EXPECT_EQ(mainUI.ranking->rankController->SelectedIndex(), 0) << "a running period";
  EXPECT_TRUE(mainUI.ranking->rankCloseBtn->Visible());
  EXPECT_FALSE(mainUI.ranking->rankBtnReward->Visible());
}

// The places lie on both sides of each limit: 2 and 4 around the last medal, 10 and 11 around the
// last reward. Place 4 reads table index 3 and place 10 index 9, both 100, while place 11 would be
// index 10, past the table.
INSTANTIATE_TEST_SUITE_P(Places, OwnRowTest,
                         ::testing::Values(OwnRowCase{1, true, "500"}, OwnRowCase{2, true, "300"},
                                           OwnRowCase{4, false, "100"}, OwnRowCase{10, false, "100"},
                                           OwnRowCase{11, false, ""}, OwnRowCase{20, false, ""}));

TEST_F(RankingWindowTest, ThePinnedOwnRowShowsOnlyWhileTheOwnRowIsOutOfView) {
  ShowPending(RankDocument(25, 15, true, 0));
  ASSERT_TRUE(RankShown());
  // These conditions keep the positions below distinct and in order. With at most 14 rows in view,
  // the first position that shows the own row is at least one spacing, so more than 6, and the
  // steps at 1 and just before it are both truly out of view.
  ASSERT_GT(mainUI.ranking->rankSpacing, 6);
  ASSERT_GT(mainUI.ranking->rankViewNum, 1);
  ASSERT_LT(mainUI.ranking->rankViewNum, 15) << "the own row starts out of view";
  // The list must be able to scroll until the own row is at the top, or the position for that step
  // could not be reached.
  ASSERT_GE(mainUI.ranking->rankList->MaxScroll(), mainUI.ranking->rankSpacing * 14);
  // Place 15 is row index 14, so at this position the own row is the topmost one in view.
  const float top = mainUI.ranking->rankSpacing * 14;
  // Here the own row is the last of the rows in view. With a spacing of 50 and 8 rows, for
  // example, top is 700 and this is 700 - 50 * 7 = 350, so 349 still shows the pinned row and 350
  // hides it.
  const float firstInView =
      top - mainUI.ranking->rankSpacing * static_cast<float>(mainUI.ranking->rankViewNum - 1);
  struct Step {
    float position;
    bool pinnedShown;
  };
  for (const Step step : {Step{1, true}, Step{firstInView - 1, true}, Step{firstInView, false},
                          Step{top, false}, Step{0, true}}) {
    mainUI.ranking->rankList->SetScrollPosition(step.position);
    EXPECT_EQ(mainUI.ranking->rankMyRankNode->Visible(), step.pinnedShown) << "at " << step.position;
  }
}

TEST_F(RankingWindowTest, AResultWithARewardIsLeftOnlyThroughTheRewardButtonAndEndsTheTakingPart) {
  // The flag and both labels start with values that the result has to change, so the expectations
  // below can't pass on a fresh page's defaults.
  mainUI.isRankJoin = true;
  page.rankLabel->SetText("3");
  page.timeLabel->SetMarkup(LanguageReader::GetText("RankWin", "rank02"));
  ShowPending(RankDocument(12, 3, false, 1));
  ASSERT_TRUE(RankShown());
  EXPECT_EQ(mainUI.ranking->rankController->SelectedIndex(), 1);
  EXPECT_TRUE(mainUI.ranking->rankBtnReward->Visible());
  EXPECT_FALSE(mainUI.ranking->rankCloseBtn->Visible());
  // False means that a reward is still to be collected, the reverse of is_get_rank in the
  // document, which is 1 here.
  EXPECT_FALSE(mainUI.isRankReward);
  EXPECT_FALSE(mainUI.isRankJoin);
  EXPECT_EQ(MainUI::GetIntByKey("isRankJoin"), 0);
  EXPECT_EQ(page.rankLabel->Text(), "") << "the finished period's place leaves the button";
  EXPECT_EQ(mainUI.ranking->rankSelectIndex, 0);
  EXPECT_EQ(mainUI.clock->rankRemain,
            ServerClock::GetRemainSecond(mainUI.clock->rankStartTime, mainUI.clock->rankPeriod,
                                         mainUI.clock->nowServerTime))
      << "the count-down of the new period";
  EXPECT_NE(page.timeLabel->Text(), LanguageReader::GetText("RankWin", "rank02"));
}

TEST_F(RankingWindowTest, APressWithoutAPlaceShowsTheRankingTipAndNoWindow) {
  server.Answer("getRankData", 200, Answer(RankDocument(5, 0, true, 0)));
  // True means that no reward is left to collect, so the request carries is_get_rank 0.
  mainUI.isRankReward = true;
  Press(1);
  EXPECT_FALSE(RankShown());
  ASSERT_NE(mainUI.ranking->rankTipWin, nullptr);
  EXPECT_TRUE(mainUI.ranking->rankTipWin->IsShowing());
  EXPECT_EQ(TextOf(*mainUI.ranking->rankTipWin->ContentPane(), "textLabel"),
            LanguageReader::GetText("RankWin", "rank08"));
  EXPECT_TRUE(page.rankButton->Touchable()) << "the button takes touches again";
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, R"({"is_get_rank":0})") << "no reward waits";
}

TEST_F(RankingWindowTest, AnAutomaticOpeningShowsOnlyAFinishedPeriod) {
  mainUI.page->mainPage = page.main;
  server.Answer("getRankData", 200, Answer(RankDocument(5, 2, true, 0)));
  mainUI.PopRankDaley();
  Settle(1);
  EXPECT_FALSE(RankShown()) << "the period is running";
  EXPECT_FALSE(mainUI.ranking->rankTipWin != nullptr);
  EXPECT_EQ(server.Requests().at(0).body, R"({"is_get_rank":null})");

  // This answer takes the place of the earlier one for the same request. Only now is the period
  // finished, so the same automatic call opens the window.
  server.Answer("getRankData", 200, Answer(RankDocument(5, 2, false, 1)));
  mainUI.PopRankDaley();
  Settle(2);
  EXPECT_TRUE(RankShown());
  EXPECT_EQ(mainUI.ranking->rankController->SelectedIndex(), 1);
}

TEST_F(RankingWindowTest, TheRunOutCountDownOpensTheFinishedPeriodByItself) {
  mainUI.page->mainPage = page.main;
  // The answer has to be ready before the count-down runs out, because the request then starts
  // without a press.
  server.Answer("getRankData", 200, Answer(RankDocument(5, 2, false, 0)));
  // The count-down that the main page started takes the period to its last two seconds.
  mainUI.clock->rankRemain = 2;
  // 2.05 seconds is past the two remaining seconds but short of the 2.2 at which the window opens,
  // so the label can be checked while the window is still closed.
  run.app.RunSeconds(2.05);
  EXPECT_EQ(page.timeLabel->Text(), LanguageReader::GetText("RankWin", "rank02"));
  EXPECT_FALSE(RankShown()) << "it opens 0.2 seconds later";
  Settle(1);
  EXPECT_TRUE(RankShown());
  EXPECT_EQ(mainUI.ranking->rankController->SelectedIndex(), 1);
  EXPECT_GT(mainUI.clock->rankRemain, 0) << "the new period counts down";
}

TEST_F(RankingWindowTest, ThePlaceOfTheRefreshAndOfAnUploadReachTheButton) {
  server.Answer("getSelfRankVal", 200, R"({"code":200,"data":{"self_rank":4}})");
  mainUI.ranking->RefreshSelfRankVal();
  Settle(1);
  EXPECT_EQ(mainUI.rankMyRank, 4);
  EXPECT_EQ(page.rankLabel->Text(), "4");

  // The empty data object stands for no finished period. Place 0 means not ranked, so the drop
  // from place 4 must clear the label without playing the rank change effect.
  Json upload = {{"self_rank", 0}, {"rank_data", {{"data", Json::object()}}}, {"time", 1767300000}};
  server.Answer("uploadData", 200, Answer(upload));
  // A value far from the expected one shows that the upload's time recalculates the count-down:
  // 604800 - (1767300000 - 1767000000) leaves 304800 seconds.
  mainUI.clock->rankRemain = 10;
  mainUI.SendUploadData();
  Settle(2);
  EXPECT_EQ(mainUI.rankMyRank, 0);
  EXPECT_EQ(page.rankLabel->Text(), "") << "no place clears the label";
  EXPECT_FALSE(mainUI.page->rankChangeWrapper->Visible());
  EXPECT_EQ(mainUI.clock->nowServerTime, 1767300000);
  // The main page's count-down may have taken a second off since.
  EXPECT_NEAR(mainUI.clock->rankRemain,
              ServerClock::GetRemainSecond(mainUI.clock->rankStartTime, mainUI.clock->rankPeriod, 1767300000),
              1);

  server.Answer("uploadData", 500, "");
  mainUI.SendUploadData();
  Settle(3);
  EXPECT_EQ(mainUI.clock->nowServerTime, 1767300000) << "a failed upload changes nothing";
}

// The same without a game server.
class OfflineRankingTest : public RankingWindowTest {
 protected:
  // The fixture's own server still runs but receives nothing, so these tests call Settle without a
  // count; any other count would wait through all 2000 frames.
  OfflineRankingTest() : RankingWindowTest(RefusedBaseUrl()) {}
};

TEST_F(OfflineRankingTest, APressShowsTheNoConnectionTipAndTheAutomaticWaysShowNothing) {
  Press();
  EXPECT_FALSE(RankShown());
  EXPECT_EQ(Tip(), LanguageReader::GetText("CoinWin", "coin04"));
  EXPECT_TRUE(page.rankButton->Touchable());

  mainUI.page->mainPage = page.main;
  // Clears the tip left by the press, so that a tip found afterwards could only come from the
  // automatic opening.
  mainUI.ShowTipsWin("", false);
  mainUI.PopRankDaley();
  Settle();
  EXPECT_FALSE(RankShown());
  EXPECT_EQ(Tip(), "");

  mainUI.rankMyRank = 5;
  page.rankLabel->SetText("5");
  mainUI.ranking->RefreshSelfRankVal();
  Settle();
  EXPECT_EQ(mainUI.rankMyRank, 5) << "the place stays";
  EXPECT_EQ(page.rankLabel->Text(), "5");
}

TEST_F(OfflineRankingTest, TheRewardWithoutAnAnswerPaysNothingAndStaysPending) {
  ShowPending(RankDocument(5, 1, false, 1));
  ASSERT_TRUE(RankShown());
  const int coins = mainUI.totalCoinNum;
  mainUI.ranking->OnRewardClick();
  Settle();
  EXPECT_EQ(mainUI.totalCoinNum, coins);
  EXPECT_FALSE(mainUI.isRankReward);
  EXPECT_FALSE(mainUI.ranking->rankWin->IsShowing()) << "the window closes all the same";
  // The button must take touches again, or the pending reward could not be claimed later.
  EXPECT_TRUE(mainUI.ranking->rankBtnReward->Touchable());
}

TEST_F(OfflineRankingTest, ANameWithoutAnAnswerChangesNothing) {
  mainUI.playerName = "Old123";
  mainUI.totalLevelNum = 20;
  mainUI.clock->rankUserLevel = 15;
  UiEventContext none;
  mainUI.BtnEdit_OnClick(none);
  // The request sequence is started directly, past the input field and the two steps of the OK
  // button, so only the handling of the failed request is tested.
  mainUI.StartSequence(mainUI.nameWindow->ChangeName("New_1"));
  Settle();
  EXPECT_TRUE(run.app.Logged("无网络连接"));
  EXPECT_EQ(Tip(), LanguageReader::GetText("CoinWin", "coin04"));
  EXPECT_EQ(mainUI.playerName, "Old123");
  EXPECT_FALSE(mainUI.isChangedName);
}

// One input to the name field, whether the OK button accepts it, and the language key of the tip
// it brings up.
struct TypedName {
  std::string text;
  bool acceptable;
  // What the tip under the field says: the rule ("edit04") or what the name breaks.
  const char* tip;
};

class NameRuleTest : public RankingWindowTest, public ::testing::WithParamInterface<TypedName> {};

TEST_P(NameRuleTest, TheOkButtonTakesOnlyAnAcceptableName) {
  mainUI.playerName = "Old123";
  // A level equal to the ranking level is already enough to open the window on its input page.
  mainUI.totalLevelNum = 15;
  mainUI.clock->rankUserLevel = 15;
  UiEventContext none;
  mainUI.BtnEdit_OnClick(none);
  ASSERT_EQ(mainUI.nameWindow->editController->SelectedIndex(), 0);
  EXPECT_FALSE(mainUI.nameWindow->editButton->Enabled()) << "an empty input";
  mainUI.nameWindow->editInput->Type(GetParam().text);
  EXPECT_EQ(mainUI.nameWindow->editButton->Enabled(), GetParam().acceptable);
  const auto* tip = dynamic_cast<const UiText*>(UiDriver::Find("tipdLabel"));
  ASSERT_NE(tip, nullptr);
  // The 12 fills the placeholder for the longest permitted length; FormatText is applied to each
  // tip alike.
  EXPECT_EQ(tip->Text(),
            Kestrune::Zentavo::FormatText(LanguageReader::GetText("EditWin", GetParam().tip), {"12"}))
      << "a refused name says why";
}

// Twelve characters pass and thirteen bring edit09. A character other than an ASCII letter, a
// digit, a hyphen or an underscore brings edit10, even in a short name, and the current name
// brings edit11. "Old!" differs from the current name and so is refused for its character.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRuleTest,
    ::testing::Values(TypedName{"abc_12", true, "edit04"}, TypedName{"A-b", true, "edit04"},
                      TypedName{"___", true, "edit04"}, TypedName{"abcdefghijkl", true, "edit04"},
                      TypedName{"abcdefghijklm", false, "edit09"}, TypedName{"a b", false, "edit10"},
                      TypedName{"名字", false, "edit10"}, TypedName{"ab名", false, "edit10"},
                      TypedName{"Zo\xC3\xA9", false, "edit10"},
                      TypedName{"a\xF0\x9F\x98\x80", false, "edit10"}, TypedName{"a?b", false, "edit10"},
                      TypedName{"a.b", false, "edit10"}, TypedName{"Old!", false, "edit10"},
                      TypedName{"Old123", false, "edit11"}, TypedName{"[b]x", false, "edit10"}));

// The two checks are independent: Chinese characters pass the first and fail the second, which
// accepts only 1 to 12 ASCII letters, digits, hyphens or underscores.
TEST(NameRulesTest, IdeographsAreNoSpecialCharactersButExceedTheAsciiRule) {
  struct Case {
    const char* text;
    bool special;
    bool exceeds;
  };
  // The byte cases test the ends of the ideograph range: U+4E00 and U+9FA5 are not special, while
  // the next one, U+9FA6, is. The single byte C3 is an incomplete UTF-8 sequence and counts as
  // special. The empty text has no special character but still fails the length rule.
  for (const Case c :
       {Case{"abc", false, false}, Case{"名字", false, true}, Case{"\xE4\xB8\x80", false, true},
        Case{"\xE9\xBE\xA5", false, true}, Case{"\xE9\xBE\xA6", true, true},
        Case{"\xF0\x9F\x98\x80", true, true}, Case{"a-_", false, false}, Case{"", false, true},
        Case{"a?", true, true}, Case{"\xC3", true, true}, Case{"abcdefghijkl", false, false},
        Case{"abcdefghijklm", false, true}}) {
    EXPECT_EQ(Kestrune::Zentavo::NameWindow::IsSpecialChar(c.text), c.special) << c.text;
    EXPECT_EQ(Kestrune::Zentavo::NameWindow::IsExceedLength(c.text), c.exceeds) << c.text;
  }
}

TEST_F(RankingWindowTest, ANameChosenAtTheRankingLevelShowsTheRankingGuideUntilTheButtonIsTapped) {
  mainUI.page->mainPage = page.main;
  mainUI.clock->rankUserLevel = 15;
  server.Answer("editName", 200, R"({"code":200,"data":{}})");
  const size_t children = page.main->NumChildren();
  // Level 16 comes first because it leaves no guide behind; level 15 then leaves its guide open
  // for the tap after the loop.
  for (const int level : {16, 15}) {
    SCOPED_TRACE(level);
    mainUI.totalLevelNum = level;
    mainUI.playerName = "Old123";
    UiEventContext none;
    mainUI.BtnEdit_OnClick(none);
    mainUI.nameWindow->editInput->Type("New_" + std::to_string(level));
    // The first OK moves to the confirmation page and the second sends the name, so one call alone
    // would leave Settle waiting for a request.
    mainUI.nameWindow->OnOk();
    mainUI.nameWindow->OnOk();
    Settle(level == 16 ? 1 : 2);
    EXPECT_EQ(mainUI.playerName, "New_" + std::to_string(level));
    EXPECT_TRUE(page.rankButton->Visible());
    UiObject* opening = UiDriver::Find("window01");
    if (level == 16) {
      EXPECT_EQ(opening, nullptr) << "beyond the entry level no guide";
      continue;
    }
    ASSERT_NE(opening, nullptr);
    const Vec2 list = page.leftList->Position();
    EXPECT_EQ(opening->Position(), (list + Vec2{-24, -10})) << "at the left button list";
    // The child count was taken before the loop, so this also shows that the pass at level 16 left
    // nothing on the page. The bubble is the last of the three, at index children + 2.
    ASSERT_EQ(page.main->NumChildren(), children + 3)
        << "the mask, the arrow and the bubble, on the main page";
    const auto* bubble = static_cast<UiComponent*>(page.main->GetChildAt(children + 2));
    EXPECT_EQ(TextOf(*bubble, "textLabel"), LanguageReader::GetText("GuideWin", "guide03"));
    ASSERT_NE(UiDriver::Find("arrow"), nullptr);
    EXPECT_EQ(UiDriver::Find("arrow")->Parent()->Rotation(), -90);
  }
  UiEventContext tap;
  tap.sender = page.rankButton;
  // Calls the button's click listeners directly, without going through a touch on the screen.
  page.rankButton->onClick.Call(tap);
  EXPECT_EQ(UiDriver::Find("window01"), nullptr) << "the tap on the ranking button ends the guide";
  EXPECT_EQ(UiDriver::Find("arrow"), nullptr);
  // With the guide gone, a second click must simply run through; it has no expectation of its own.
  page.rankButton->onClick.Call(tap);
}

TEST_F(RankingWindowTest, BelowTheRankingLevelTheNameWindowOpensOnItsLevelPageAndOkClosesIt) {
  mainUI.totalLevelNum = 3;
  mainUI.clock->rankUserLevel = 15;
  UiEventContext none;
  mainUI.BtnEdit_OnClick(none);
  run.app.Step(30);
  EXPECT_EQ(mainUI.nameWindow->editController->SelectedIndex(), 3);
  EXPECT_TRUE(mainUI.nameWindow->editWin->IsShowing());
  // Holds both when there is no close button and when it is hidden, so OK is the way out of this
  // page.
  EXPECT_FALSE(UiDriver::Find("closeBtn") != nullptr && UiDriver::Find("closeBtn")->VisibleInHierarchy());
  mainUI.nameWindow->OnOk();
  run.app.Step(30);
  EXPECT_FALSE(mainUI.nameWindow->editWin->IsShowing());
  // On the level page OK only closes the window; no name is sent.
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace

namespace {

// Compares the stored start of the last period with the clock's start; the app must exist before
// the MainUI and the preferences are used.
TEST(RankFinishedTest, ANewPeriodHasBegunOnlyWhenMoreThanOnePeriodLiesBetweenTheStarts) {
  HeadlessApp app;
  MainUI& mainUI = CreateMainUI();
  mainUI.clock->rankStartTime = 1767000000;
  mainUI.clock->rankPeriod = 604800;
  // This has to come before the loop, which stores a start in each pass.
  EXPECT_TRUE(mainUI.IsRankFinished()) << "no start stored";
  struct Case {
    int last;
    bool finished;
  };
  // The limit is strict: a distance of exactly 604800 seconds is not finished, one second more is.
  // A stored 0 lies far more than one period back and so gives the same result as no stored start.
  for (const Case c : {Case{1767000000 - 604800, false}, Case{1767000000 - 604801, true},
                       Case{1767000000, false}, Case{0, true}}) {
    Preferences::Get().SetInt("lastRankStartTime", c.last);
    EXPECT_EQ(mainUI.IsRankFinished(), c.finished) << c.last;
  }
}

}  // namespace

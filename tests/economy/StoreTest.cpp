/*
 * Drives the coin store through a headless game and checks both of its views: the list on the main
 * page and the list in the pop-up window. The helpers open a view, and taps or direct calls on
 * MainUI then change coins, solves and the free-coin offers. The tests compare three places with
 * each other: the MainUI fields, the stored preferences and the labels on screen. The free-coin
 * tests start the game several times on one data folder with a chosen device clock, so each start
 * reads what the one before it stored. A driver has to exist before the helpers run, because they
 * go through MainUI::Instance().
 */
#include <gtest/gtest.h>

#include <string>

#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "economy/Economy.h"
#include "economy/StoreWindow.h"
#include "economy/Wallet.h"
#include "game/StartGame02.h"
#include "net/StartUpSteps.h"
#include "platform/DateTime.h"
#include "platform/Preferences.h"
#include "platform/UiList.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/MyWindow.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"
#include "support/GameDriver.h"

namespace Kestrune::Zentavo {
namespace {

using namespace Platform;
using TestSupport::GameDriver;
using TestSupport::UiDriver;

// An index on the main page's controller; the pay-out test below expects the home page at 1.
constexpr int kStorePage = 0;

std::string TextOf(const UiObject* parent, std::string_view name) {
  const auto* text = TransformHelper::GFindChildAs<UiText>(parent, name);
  return text != nullptr ? text->Text() : "<none>";
}

// Tests use the result without a null check, so pass only list items that carry a "btn" child.
UiButton* ButtonOf(const UiObject* item) {
  return TransformHelper::GFindChildAs<UiButton>(item, "btn");
}

// The store page on screen.
UiList& OpenStorePage(GameDriver& game) {
  MainUI& ui = *MainUI::Instance();
  ui.page->mainPageController->SetSelectedIndex(kStorePage);
  game.App().Step();
  return *ui.page->list;
}

// The store window, opened from the button beside the coin label.
UiList& OpenStoreWindow(GameDriver& game) {
  MainUI::Instance()->BtnAdd_OnClick();
  game.App().RunSeconds(0.5);
  auto* list = TransformHelper::GFindChildAs<UiList>(
      MainUI::Instance()->economy->store->Window()->ContentPane(), "list");
  EXPECT_NE(list, nullptr);
  return *list;
}

// Once the offer is gone a pack moves up to index 0, so the text decides and not the mere presence
// of a first child. A null or disposed first child counts as no offer.
bool HasFreeCoinItem(const UiList& list) {
  const UiObject* first = list.GetChildAt(0);
  return first != nullptr && !first->IsDisposed() && TextOf(first, "nameLabel") == "50 Coins";
}

TEST(StoreTest, BothListsHoldTheFreeCoinItemAndTheThreePacksInOrder) {
  GameDriver game{0};
  // The braces evaluate from left to right: the page is opened first, then the window, and both
  // lists exist before the first pass of the loop.
  for (UiList* list : {&OpenStorePage(game), &OpenStoreWindow(game)}) {
    ASSERT_EQ(list->NumChildren(), 4u);
    EXPECT_TRUE(HasFreeCoinItem(*list));
    EXPECT_EQ(ButtonOf(list->GetChildAt(0))->Title(), LanguageReader::GetText("StoreWin", "store03"));
    const auto& packs = ConfigText::StoreSolves();
    // The free-coin item takes index 0, so pack k sits at child k + 1.
    for (size_t k = 0; k < packs.size(); ++k) {
      const UiObject* pack = list->GetChildAt(k + 1);
      EXPECT_EQ(TextOf(pack, "numLabel"), std::to_string(packs[k].X));
      EXPECT_EQ(TextOf(pack, "title"), LanguageReader::GetText("StoreWin", "store04"));
      const std::string name = TextOf(pack, "nameLabel");
      // The name is markup: a coin image followed by the price. Only the start of the image tag
      // and the end of the text are compared, which leaves the other image attributes free to
      // change.
      EXPECT_NE(name.find("<img src='ui://Main/coin'"), std::string::npos) << name;
      EXPECT_TRUE(name.ends_with(FormatText(" {0}", packs[k].Y))) << name;
    }
  }
}

struct PurchaseCase {
  const char* name;
  int coins;
  bool buys;
};

class PurchaseTest : public ::testing::TestWithParam<PurchaseCase> {};

// Taps the first pack with a given purse. A purchase must change the fields, the preferences and
// the coin label together; a refusal must leave coins and solves alone and open the
// not-enough-coins window.
TEST_P(PurchaseTest, APackIsBoughtWithEnoughCoinsAndOtherwiseNothingChanges) {
  const PurchaseCase& c = GetParam();
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  ui.totalCoinNum = c.coins;
  // Read before the tap, so the test does not depend on how many solves a new player starts with.
  const int solves = ui.totalSolveNum;
  UiList& list = OpenStorePage(game);
  // Child 1 is the first pack, because the free-coin item comes before it.
  game.Ui().Tap(*ButtonOf(list.GetChildAt(1)));
  game.App().RunSeconds(0.5);
  // This log entry is expected for a refused purchase too, so it proves that the tap arrived and
  // not that anything was bought.
  EXPECT_TRUE(game.App().Logged("花费金币"));
  const int price = ConfigText::StoreSolves()[0].Y;
  if (c.buys) {
    EXPECT_EQ(ui.totalCoinNum, c.coins - price);
    EXPECT_EQ(ui.totalSolveNum, solves + 3);
    EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalCoinNum), c.coins - price);
    EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalSolveNum), solves + 3);
    EXPECT_EQ(ui.page->coinLabe->Text(), std::to_string(c.coins - price))
        << "the label shows the new coins at once";
    // The window does not exist until a purchase has been refused, hence null here rather than
    // hidden.
    EXPECT_EQ(ui.economy->store->NotEnoughCoinsWindow(), nullptr);
  } else {
    EXPECT_EQ(ui.totalCoinNum, c.coins);
    EXPECT_EQ(ui.totalSolveNum, solves);
    ASSERT_NE(ui.economy->store->NotEnoughCoinsWindow(), nullptr);
    EXPECT_TRUE(ui.economy->store->NotEnoughCoinsWindow()->IsShowing());
    EXPECT_EQ(TextOf(ui.economy->store->NotEnoughCoinsWindow()->ContentPane(), "titleLabel"),
              LanguageReader::GetText("CoinWin", "coin01"));
  }
}

// The two cases sit on either side of the limit: 1800 coins buy the pack and leave 0, 1799 are
// refused. Test names come from `buys`, so another case needs a different naming rule, since
// GoogleTest requires unique names.
INSTANTIATE_TEST_SUITE_P(Coins, PurchaseTest,
                         ::testing::Values(PurchaseCase{"exactly the price", 1800, true},
                                           PurchaseCase{"one short", 1799, false}),
                         [](const auto& info) { return info.param.buys ? "ExactPrice" : "OneShort"; });

TEST(StoreTest, APackBoughtWhileTheGameScreenIsOpenUpdatesTheHintButton) {
  GameDriver game{3};
  MainUI& ui = *MainUI::Instance();
  ui.totalSolveNum = 0;
  // Brings the hint button in line with zero solves first, so the "10" checked at the end has to
  // come from the purchase.
  StartGame02::Instance()->SetPrompt();
  ui.totalCoinNum = 5400;
  UiList& list = OpenStoreWindow(game);
  // Child 2 is the second pack: 5400 coins go down to 0 and the solves rise from 0 to 10.
  game.Ui().Tap(*ButtonOf(list.GetChildAt(2)));
  game.App().Step();
  EXPECT_EQ(ui.totalSolveNum, 10);
  EXPECT_EQ(ui.totalCoinNum, 0);
  const auto* prompt = dynamic_cast<const UiComponent*>(UiDriver::Find("btnPrompt"));
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(TextOf(prompt, "numLabel"), "10");
}

TEST(StoreTest, ReceivingCoinsCountsThemButTheLabelWaitsForTheFlight) {
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  // With `true` the amount counts twice, so 50 becomes 100. The total and the preference change at
  // once, while deltaCoinNum holds the part the label has yet to show.
  ui.ReceiveCoin(50, true);
  EXPECT_EQ(ui.totalCoinNum, 100);
  EXPECT_EQ(ui.economy->wallet->deltaCoinNum, 100);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalCoinNum), 100);
  EXPECT_EQ(ui.page->coinLabe->Text(), "0");
  // The animation settles the difference: the label goes from 0 to 100 and deltaCoinNum returns to
  // 0.
  ui.PlayCoinAnim(nullptr);
  game.App().RunSeconds(3);
  EXPECT_EQ(ui.page->coinLabe->Text(), "100");
  EXPECT_EQ(ui.economy->wallet->deltaCoinNum, 0);
}

TEST(StoreTest, ASolveSpentOnThursdayAddsTaskProgressAndOnOtherDaysItDoesNot) {
  for (int day = 1; day <= 5; ++day) {
    GameDriver game{0};
    MainUI& ui = *MainUI::Instance();
    // Overwrites the day found at start-up; setting the task level to 0 keeps the level
    // requirement from hiding the day's effect.
    ui.clock->dayOfWeek = day;
    ui.clock->taskUserLevel = 0;
    const int before = ui.taskValue;
    ui.ChangeSolveNum();
    EXPECT_EQ(ui.taskValue, before + (day == 4 ? 1 : 0)) << "day " << day;
    EXPECT_TRUE(ui.isUseSolve);
    EXPECT_FALSE(ui.isOnlyGold);
  }
}

// Starts of one installation: the free-coin offers follow the stored date and count.
class FreeCoinTest : public ::testing::Test {
 protected:
  // A start on the main page with the device clock at `unixSeconds`.
  std::unique_ptr<GameDriver> StartAt(int64_t unixSeconds) {
    // Handed to the driver as its set-up step, so that the start itself already sees this time.
    // The time is captured by value and does not depend on the caller's variable.
    const auto setClock = [unixSeconds] {
      dynamic_cast<VirtualClock&>(DeviceClock::Get()).SetNow(unixSeconds);
    };
    return std::make_unique<GameDriver>(0, TEST_CATALOGUE, setClock, folder.Path());
  }
  // A first start that takes one free-coin pay-out with `left` offers left; the pay-out's time.
  int64_t PayOnce(int left) {
    // The driver is local and is destroyed on return, which ends this session before the caller
    // starts the next one. The pay-out time is read while it is still alive.
    auto game = StartAt(kStart);
    MainUI& ui = *MainUI::Instance();
    ui.coinFreeNum = left;
    ui.FreeCoinRewarded();
    return DateTime::Parse(ui.coinDateTime)->unixSeconds;
  }

  static constexpr int64_t kStart = 1767268800;  // a Thursday, 12:00
  // Belongs to the fixture, so it outlives each driver of a test and carries the preferences from
  // one start to the next.
  ServerTesting::SharedDataFolder folder;
};

TEST_F(FreeCoinTest, AFreeCoinPayOutPaysAndStartsTheCoolDownOnBothButtons) {
  auto game = StartAt(kStart);
  MainUI& ui = *MainUI::Instance();
  UiList& window = OpenStoreWindow(*game);
  ui.FreeCoinRewarded();
  EXPECT_EQ(ui.totalCoinNum, 50);
  EXPECT_EQ(ui.coinFreeNum, 4);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::coinFreeNum), 4);
  EXPECT_EQ(ui.page->mainPageController->SelectedIndex(), 1) << "the home page, where the coins fly";
  // The cool-down lasts 600 seconds, and the text already reads 09:59 right after the pay-out.
  EXPECT_EQ(ButtonOf(ui.page->list->GetChildAt(0))->Title(), "09:59");
  EXPECT_EQ(ButtonOf(window.GetChildAt(0))->Title(), "09:59");
  // Only the button's first child is grey while the button stays enabled; a disabled button could
  // not answer the tap that opens the no-ad window.
  const auto dimmed = [](const UiButton* button) {
    return button->NumChildren() > 0 && button->GetChildAt(0)->Grayed() && button->Enabled();
  };
  EXPECT_TRUE(dimmed(ButtonOf(ui.page->list->GetChildAt(0)))) << "dimmed with its timer, but still answering";
  EXPECT_TRUE(dimmed(ButtonOf(window.GetChildAt(0))));
  // Stops half a second short of the 600, where the text is 00:00. The further second crosses the
  // end and brings the offer text back.
  game->App().RunSeconds(599.5);
  EXPECT_EQ(ButtonOf(ui.page->list->GetChildAt(0))->Title(), "00:00");
  game->App().RunSeconds(1);
  EXPECT_EQ(ButtonOf(ui.page->list->GetChildAt(0))->Title(), LanguageReader::GetText("StoreWin", "store03"));
  EXPECT_FALSE(dimmed(ButtonOf(ui.page->list->GetChildAt(0)))) << "bright again when the cool-down is over";
  EXPECT_EQ(ui.economy->store->secondsLeft, 0);
}

TEST_F(FreeCoinTest, DuringTheCoolDownTheFreeCoinButtonShowsTheNoAdWindow) {
  auto game = StartAt(kStart);
  MainUI& ui = *MainUI::Instance();
  ui.FreeCoinRewarded();
  // The coins fly home first; the page takes taps again once they have landed.
  ASSERT_TRUE(game->RunUntil([&ui] { return ui.page->mainPage->Touchable(); }, 60 * 10));
  OpenStorePage(*game);
  game->Ui().Tap(*ButtonOf(ui.page->list->GetChildAt(0)));
  game->App().RunSeconds(0.5);
  // TextOf searches below a parent, so the label is found in the top window first and then read
  // again through its parent.
  EXPECT_EQ(TextOf(UiDriver::FindInTopWindow("textLabel")->Parent(), "textLabel"),
            LanguageReader::GetText("CoinWin", "coin03"));
  EXPECT_EQ(ui.totalCoinNum, 50) << "nothing more is paid";
}

TEST_F(FreeCoinTest, TheFifthPayOutRemovesTheItemUntilTheNextDaysStart) {
  {
    auto game = StartAt(kStart);
    MainUI& ui = *MainUI::Instance();
    UiList& window = OpenStoreWindow(*game);
    // Jumps straight to the last offer, which saves four pay-outs and their cool-downs.
    ui.coinFreeNum = 1;
    ui.FreeCoinRewarded();
    game->App().Step();
    EXPECT_EQ(ui.coinFreeNum, 0);
    EXPECT_FALSE(HasFreeCoinItem(*ui.page->list));
    EXPECT_EQ(ui.page->list->NumChildren(), 3u);
    EXPECT_EQ(window.NumChildren(), 3u);
    ui.FreeCoinRewarded();
    EXPECT_EQ(ui.totalCoinNum, 50) << "a pay-out with no offer left pays nothing";
  }
  {
    // The first driver ended with its block, so this start, an hour later on the same date, has to
    // read the used-up count from the folder.
    auto game = StartAt(kStart + 3600);
    EXPECT_EQ(MainUI::Instance()->coinFreeNum, 0) << "the same day";
    EXPECT_FALSE(HasFreeCoinItem(*MainUI::Instance()->page->list));
  }
  // Exactly one day after the first start the date differs, and the count is back at 5.
  auto game = StartAt(kStart + 86400);
  EXPECT_EQ(MainUI::Instance()->coinFreeNum, 5);
  EXPECT_TRUE(HasFreeCoinItem(*MainUI::Instance()->page->list));
}

// `after` is the number of seconds from the pay-out to the second start, negative when the clock
// was set back; `coinSecond` is the cool-down expected then.
struct RestartCase {
  const char* name;
  int64_t after;
  int coinSecond;
};

// FreeCoinTest already derives from Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class FreeCoinRestartTest : public FreeCoinTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(FreeCoinRestartTest, ARestartRecomputesTheCoolDownFromThePayOutTime) {
  const RestartCase& c = GetParam();
  // Two offers remain after this pay-out, so the free-coin item is still at index 0 after the
  // restart.
  const int64_t paid = PayOnce(3);
  auto game = StartAt(paid + c.after);
  MainUI& ui = *MainUI::Instance();
  // The start-up itself takes a moment of the clock before the store page is built.
  EXPECT_NEAR(ui.economy->store->secondsLeft, c.coinSecond, 3);
  // The tolerance of 3 above would let 603 pass; this keeps the upper limit strict when the clock
  // was set back.
  EXPECT_LE(ui.economy->store->secondsLeft, ConfigText::CoinCoolTime());
  const std::string title = ui.economy->store->secondsLeft > 0
                                ? ServerClock::GetTimeTextBySecond(ui.economy->store->secondsLeft)
                                : LanguageReader::GetText("StoreWin", "store03");
  EXPECT_EQ(ButtonOf(ui.page->list->GetChildAt(0))->Title(), title);
  // Pins the server time to the exact moment, so the start-up's own seconds drop out and the rule
  // can be compared without a tolerance.
  ui.clock->nowServerTime = static_cast<int>(paid + c.after);
  EXPECT_EQ(ui.clock->GetXXSecond(ConfigText::CoinCoolTime(), ui.coinDateTime), c.coinSecond);
}

// The remainder is 600 minus the elapsed time, held between 0 and 600: 30 gives 570, 7200 gives 0,
// and -10 would give 610 but is cut to 600.
INSTANTIATE_TEST_SUITE_P(Restarts, FreeCoinRestartTest,
                         ::testing::Values(RestartCase{"ThirtySecondsLater", 30, 570},
                                           RestartCase{"TwoHoursLater", 7200, 0},
                                           RestartCase{"ClockSetBackAnHour", -3600, 600},
                                           RestartCase{"ClockSetBackTenSeconds", -10, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoolDownRuleTest, NoStartMeansNoCoolDown) {
  GameDriver game{0};
  EXPECT_EQ(MainUI::Instance()->clock->GetXXSecond(600, ""), 0);
}

}  // namespace
}  // namespace Kestrune::Zentavo

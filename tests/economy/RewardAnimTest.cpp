/*
 * Follows the coins and stars that fly across the main page and checks the label, the chest bar
 * and the sounds against the amounts won. ReceiveCoin books a reward, and PlayCoinAnim sends what
 * waits in the wallet's deltaCoinNum to the label; the stars in deltaStarNum then fly to the
 * chest, and after a newly won level the level-up and the pop-ups follow. The tests step the app
 * and read those counters, the page's nodes and the list of played clips to tell how far the chain
 * has come. A reward has to be booked before the flight starts, since with nothing waiting no coin
 * flies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/SolveMove.h"
#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "economy/Economy.h"
#include "economy/RewardFlight.h"
#include "economy/Wallet.h"
#include "game/GameController.h"
#include "platform/Preferences.h"
#include "platform/UiController.h"
#include "platform/UiProgressBar.h"
#include "platform/UiText.h"
#include "platform/core/RecordingAudio.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/TransformHelper.h"
#include "support/GameDriver.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
using TestSupport::GameDriver;
using TestSupport::ReturningPlayer;

// The flying coins on the main page.
int CoinsOnPage(const MainUI& ui) {
  // A coin that is still among the children but already disposed has landed, so it does not count
  // as flying.
  int coins = 0;
  for (size_t i = 0; i < ui.page->mainPage->NumChildren(); ++i) {
    const UiObject* child = ui.page->mainPage->GetChildAt(i);
    if (child->Name() == "CoinAni" && !child->IsDisposed()) ++coins;
  }
  return coins;
}

// The underscore closes the number in a prefix: "20_" cannot match a clip numbered 200.
int Played(const GameDriver& game, const std::string& prefix) {
  const auto clips = game.Clips();
  return static_cast<int>(
      std::count_if(clips.begin(), clips.end(), [&](const auto& c) { return c.starts_with(prefix); }));
}

// Where the first clip with that number was played, or -1.
int FirstPlayed(const std::vector<std::string>& clips, const std::string& prefix) {
  const auto it =
      std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c.starts_with(prefix); });
  return it == clips.end() ? -1 : static_cast<int>(it - clips.begin());
}

TEST(CoinFlightTest, TheAmountDecidesHowManyCoinsFly) {
  struct Case {
    int amount;
    int coins;
  };
  // The amounts below 100 give 8 coins. From 100 on it is one coin for every ten, so 120 gives 12,
  // up to a limit of 15 that 151 and 5000 share.
  for (const Case c : {Case{1, 8}, Case{50, 8}, Case{99, 8}, Case{100, 10}, Case{120, 12}, Case{150, 15},
                       Case{151, 15}, Case{5000, 15}}) {
    EXPECT_EQ(RewardFlight::GenerateCoinNum(c.amount), c.coins) << c.amount << " coins";
  }
}

TEST(CoinFlightTest, CoinsBurstAboveTheCollectingPoint) {
  HeadlessApp app;
  // The offsets are random, so many are drawn and each is held against its range; the upper ends
  // are excluded. A y below -150 puts the burst more than 150 units above the point.
  const std::vector<Vec2> offsets = RewardFlight::RandomOffsets(500);
  ASSERT_EQ(offsets.size(), 500u);
  for (const Vec2 offset : offsets) {
    EXPECT_TRUE(offset.x >= -150 && offset.x < 100) << offset.x;
    EXPECT_TRUE(offset.y >= -200 && offset.y < -150) << offset.y;
  }
}

// share is what each coin but the last adds, the amount divided by the coins and rounded down. For
// 50 and 8 it is 6: seven coins bring 42 and the last brings 8.
struct FlightCase {
  int amount;
  int coins;
  int share;
};

class CoinFlightAmountTest : public ::testing::TestWithParam<FlightCase> {};

TEST_P(CoinFlightAmountTest, TheLabelCountsUpAsEachCoinLandsAndShowsTheTotalWithTheLast) {
  const FlightCase& c = GetParam();
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  // Read before the reward is booked, as the figure from which the label's steps are counted.
  const int before = ui.totalCoinNum;
  ui.ReceiveCoin(c.amount, false);
  ui.PlayCoinAnim(nullptr);

  std::vector<int> steps;
  int shown = before;
  int mostCoins = 0;
  bool totalWithLastCoin = false;
  // The flight ends by clearing deltaCoinNum. The limit of 600 frames keeps a stuck flight from
  // hanging the test, and the check after the loop tells the two endings apart.
  for (int frame = 0; frame < 600 && ui.economy->wallet->deltaCoinNum != 0; ++frame) {
    game.App().Step();
    const int coins = CoinsOnPage(ui);
    mostCoins = std::max(mostCoins, coins);
    const int label = std::stoi(ui.page->coinLabe->Text());
    // Each change of the label counts as one step. Two coins landing in the same frame would merge
    // into one step and fail the count below.
    if (label != shown) {
      steps.push_back(label - shown);
      shown = label;
      // coins was counted after the same frame, so 0 means that the total appeared no earlier than
      // the last landing.
      if (label == before + c.amount) totalWithLastCoin = coins == 0;
    }
    EXPECT_FALSE(ui.page->mainPage->Batching() && coins > 0) << "moving coins are drawn unbatched";
  }
  EXPECT_EQ(ui.economy->wallet->deltaCoinNum, 0) << "the flight ended";
  EXPECT_EQ(mostCoins, c.coins) << "all coins are out before the first flies in";
  // Asserted, not merely expected, because the loop below indexes steps by coin.
  ASSERT_EQ(static_cast<int>(steps.size()), c.coins) << "one step per landed coin";
  for (int i = 0; i + 1 < c.coins; ++i) EXPECT_EQ(steps[static_cast<size_t>(i)], c.share);
  EXPECT_EQ(steps.back(), c.amount - c.share * (c.coins - 1)) << "the last coin brings the remainder";
  EXPECT_TRUE(totalWithLastCoin) << "the total shows as the last coin lands";
  EXPECT_EQ(ui.page->coinLabe->Text(), std::to_string(before + c.amount));
  EXPECT_EQ(Played(game, "20_"), 1);
  EXPECT_EQ(Played(game, "21_"), c.coins);
  EXPECT_TRUE(ui.page->mainPage->Batching());
}

// 50 and 200 leave a remainder for the last coin, while 120 divides evenly. For 200 the last one
// brings 200 - 14 x 13 = 18.
INSTANTIATE_TEST_SUITE_P(Flight, CoinFlightAmountTest,
                         ::testing::Values(FlightCase{50, 8, 6}, FlightCase{120, 12, 10},
                                           FlightCase{200, 15, 13}));

TEST(CoinFlightTest, NothingWaitingFliesNothing) {
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  ui.PlayCoinAnim(nullptr);
  game.App().RunSeconds(2);
  EXPECT_EQ(Played(game, "20_"), 0);

  // Raises the total without ReceiveCoin, so deltaCoinNum stays 0 and the sequence has only the
  // label to bring up to date.
  ui.totalCoinNum += 7;
  ui.StartSequence(ui.economy->rewardFlight->StartRewardCoinAnim(0));
  game.App().RunSeconds(1);
  EXPECT_EQ(Played(game, "20_"), 0);
  EXPECT_EQ(ui.page->coinLabe->Text(), std::to_string(ui.totalCoinNum)) << "the label is set all the same";
}

TEST(CoinFlightTest, TheLabelCountsFromTheCoinsOwnedWhateverItShowed) {
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  // Coins paid elsewhere while the label still shows an old figure.
  ui.totalCoinNum = 1000;
  // The label disagrees with the 1000 owned: counting on from its text would show 12 + 6 = 18 at
  // the first coin.
  ui.page->coinLabe->SetText("12");
  ui.ReceiveCoin(50, false);
  ui.PlayCoinAnim(nullptr);
  std::vector<std::string> shown;
  for (int frame = 0; frame < 600 && ui.economy->wallet->deltaCoinNum != 0; ++frame) {
    game.App().Step();
    // A text is kept only when it differs from the last one, so shown[0] is the reading before a
    // coin landed and shown[1] the first landing. 50 coins fly as 8 with 6 each, hence 1006.
    if (shown.empty() || shown.back() != ui.page->coinLabe->Text())
      shown.push_back(ui.page->coinLabe->Text());
  }
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[1], "1006") << "the first coin lands on the 1000 owned before";
  EXPECT_EQ(shown.back(), "1050");
}

// A returning player with six levels, the older ones won with one star, and the star chest at `chestStars`.
class StarFlightTest : public ::testing::Test {
 protected:
  // game and ui are null until this has run, so a test calls it first. The chest's stars and the
  // sound setting are written after ReturningPlayer's data, so these values stand. The tests below
  // count played clips.
  void Start(int chestStars) {
    game = std::make_unique<GameDriver>(0, ZENTAVO_ASSETS_DIR, [chestStars] {
      ReturningPlayer(6, 1)();
      Preferences::Get().SetInt(PlayerDataKey::boxStarNum, chestStars);
      Preferences::Get().SetInt(PlayerDataKey::isSoundOn, 1);
    });
    ui = MainUI::Instance();
  }
  // An older level won again with `stars`: no new level, only stars and coins.
  void WinOlderLevel(int stars) {
    // Level 3 already has one star and only the improvement counts: 3 stars bring 2 new ones, 4
    // bring 3.
    ui->ChangeLevelList(3, stars);
    ui->ReceiveCoin(30, false);
    // Touch is switched off as at the start of a reward, so that a test can see the chain switch
    // it on again.
    ui->page->mainPage->SetTouchable(false);
    ui->PlayCoinAnim(nullptr);
  }

  std::unique_ptr<GameDriver> game;
  MainUI* ui = nullptr;
};

TEST_F(StarFlightTest, TwoNewStarsFlyIntoTheChestAndRaiseItsBarByTwo) {
  Start(5);
  WinOlderLevel(3);
  EXPECT_EQ(ui->deltaStarNum, 2);
  // The coins fly first, so the test waits for the stars' transition before it looks at them.
  ASSERT_TRUE(game->RunUntil([&] { return ui->page->aniStarTransition->Playing(); }, 300));
  EXPECT_TRUE(ui->page->starsOB[0]->Visible());
  EXPECT_TRUE(ui->page->starsOB[1]->Visible());
  EXPECT_FALSE(ui->page->starsOB[2]->Visible());
  EXPECT_FALSE(ui->page->mainPage->Touchable()) << "not while stars are on their way";
  game->App().RunSeconds(3);
  // 16_ plays once per star. With two stars, 17_ and 18_ play once each and 19_ stays silent.
  EXPECT_EQ(Played(*game, "16_"), 2);
  EXPECT_EQ(Played(*game, "17_"), 1);
  EXPECT_EQ(Played(*game, "18_"), 1);
  EXPECT_EQ(Played(*game, "19_"), 0);
  EXPECT_EQ(ui->page->barStarChest->Value(), 7);
  EXPECT_EQ(ui->deltaStarNum, 0);
  EXPECT_EQ(ui->page->starsOB[0]->Scale(), (Vec2{0, 0})) << "a landed star is hidden";
  EXPECT_TRUE(ui->page->mainPage->Touchable());
}

TEST_F(StarFlightTest, TheChestBarStopsAtItsMaximumAndTheChestOpensWithTheFirstStarThatFillsIt) {
  const int max = ConfigText::BoxMaxStarNum();
  // One star short of the maximum: the first of the three new stars fills the chest and the other
  // two must not push the bar further.
  Start(max - 1);
  WinOlderLevel(4);
  ASSERT_EQ(ui->deltaStarNum, 3);
  // 17_ marks the first landing, so the chest is checked here before the remaining stars are given
  // time to arrive.
  ASSERT_TRUE(game->RunUntil([&] { return Played(*game, "17_") == 1; }, 600));
  EXPECT_EQ(ui->page->barStarChest->Value(), max);
  EXPECT_EQ(ui->page->btnStarController->SelectedIndex(), 1) << "openable with the first star";
  game->App().RunSeconds(3);
  EXPECT_EQ(ui->page->barStarChest->Value(), max);
  EXPECT_TRUE(ui->page->mainPage->Touchable());
}

TEST(RewardChainTest, AfterAWonLevelCoinsThenStarsThenTheLevelUpThenThePopUps) {
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  ASSERT_TRUE(game.WinNewestLevel());
  // The clips heard so far belong to playing the level; they are cut off below so that they do not
  // disturb the order.
  const size_t before = game.Clips().size();
  game.Ui().Tap("btnContinue");
  ASSERT_TRUE(game.RunUntil([&] { return !ui.page->isLevelNumChanged; }, 1200))
      << "the level-up animation ran";
  game.App().RunSeconds(2);

  const std::vector<std::string> all = game.Clips();
  const std::vector<std::string> clips(all.begin() + static_cast<long>(before), all.end());
  const int coinsOut = FirstPlayed(clips, "20_");
  const int coinLands = FirstPlayed(clips, "21_");
  const int starUp = FirstPlayed(clips, "16_");
  const int starLands = FirstPlayed(clips, "17_");
  const int levelUp = FirstPlayed(clips, "5_");
  // Only the first position needs a check against -1: each later one must be greater than the one
  // before, so a missing clip fails its comparison.
  ASSERT_GE(coinsOut, 0);
  EXPECT_LT(coinsOut, coinLands);
  EXPECT_LT(coinLands, starUp);
  EXPECT_LT(starUp, starLands);
  EXPECT_LT(starLands, levelUp);
  EXPECT_EQ(Played(game, "16_"), 3) << "three stars won";
  EXPECT_EQ(ui.page->coinLabe->Text(), std::to_string(ui.totalCoinNum));
  EXPECT_EQ(ui.page->barStarChest->Value(), 3);
  EXPECT_TRUE(ui.page->mainPage->Touchable()) << "the pop-ups gave the page its touch back";
  EXPECT_NE(TransformHelper::GFindChildByName(ui.page->mainPage, "GuideDialogueNode"), nullptr)
      << "the after-level pop-ups ran: the first won level shows the star chest guide";
}

}  // namespace

/*
 * Plays the level chest and the star chest on the main page, with taps and simulated seconds. A
 * tap on a closed chest shows the tip window; on one that can open, it first moves the chest on by
 * ten levels or takes 20 stars, stores that, and then shows the open-chest scene. The prize is
 * drawn and paid at the btnOpen tap, while btnReward closes the scene and pays nothing more. Tests
 * that set MainUI's numbers by hand call SetBoxLevelStatus() or SetBoxStarStatus() afterwards to
 * bring the buttons in line.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "data/PlayerDataKey.h"
#include "economy/ChestWindows.h"
#include "economy/Economy.h"
#include "economy/OpenChestScene.h"
#include "economy/Wallet.h"
#include "game/GameController.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Skeleton.h"
#include "platform/UiController.h"
#include "platform/UiGraph.h"
#include "platform/UiLoader.h"
#include "platform/UiPackage.h"
#include "platform/UiProgressBar.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "platform/core/RecordingAudio.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/TransformHelper.h"
#include "support/GameDriver.h"
#include "support/UiDriver.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
using TestSupport::UiDriver;

// A new player on the main page, after the whole start-up.
class ChestTest : public ::testing::Test {
 protected:
  // The members are initialised in the order they are declared: game has to run the start-up
  // before its app and driver are borrowed and MainUI::Instance() is asked for.
  ChestTest() : game(0), app(game.App()), ui(game.Ui()), mainUI(MainUI::Instance()) {}

  // The name must exist on the main page, because Status() and Hinting() use the result without a
  // null check.
  UiComponent* Button(const char* name) const {
    return TransformHelper::GFindChildAs<UiComponent>(mainUI->page->mainPage, name);
  }
  // Gives 0 while the chest is closed and 1 once it can be opened.
  int Status(const char* button) const { return Button(button)->GetController("status")->SelectedIndex(); }
  bool Hinting(const char* button) const { return Button(button)->GetTransition("aniChest")->Playing(); }
  std::string TextOf(const UiObject* parent, const char* name) const {
    const auto* text = TransformHelper::GFindChildAs<UiText>(parent, name);
    return text != nullptr ? text->Text() : "<none>";
  }
  // Windows are told apart by a child they hold: iconNode marks the tip, SkeletonChest the
  // open-chest scene. The result is null when no shown window has that child.
  UiWindow* ShownWindowWith(const char* child) const {
    for (UiWindow* window : UiRoot::Get().ShownWindows()) {
      if (TransformHelper::GFindChildByName(window, child) != nullptr) return window;
    }
    return nullptr;
  }
  // The skeleton is a behaviour on a scene node that a graph hosts. A null at one of these steps
  // means that no chest is on show, and null is returned.
  SkeletonAnimation* Chest() const {
    auto* holder = dynamic_cast<UiGraph*>(UiDriver::Find("SkeletonChest"));
    SceneNode* node = holder != nullptr ? holder->HostedNode() : nullptr;
    return node != nullptr ? node->GetBehaviour<SkeletonAnimation>() : nullptr;
  }
  // Counts over the whole list of played clips, so a result of 1 means once in that list, not once
  // since the last call.
  int Clips(const char* prefix) const {
    const auto played = app.Audio().PlayedClips();
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [&](const auto& c) { return c.starts_with(prefix); }));
  }
  // Needs a tip on show. The half second lets it go away before the next tap.
  void CloseTip() {
    ui.Tap(*TransformHelper::GFindChildByName(ShownWindowWith("iconNode"), "closeBtn"));
    app.RunSeconds(0.5);
  }

  TestSupport::GameDriver game;
  HeadlessApp& app;
  UiDriver& ui;
  MainUI* mainUI;
};

TEST_F(ChestTest, TheLevelChestOpensAtItsLevelAndThenWaitsTenLevelsMore) {
  EXPECT_EQ(Status("btnLevelChest"), 0);
  EXPECT_FALSE(Hinting("btnLevelChest"));
  EXPECT_EQ(TextOf(Button("btnLevelChest"), "levelLlabel"), "Level 10");

  ui.Tap("btnLevelChest");
  UiWindow* tip = ShownWindowWith("iconNode");
  ASSERT_NE(tip, nullptr) << "a closed chest shows its tip";
  EXPECT_EQ(TextOf(tip, "textLabel"), "Reach level 10 to open the level chest.");
  EXPECT_EQ(TextOf(tip, "titleLabel"), "Level Chest");
  EXPECT_EQ(mainUI->boxLevelNum, 10) << "nothing changes";
  CloseTip();

  mainUI->totalLevelNum = 10;
  mainUI->SetBoxLevelStatus();
  EXPECT_EQ(Status("btnLevelChest"), 1);
  EXPECT_TRUE(Hinting("btnLevelChest"));
  EXPECT_TRUE(mainUI->page->mainPage->GetTransition("aniLevleChestOpenHit")->Playing());

  ui.Tap("btnLevelChest");
  EXPECT_NE(ShownWindowWith("SkeletonChest"), nullptr);
  EXPECT_TRUE(mainUI->economy->openChest->isLevelOpen);
  // The mark moves from 10 to 20 at the tap, before a prize is paid. Level 10 no longer reaches
  // it, so the button closes at once.
  EXPECT_EQ(mainUI->boxLevelNum, 20);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::boxLevelNum, 0), 20);
  EXPECT_EQ(TextOf(Button("btnLevelChest"), "levelLlabel"), "Level 20");
  EXPECT_EQ(Status("btnLevelChest"), 0);
  EXPECT_FALSE(Hinting("btnLevelChest"));
  EXPECT_FALSE(mainUI->page->mainPage->GetTransition("aniLevleChestOpenHit")->Playing());
}

TEST_F(ChestTest, APlayerWhoSkippedOpeningsCanOpenAgainAtOnce) {
  mainUI->totalLevelNum = 35;
  mainUI->SetBoxLevelStatus();
  // This opening moves the mark from 10 to 20, which level 35 still reaches. The mark goes up by
  // ten and does not jump past the player's level, so missed openings are not lost.
  mainUI->economy->chests->BtnLevelChest_OnClick();
  EXPECT_EQ(mainUI->boxLevelNum, 20);
  EXPECT_TRUE(mainUI->boxLevelCanOpen);
  EXPECT_EQ(Status("btnLevelChest"), 1);
}

struct StarCase {
  int before;
  int delta;
  // Stars in the chest afterwards; the same as before when the chest was already full.
  int after;
};

class StarCountTest : public ChestTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarCountTest, StarsFillTheChestUntilItIsFull) {
  const StarCase& c = GetParam();
  mainUI->boxStarNum = c.before;
  mainUI->totalStarNum = 40;
  mainUI->deltaStarNum = c.delta;
  // Set to true so that its reset by ChangeStarNum() can be seen.
  mainUI->isOnlyGold = true;
  mainUI->ChangeStarNum();
  EXPECT_EQ(mainUI->boxStarNum, c.after);
  // The starting number was put in memory only, so when a full chest takes nothing, the store
  // still holds the new player's 0. The default of -1 sets a missing key apart from that 0.
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::boxStarNum, -1), c.before == c.after ? 0 : c.after);
  EXPECT_EQ(mainUI->totalStarNum, 40 + c.delta) << "every star counts for the ranking";
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalStarNum, 0), 40 + c.delta);
  EXPECT_FALSE(mainUI->isOnlyGold);
}

// Fullness is judged before the stars are added: 19 is below 20, so all three go in and make 22.
// At 20 the chest is full, and a further 2 count for totalStarNum alone, which goes from 40 to 42.
INSTANTIATE_TEST_SUITE_P(Chest, StarCountTest,
                         ::testing::Values(StarCase{5, 3, 8},    // filling
                                           StarCase{19, 3, 22},  // one short: passes the maximum
                                           StarCase{20, 2, 20},  // full: takes no more
                                           StarCase{22, 1, 22}));

TEST_F(ChestTest, AFullStarChestOpensAndKeepsTheStarsBeyondTheMaximum) {
  ui.Tap("btnStarChest");
  UiWindow* tip = ShownWindowWith("iconNode");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(TextOf(tip, "textLabel"), "Collect 20 stars to open the star chest.");
  EXPECT_EQ(TextOf(tip, "titleLabel"), "Star Chest");
  EXPECT_EQ(TransformHelper::GFindChildAs<UiLoader>(tip, "iconNode")->Url(), "ui://Main/chest_star");
  CloseTip();

  mainUI->boxStarNum = 19;
  mainUI->deltaStarNum = 3;
  mainUI->ChangeStarNum();
  mainUI->SetBoxStarStatus();
  EXPECT_EQ(Status("btnStarChest"), 1);
  EXPECT_TRUE(Hinting("btnStarChest"));

  ui.Tap("btnStarChest");
  EXPECT_NE(ShownWindowWith("SkeletonChest"), nullptr);
  EXPECT_FALSE(mainUI->economy->openChest->isLevelOpen);
  // The chest held 19 + 3 = 22 stars, and an opening costs 20.
  EXPECT_EQ(mainUI->boxStarNum, 2);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::boxStarNum, 0), 2);
  EXPECT_EQ(TransformHelper::GFindChildAs<UiProgressBar>(Button("btnStarChest"), "bar")->Value(), 2);
  EXPECT_EQ(Status("btnStarChest"), 0);
  EXPECT_FALSE(Hinting("btnStarChest"));
}

TEST_F(ChestTest, TheTipWindowIsBuiltOnceAndTheSceneAnewForEachOpening) {
  ui.Tap("btnLevelChest");
  UiWindow* firstTip = ShownWindowWith("iconNode");
  CloseTip();
  ui.Tap("btnStarChest");
  EXPECT_EQ(ShownWindowWith("iconNode"), firstTip);
  EXPECT_EQ(TextOf(firstTip, "titleLabel"), "Star Chest") << "the one window shows the other chest";
  CloseTip();

  mainUI->economy->openChest->isLevelOpen = true;
  mainUI->economy->openChest->Show();
  // Weak references turn null when their object is destroyed, which a plain pointer could not
  // show.
  WeakRef<UiWindow> firstScene = ShownWindowWith("SkeletonChest");
  WeakRef<SkeletonAnimation> firstChest = Chest();
  mainUI->economy->openChest->BtnOpen_OnClick();
  // btnReward stays hidden until the card has come out, and two seconds are enough for that.
  app.RunSeconds(2);
  ui.Tap("btnReward");
  app.Step(2);
  EXPECT_EQ(firstScene.Get(), nullptr) << "taking the prize destroys the scene";
  EXPECT_EQ(firstChest.Get(), nullptr) << "and its chest";

  mainUI->economy->openChest->Show();
  ASSERT_NE(Chest(), nullptr);
  // isLevelOpen is still true from the first opening, so the animation name has no prefix.
  EXPECT_EQ(Chest()->CurrentAnimation(), "fall");
  EXPECT_TRUE(UiDriver::Find("btnOpen")->Visible()) << "the new scene starts from its beginning";
  EXPECT_FALSE(UiDriver::Find("btnReward")->Visible());
}

TEST_F(ChestTest, AChestOpenedRightAfterTheLastOneIdlesAtTheUsualPace) {
  mainUI->economy->openChest->isLevelOpen = true;
  mainUI->economy->openChest->Show();
  // Idling began at about 0.9 seconds and the first fidget is due at about 2.4, so the scene is
  // left in the middle of a wait.
  app.RunSeconds(1.2);
  // The prize taken within one idle step: the old idle loop must not drive the next chest as well.
  mainUI->economy->openChest->BtnOpen_OnClick();
  mainUI->economy->openChest->BtnReward_OnClick();
  app.Step(2);
  mainUI->economy->openChest->Show();
  int starts = 0;
  // Hooked up before the next frame, so that the start of the fall is counted too.
  Chest()->onStart = [&](const std::string&) { ++starts; };
  // Fidgets start at 2.4, 3.9 and so on up to 15.9 seconds, which makes ten within these 16. A
  // leftover loop would add starts of its own.
  app.RunSeconds(1 + 15);
  EXPECT_EQ(starts, 2 + 10) << "the fall and idle (0.9 s), then a fidget every 1.5 seconds";
}

TEST_F(ChestTest, PrizesComeInAboutFiveToThreeToTwo) {
  // The fixed seed makes the draws repeatable. The standard deviation of a count is at most 50,
  // the square root of 10000 * 0.5 * 0.5, so a tolerance of 200 is four times that or more.
  Random::Seed(7);
  std::map<int, int> prizes;
  for (int i = 0; i < 10000; ++i) ++prizes[OpenChestScene::CoinPrize()];
  // Checked before the lookups below, because operator[] would insert a prize that was never
  // drawn.
  ASSERT_EQ(prizes.size(), 3u);
  EXPECT_NEAR(prizes[100], 5000, 200);
  EXPECT_NEAR(prizes[150], 3000, 200);
  EXPECT_NEAR(prizes[200], 2000, 200);
}

// The whole opening, for each chest: its animations carry the star chest's prefix or none.
class OpenChestSceneTest : public ChestTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::string Name(const std::string& animation) const {
    return (GetParam() ? "" : "StarChest_") + animation;
  }
  // False too when the graph cannot be found or hosts no node, so a false result alone does not
  // prove that a node was hidden.
  bool Shown(const char* graph) const {
    const auto* holder = dynamic_cast<UiGraph*>(UiDriver::Find(graph));
    return holder != nullptr && holder->HostedNode() != nullptr && holder->HostedNode()->ActiveSelf();
  }
};

TEST_P(OpenChestSceneTest, FallsIdlesOpensShowsTheCardAndPaysWhatItShows) {
  mainUI->economy->openChest->isLevelOpen = GetParam();
  const int coinsBefore = mainUI->totalCoinNum;
  mainUI->economy->openChest->Show();
  ASSERT_NE(Chest(), nullptr);
  EXPECT_EQ(Clips("26_"), 1);
  EXPECT_EQ(Chest()->CurrentAnimation(), Name("fall"));
  EXPECT_FALSE(UiDriver::Find("btnReward")->Visible()) << "the scene has no way out before the prize";

  app.RunSeconds(1);
  EXPECT_EQ(Chest()->CurrentAnimation(), Name("idle"));
  // Every 1.5 seconds one of the five fidgets.
  std::map<std::string, int> fidgets;
  // The first look comes at 2.5 seconds, just after the fidget due at 2.4, and later looks keep
  // that distance, so each round counts one fidget.
  for (int i = 0; i < 30; ++i) {
    app.RunSeconds(1.5);
    ++fidgets[Chest()->CurrentAnimation()];
  }
  for (const auto& [name, count] : fidgets) EXPECT_TRUE(name.starts_with(Name("idle_mobile"))) << name;
  EXPECT_GE(fidgets.size(), 4u) << "the fidgets are drawn at random";
  EXPECT_EQ(mainUI->totalCoinNum, coinsBefore) << "nothing is paid before the open tap";

  ui.Tap("btnOpen");
  EXPECT_FALSE(UiDriver::Find("btnOpen")->Visible());
  EXPECT_TRUE(mainUI->economy->openChest->chestIsOpenStatus);
  // The prize is random, so it is taken from the change in coins and serves as the expected value
  // from here on.
  const int prize = mainUI->totalCoinNum - coinsBefore;
  EXPECT_TRUE(prize == 100 || prize == 150 || prize == 200) << prize;
  EXPECT_EQ(mainUI->economy->wallet->deltaCoinNum, prize);

  app.Step(3);
  EXPECT_EQ(Chest()->CurrentAnimation(), Name("open2")) << "the card's arrival opens the chest";
  EXPECT_EQ(Clips("27_"), 1);
  EXPECT_FALSE(Shown("ChestParticle")) << "the glitter hides while an animation starts";
  EXPECT_FALSE(Shown("ChestOpenBurst"));
  app.RunSeconds(0.4);
  EXPECT_TRUE(Shown("ChestOpenBurst")) << "the skeleton's ShowParticle bursts";

  app.RunSeconds(1.6);
  EXPECT_TRUE(UiDriver::Find("btnReward")->Visible());
  EXPECT_EQ(Clips("28_"), 1);
  EXPECT_TRUE(Shown("ChestParticle")) << "the glitter stays once open2 has played";
  const UiObject* card = UiDriver::Find("card1_01");
  EXPECT_EQ(TextOf(card, "coinLabel"), std::to_string(prize)) << "the card shows what was paid";
  EXPECT_EQ(TextOf(card, "title"), "Reward");
  EXPECT_TRUE(card->Visible());

  // Three seconds span two idle steps, so a loop still running would have replaced open2 with a
  // fidget.
  app.RunSeconds(3);
  EXPECT_EQ(Chest()->CurrentAnimation(), Name("open2")) << "the idle loop has ended";
  EXPECT_EQ(mainUI->totalCoinNum, coinsBefore + prize);

  // Taken before the tap, because the button is gone once the scene has closed.
  const Vec2 claim = UiDriver::CentreOnScreen(*UiDriver::Find("btnReward"));
  ui.Tap("btnReward");
  app.Step(2);
  EXPECT_EQ(ShownWindowWith("SkeletonChest"), nullptr);
  // A double tap's second half lands on the main page while the coins fly: it starts no level.
  ui.TapAtDesign(claim);
  ui.Tap("btnPlay");
  app.Step(3);
  // A GameController here would mean that the tap on btnPlay had started a level.
  EXPECT_EQ(GameController::Instance(), nullptr) << "no tap reaches the page during the coin flight";
  app.RunSeconds(5);
  EXPECT_EQ(mainUI->totalCoinNum, coinsBefore + prize) << "taking the prize pays nothing more";
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalCoinNum, 0), coinsBefore + prize);
  EXPECT_TRUE(mainUI->page->mainPage->Touchable()) << "the page takes taps again once the coins have landed";
}

INSTANTIATE_TEST_SUITE_P(Chests, OpenChestSceneTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "LevelChest" : "StarChest"; });

TEST_F(ChestTest, TheShippedChestHasEveryAnimationOfBothChests) {
  // Both chests share one skeleton, so the data of whichever chest is shown must hold the names
  // with and without the prefix.
  mainUI->economy->openChest->Show();
  ASSERT_NE(Chest(), nullptr);
  const SkeletonData& data = Chest()->Data();
  for (const std::string prefix : {"", "StarChest_"}) {
    for (const char* name : {"fall", "idle", "idle_mobile", "idle_mobile2", "idle_mobile3", "idle_mobile4",
                             "idle_mobile5", "open2"}) {
      EXPECT_NE(data.FindAnimation(prefix + name), nullptr) << prefix + name;
    }
    const SkeletonData::Animation* open = data.FindAnimation(prefix + "open2");
    ASSERT_NE(open, nullptr);
    // The burst in the scene waits for this event, so an open2 without it would play with no
    // burst.
    EXPECT_TRUE(std::any_of(open->events.begin(), open->events.end(),
                            [](const SkeletonData::Event& e) { return e.name == "ShowParticle"; }));
  }
}

// A quit in the open-chest scene, between the chest's move on and the open tap, and the next start.
TEST(ChestQuitTest, AChestWhoseSceneWasQuitBeforeItsPrizeOpensAgainAtTheNextStartAndPaysOnce) {
  namespace fs = std::filesystem;
  // The process id keeps test runs side by side apart. The folder has to outlive the first driver,
  // because the second start reads what the first one stored.
  const fs::path dataDir = fs::temp_directory_path() / ("zentavo-chest-quit-" + std::to_string(getpid()));
  fs::remove_all(dataDir);
  for (const bool levelChest : {true, false}) {
    int coins = 0;
    {
      // The inner scope is the first session, and its end is the quit: this driver must be gone
      // before the second one starts the game again. The set-up gives both chests enough to open,
      // so each round can pick either.
      TestSupport::GameDriver game(
          0, TEST_CATALOGUE,
          [] {
            TestSupport::ReturningPlayer(12, 1)();
            Preferences::Get().SetInt(PlayerDataKey::boxLevelNum, 10);
            Preferences::Get().SetInt(PlayerDataKey::boxStarNum, 20);
          },
          dataDir);
      MainUI* ui = MainUI::Instance();
      ASSERT_TRUE(levelChest ? ui->boxLevelCanOpen : ui->boxStarCanOpen);
      coins = ui->totalCoinNum;
      levelChest ? ui->economy->chests->BtnLevelChest_OnClick() : ui->economy->chests->BtnStarChest_OnClick();
      game.App().RunSeconds(1);
      ASSERT_TRUE(UiDriver::Find("btnOpen") != nullptr);
    }
    // No set-up function this time, so the second start rests on the stored data alone.
    TestSupport::GameDriver game(0, TEST_CATALOGUE, {}, dataDir);
    MainUI* ui = MainUI::Instance();
    EXPECT_EQ(levelChest ? ui->boxLevelNum : ui->boxStarNum, levelChest ? 20 : 0)
        << "the chest moved on once";
    EXPECT_EQ(ui->totalCoinNum, coins);
    // The moved numbers cannot explain this: the star chest holds 0 of its 20 stars. The unpaid
    // opening must itself have been stored and found again at this start.
    EXPECT_TRUE(levelChest ? ui->boxLevelCanOpen : ui->boxStarCanOpen) << "the chest waits to be opened";
    levelChest ? ui->economy->chests->BtnLevelChest_OnClick() : ui->economy->chests->BtnStarChest_OnClick();
    game.App().RunSeconds(1);
    ASSERT_TRUE(UiDriver::Find("btnOpen") != nullptr);
    EXPECT_EQ(ui->economy->openChest->isLevelOpen, levelChest);
    EXPECT_EQ(levelChest ? ui->boxLevelNum : ui->boxStarNum, levelChest ? 20 : 0)
        << "and does not move on again";
    ui->economy->openChest->BtnOpen_OnClick();
    const int prize = ui->totalCoinNum - coins;
    EXPECT_TRUE(prize == 100 || prize == 150 || prize == 200) << prize;
    game.App().RunSeconds(3);
    ui->economy->openChest->BtnReward_OnClick();
    game.App().Step(2);
    // Worked out afresh after the payment: the waiting opening is used up, and a level mark of 20
    // or a star count of 0 leaves the chest closed.
    ui->SetBoxLevelStatus();
    ui->SetBoxStarStatus();
    EXPECT_FALSE(levelChest ? ui->boxLevelCanOpen : ui->boxStarCanOpen) << "paid once, the chest waits again";
    // Cleared for the next round, so that the star chest does not start from the data of the level
    // chest.
    fs::remove_all(dataDir);
  }
}

}  // namespace

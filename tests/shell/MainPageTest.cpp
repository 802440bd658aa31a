/*
 * Drives the running game through its main page: the level list, the play button, the guides, the
 * rating prompt and the settings window. Most tests start a GameDriver with a fresh or returning
 * player, act by taps, the wheel or direct calls on MainUI, let simulated time pass, and then read
 * the UI objects and the stored preferences. Time has to be run on after an action, since scrolls,
 * animations and pop-ups are spread over frames. List indices count from 0 and levels from 1, so
 * Items()[n] is level n + 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/IconUrl.h"
#include "data/PlayerDataKey.h"
#include "game/StartGame02.h"
#include "platform/Preferences.h"
#include "platform/UiList.h"
#include "platform/UiLoader.h"
#include "platform/core/RecordingAudio.h"
#include "shell/AfterLevelSequence.h"
#include "shell/LevelListPage.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SettingsWindow.h"
#include "shell/TransformHelper.h"
#include "support/GameDriver.h"

namespace Kestrune::Zentavo {
namespace {

using namespace Platform;
using TestSupport::GameDriver;
using TestSupport::ReturningPlayer;
using TestSupport::UiDriver;

// Returns a marker for a missing text, so that a comparison fails with a readable message instead
// of following a null pointer.
std::string TextOf(const UiObject* parent, std::string_view name) {
  const auto* text = TransformHelper::GFindChildAs<UiText>(parent, name);
  return text != nullptr ? text->Text() : "<none>";
}

// Counts the loaders starNode01 to starNode03 that show the second of the star icons, the one for
// an earned star. A star is judged by its picture, not by whether it is visible.
int StarsShown(const UiButton& item) {
  int stars = 0;
  for (int i = 1; i <= 3; ++i) {
    const auto* star = dynamic_cast<const UiLoader*>(item.GetChild("starNode0" + std::to_string(i)));
    if (star != nullptr && star->Url() == *IconUrl::StarIcons()[1]) ++stars;
  }
  return stars;
}

TEST(MainPageTest, AFreshStartShowsLevelOneAndPlayStartsIt) {
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  ASSERT_NE(ui.page->mainPage, nullptr);
  EXPECT_TRUE(ui.page->mainPage->Visible());
  EXPECT_EQ(TextOf(ui.page->btnPlay, "title"), "Level 1");
  // Two pages of 16 levels: the page with the newest level and one more.
  ASSERT_EQ(ui.levels->Items().size(), 32u);
  EXPECT_TRUE(ui.levels->Items()[0]->Enabled());
  EXPECT_EQ(StarsShown(*ui.levels->Items()[0]), 0);
  EXPECT_FALSE(ui.levels->Items()[1]->Enabled()) << "level 2 is locked";
  EXPECT_FALSE(ui.levels->LeftButton()->Enabled());
  EXPECT_TRUE(ui.levels->RightButton()->Enabled());
  EXPECT_EQ(UiDriver::Find("LoadingPage"), nullptr) << "the main page took the loading page's place";

  game.Ui().Tap("btnPlay");
  // Play only begins the loading of the level, so the test waits until the controller exists and
  // its blocks are there.
  ASSERT_TRUE(game.RunUntil(
      [] { return GameController::Instance() != nullptr && !GameController::Instance()->DicBlock.empty(); },
      120));
  EXPECT_EQ(ui.LevelNum(), 1);
  EXPECT_FALSE(ui.page->mainPage->Visible()) << "the game screen takes the screen";
}

TEST(MainPageTest, TheListHoldsTheNewestLevelsPageAndOneMoreButNeverMoreThanTheCatalogue) {
  struct Case {
    int open;
    size_t buttons;
  };
  // The counts fit (open / 16 + 2) * 16 in whole numbers: 16 and 31 both give (1 + 2) * 16 = 48.
  // For 990 it would be (61 + 2) * 16 = 1008, which the catalogue cuts to 1000.
  for (const Case c : {Case{16, 48}, Case{31, 48}, Case{990, 1000}}) {
    GameDriver game{0, ZENTAVO_ASSETS_DIR, ReturningPlayer(c.open, 2)};
    const MainUI& ui = *MainUI::Instance();
    EXPECT_EQ(ui.totalLevelNum, c.open);
    EXPECT_EQ(ui.levels->Items().size(), c.buttons) << c.open << " open levels";
    EXPECT_EQ(StarsShown(*ui.levels->Items()[0]), 2);
    // Index open - 1 is the newest open level, and index open is the first locked one.
    EXPECT_TRUE(ui.levels->Items()[static_cast<size_t>(c.open - 1)]->Enabled());
    EXPECT_FALSE(ui.levels->Items()[static_cast<size_t>(c.open)]->Enabled());
  }
}

TEST(MainPageTest, WinningTheNewestLevelGrowsTheListOnlyWhenLessThanAPageIsLeft) {
  GameDriver game{0, ZENTAVO_ASSETS_DIR, ReturningPlayer(32, 3)};
  MainUI& ui = *MainUI::Instance();
  ASSERT_EQ(ui.levels->Items().size(), 64u);
  // Level 31 lies below the newest open level, 32, so winning it again must not raise the total.
  ui.ChangeLevelList(31, 3);
  EXPECT_EQ(ui.totalLevelNum, 32) << "an older level opens nothing";
  ui.ChangeLevelList(32, 2);
  EXPECT_EQ(ui.totalLevelNum, 33);
  EXPECT_TRUE(ui.levels->Items()[32]->Enabled());
  EXPECT_EQ(StarsShown(*ui.levels->Items()[31]), 2);
  EXPECT_EQ(ui.levels->Items().size(), 64u) << "64 - 33 = 31 buttons still lie ahead";
  // The new total is in the preferences at once, so it would survive a restart.
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::totalLevelNum, 0), 33);
}

TEST(MainPageTest, AWonLevelReturnsToTheMainPageWithTheNextLevelAndTheStarChestGuide) {
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  ASSERT_TRUE(game.WinNewestLevel());
  game.Ui().Tap("btnContinue");
  // The coin flight, the star flight, the level-up and the pop-ups take a few seconds.
  game.App().RunSeconds(10);

  EXPECT_TRUE(ui.page->mainPage->Visible());
  EXPECT_TRUE(ui.page->mainPage->Touchable()) << "the pop-ups gave the page its touch back";
  EXPECT_EQ(TextOf(ui.page->btnPlay, "title"), "Level 2") << "after the level-up animation";
  EXPECT_FALSE(ui.page->isLevelNumChanged);
  EXPECT_EQ(StarsShown(*ui.levels->Items()[0]), 3);
  EXPECT_TRUE(ui.levels->Items()[1]->Enabled());
  EXPECT_TRUE(game.App().Logged("Level 1 won with 3 stars"));
  EXPECT_EQ(GameController::Instance(), nullptr) << "no next level was started";

  // The first won level shows the star chest guide, which the chest's own tap ends.
  const UiObject* opening = TransformHelper::GFindChildByName(ui.page->mainPage, "windwo02");
  // The ASSERTs come before the geometry below, which follows these pointers. The chest guide's
  // opening is called windwo02, the ranking guide's window01.
  ASSERT_NE(opening, nullptr);
  const UiObject* bubble = TransformHelper::GFindChildByName(ui.page->mainPage, "GuideDialogueNode");
  ASSERT_NE(bubble, nullptr);
  // The bubble stands beside the opening, not over the chest it points at.
  const UiObject* bubbleBox = static_cast<const UiComponent*>(bubble)->GetChild("bubble");
  ASSERT_NE(bubbleBox, nullptr);
  // Both boxes are brought into global coordinates before they are compared, as they belong to
  // different parents. The bubble's lower corner is its own origin plus the size of the inner box.
  const Vec2 top = bubble->LocalToGlobal({0, 0}), bottom = bubble->LocalToGlobal(bubbleBox->Size());
  const Vec2 hole = opening->LocalToGlobal({0, 0}), holeEnd = opening->LocalToGlobal(opening->Size());
  // y grows downwards, so the bubble is clear of the opening if it ends above it or starts below
  // it.
  const bool apart = bottom.y <= hole.y || top.y >= holeEnd.y;
  EXPECT_TRUE(apart) << "bubble " << top.y << "-" << bottom.y << ", opening " << hole.y << "-" << holeEnd.y;
  // The bubble may stand on either side, and the smaller distance is the gap. With the opening at
  // 300 to 400 and the bubble at 420 to 500, the distances are 200 and 20, so the gap is 20.
  EXPECT_LT(std::min(std::abs(hole.y - bottom.y), std::abs(top.y - holeEnd.y)), 60) << "and near it";
  // The mask takes the taps around the opening: the play button under it starts nothing.
  game.Ui().Tap("btnPlay");
  game.App().Step(3);
  EXPECT_EQ(GameController::Instance(), nullptr);
  // The chest lies in the opening, so this tap gets through where the one on the play button did
  // not.
  game.Ui().Tap("btnStarChest");
  game.App().RunSeconds(0.5);
  EXPECT_EQ(TransformHelper::GFindChildByName(ui.page->mainPage, "windwo02"), nullptr);
  EXPECT_EQ(TransformHelper::GFindChildByName(ui.page->mainPage, "GuideDialogueNode"), nullptr);
}

// A UI object's box in the main page's space.
Rect BoxOnPage(const UiObject& object) {
  // Both corners are converted, so a scaled object gives its size as shown and not its own width
  // and height.
  const Vec2 from = object.LocalToGlobal({0, 0}), to = object.LocalToGlobal(object.Size());
  return {from.x, from.y, to.x - from.x, to.y - from.y};
}

// The comparisons are strict, so boxes that only share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(MainPageTest, TheRankingGuideFramesOnlyTheTrophyAndItsBubbleStandsBesideIt) {
  GameDriver game{0, ZENTAVO_ASSETS_DIR, ReturningPlayer(15, 2)};
  MainUI& ui = *MainUI::Instance();
  ASSERT_NE(ui.page->btnRank, nullptr);
  // Shown by hand so that the guide, called directly below, has a trophy to point at.
  ui.page->btnRank->SetVisible(true);
  game.App().Step(2);
  ui.afterLevel->ShowRankGuide();
  game.App().Step(2);
  const UiObject* opening = TransformHelper::GFindChildByName(ui.page->mainPage, "window01");
  const auto* bubble = static_cast<const UiComponent*>(
      TransformHelper::GFindChildByName(ui.page->mainPage, "GuideDialogueNode"));
  ASSERT_NE(opening, nullptr);
  ASSERT_NE(bubble, nullptr);
  const Rect hole = BoxOnPage(*opening), trophy = BoxOnPage(*ui.page->btnRank);
  // The corners are taken one unit inside the trophy, so that an opening which fits it exactly
  // still passes.
  EXPECT_TRUE(hole.Contains({trophy.x + 1, trophy.y + 1}) &&
              hole.Contains({trophy.x + trophy.width - 1, trophy.y + trophy.height - 1}))
      << "the opening frames the trophy";
  const UiObject* roulette = TransformHelper::GFindChildByName(ui.page->mainPage, "btnRoulette");
  ASSERT_NE(roulette, nullptr);
  EXPECT_FALSE(Overlap(hole, BoxOnPage(*roulette))) << "the frame leaves the roulette button out";
  const Rect said = BoxOnPage(*bubble->GetChild("bubble"));
  EXPECT_FALSE(Overlap(said, hole));
  EXPECT_LT(said.y - (hole.y + hole.height), 60) << "the bubble stands just under the opening";
}

TEST(MainPageTest, AnOpenLevelButtonStartsItsLevelAndALockedOneNothing) {
  GameDriver game{0, ZENTAVO_ASSETS_DIR, TestSupport::ReturningPlayer(5, 2)};
  MainUI& ui = *MainUI::Instance();
  ui.ShowMainPage(MainPageTab::Levels);
  game.App().RunSeconds(1);
  // The tock is looked for among the recorded sounds below, so sound has to be on.
  ui.ChangeSound(true);
  // Levels 1 to 5 are open, so index 6, level 7, is locked.
  UiButton& locked = *ui.levels->Items()[6];
  EXPECT_EQ(TextOf(&locked, "levelLabel"), "7");
  EXPECT_TRUE(locked.GetChild("levelLabel")->Visible()) << "a locked level shows its number";
  game.Ui().Tap(locked);
  game.App().Step(3);
  EXPECT_EQ(GameController::Instance(), nullptr) << "level 7 is locked";
  // It answers the tap: a shake and a low tock.
  EXPECT_NE(locked.Rotation(), 0);
  const auto& sounds = game.App().Audio().events;
  EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const RecordingAudio::Event& e) {
    return e.kind == RecordingAudio::Event::Kind::Play && e.clip == ResourceManager::GetClip(9)->Name();
  }));
  game.App().RunSeconds(1);
  EXPECT_EQ(locked.Rotation(), 0) << "the shake dies away";
  // Index 2 is level 3, which is open. Its start also shows that the locked tap left nothing
  // behind that blocks the next one.
  game.Ui().Tap(*ui.levels->Items()[2]);
  ASSERT_TRUE(game.RunUntil([] { return GameController::Instance() != nullptr; }, 120));
  EXPECT_EQ(ui.LevelNum(), 3);
}

TEST(MainPageTest, APageButtonScrollsAPageAndTheFirstButtonInViewIsStored) {
  GameDriver game{0, ZENTAVO_ASSETS_DIR, ReturningPlayer(40, 1)};
  MainUI& ui = *MainUI::Instance();
  ui.ShowMainPage(MainPageTab::Levels);
  game.App().Step();
  game.Ui().Tap("btnRight");
  game.App().RunSeconds(2);
  // A page is 16 buttons, so the first one in view is now index 16, level 17.
  EXPECT_EQ(ui.listFirstChildIndex, 16);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::listFirstChildIndex, 0), 16);
  EXPECT_TRUE(ui.levels->LeftButton()->Enabled());
  game.Ui().Tap("btnLeft");
  game.App().RunSeconds(2);
  EXPECT_EQ(ui.listFirstChildIndex, 0);
  EXPECT_FALSE(ui.levels->LeftButton()->Enabled());
}

TEST(MainPageTest, ADamagedLevelOfTheCatalogueStaysLockedInTheList) {
  // Here the asset folder itself differs. The progress opens two levels, so it is the damaged data
  // of level 2 that keeps its button locked.
  const std::string damaged = std::string(ZENTAVO_ASSETS_DIR) + "/../tests/app/data-damaged";
  GameDriver game{0, damaged, ReturningPlayer(2, 1)};
  const MainUI& ui = *MainUI::Instance();
  EXPECT_TRUE(ui.levels->Items()[0]->Enabled());
  EXPECT_FALSE(ui.levels->Items()[1]->Enabled())
      << "level 2, open by the progress, has a block off the board";
}

TEST(MainPageTest, TheMouseWheelTurnsTheListAPageANotchAndTheScrollIsStored) {
  GameDriver game{0, ZENTAVO_ASSETS_DIR, ReturningPlayer(40, 1)};
  MainUI& ui = *MainUI::Instance();
  ui.ShowMainPage(MainPageTab::Levels);
  game.App().Step();
  const Vec2 over = UiDriver::CentreOnScreen(*ui.levels->List());
  game.App().Wheel(over, 1);
  game.App().RunSeconds(2);
  EXPECT_EQ(ui.levels->List()->GetFirstChildInView(), 16) << "a notch towards the player: one page on";
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::listFirstChildIndex, 0), 16);
  EXPECT_TRUE(ui.levels->LeftButton()->Enabled());
  // A fine wheel's half notches make a page every whole notch; the list never rests between pages.
  game.App().Wheel(over, 0.5f);
  // Half a notch alone moves nothing, so the list is still at 16. The second half completes the
  // notch and turns one page, to 32.
  game.App().RunSeconds(1);
  EXPECT_EQ(ui.levels->List()->GetFirstChildInView(), 16);
  game.App().Wheel(over, 0.5f);
  game.App().RunSeconds(1);
  EXPECT_EQ(ui.levels->List()->GetFirstChildInView(), 32);
  game.App().Wheel(over, 20);
  game.App().RunSeconds(2);
  // With 40 levels open the list holds (2 + 2) * 16 = 64 buttons, so its last page starts at 64 -
  // 16 = 48, however many notches are turned.
  EXPECT_EQ(ui.levels->List()->GetFirstChildInView(), 48) << "the last page, and no further";
  EXPECT_FALSE(ui.levels->RightButton()->Enabled());
  game.App().Wheel(over, -20);
  game.App().RunSeconds(2);
  EXPECT_EQ(ui.levels->List()->GetFirstChildInView(), 0) << "back to the top, and no further";
}

TEST(MainPageTest, BetweenTwoPagesBothPageButtonsLeadOnToAWholePage) {
  GameDriver game{0, ZENTAVO_ASSETS_DIR, ReturningPlayer(40, 1)};
  MainUI& ui = *MainUI::Instance();
  ui.ShowMainPage(MainPageTab::Levels);
  game.App().Step();
  // Where a finger's drag can leave it: two rows into the second page.
  UiList& list = *ui.levels->List();
  // Index 24 is 8 buttons past the page start at 16, which makes two rows of four. The buttons are
  // checked straight after, without a frame in between.
  list.ScrollToView(24, false);
  EXPECT_TRUE(ui.levels->LeftButton()->Enabled()) << "levels 1 to 24 are out of view";
  EXPECT_TRUE(ui.levels->RightButton()->Enabled());
  game.Ui().Tap(*ui.levels->RightButton());
  game.App().RunSeconds(1);
  EXPECT_EQ(list.GetFirstChildInView(), 32) << "on to the next page's start";
  // Back to the same place, so that the left button is tried from between two pages as well. It
  // must lead to 16 and not a full page back to 8.
  list.ScrollToView(24, false);
  game.Ui().Tap(*ui.levels->LeftButton());
  game.App().RunSeconds(1);
  EXPECT_EQ(list.GetFirstChildInView(), 16) << "back to this page's start";
}

TEST(MainPageTest, AStoredScrollPositionReopensTheListThere) {
  auto seed = ReturningPlayer(40, 1);
  // The position has to be stored before the main page is built, so it goes in with the player's
  // progress. The seed runs first and the position is written after it.
  GameDriver game{0, ZENTAVO_ASSETS_DIR, [seed] {
                    seed();
                    Preferences::Get().SetInt(PlayerDataKey::listFirstChildIndex, 32);
                  }};
  game.App().RunSeconds(2);
  EXPECT_EQ(MainUI::Instance()->levels->List()->GetFirstChildInView(), 32);
}

// The prompt is due at levels 7, 12, 17 and so on. The test sets the level directly and runs the
// pop-up sequence, instead of winning each level.
TEST(RatingPromptTest, ComesAtLevelsSevenTwelveAndSoOnUntilThePlayerGoesToTheStore) {
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  const auto popAt = [&](int level) {
    // Without this, the log line of an earlier prompt would count for the level now being tried.
    game.App().ClearLog();
    ui.totalLevelNum = level;
    ui.StartSequence(ui.PopWindow());
    game.App().RunSeconds(1.5);
    return game.App().Logged("五星评论");
  };
  EXPECT_TRUE(popAt(7));
  EXPECT_EQ(ui.rating->Window()->ContentPane()->GetController("c1")->SelectedIndex(), 0);
  game.Ui().Tap("btnLater");
  game.App().RunSeconds(1);
  EXPECT_FALSE(ui.isComment);
  EXPECT_FALSE(popAt(8));
  EXPECT_TRUE(popAt(12)) << "later brings it back five levels on";
  // Taken just before the tap, so that the difference is the reward of 50 alone.
  const int coins = ui.totalCoinNum;
  game.Ui().Tap("btnComment");
  game.App().RunSeconds(1);
  EXPECT_TRUE(ui.isComment);
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::isComment, 0), 1);
  EXPECT_EQ(ui.totalCoinNum, coins + 50);
  EXPECT_FALSE(ui.rating->Window()->IsShowing());
  EXPECT_EQ(game.App().Device().openedUrls, std::vector<std::string>{"https://zentavo.invalid/"})
      << "a computer opens the game's web page, not an app store's market:// address";
  // Level 17 is five after 12 and would be due, so only the stored rating keeps the prompt away.
  EXPECT_FALSE(popAt(17)) << "rated once, never asked again";
}

TEST(RatingPromptTest, IsNotShownWithoutAWebPageOfTheGame) {
  ::setenv("ZENTAVO_GAME_WEB_PAGE_URL", "", 1);
  {
    // The game lives in an inner block, so it is gone before the variable is removed. The setting
    // thus holds for its whole run, and later tests start without it.
    GameDriver game{0};
    MainUI& ui = *MainUI::Instance();
    // Level 7 is where the test above gets the prompt, so the level is not what keeps it away
    // here.
    ui.totalLevelNum = 7;
    ui.StartSequence(ui.PopWindow());
    game.App().RunSeconds(1.5);
    EXPECT_FALSE(game.App().Logged("五星评论"));
    EXPECT_TRUE(game.App().Device().openedUrls.empty());
  }
  ::unsetenv("ZENTAVO_GAME_WEB_PAGE_URL");
}

TEST(SettingsWindowTest, ShowsTheSwitchesInTheirCurrentStateAndStoresAChange) {
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  // Changed before the window opens, so its switch has to show the current state and not the
  // default.
  ui.ChangeMusic(false);
  game.Ui().Tap("btnSetting");
  game.App().RunSeconds(0.5);
  ASSERT_NE(ui.settings->Window(), nullptr);
  EXPECT_TRUE(ui.settings->Window()->IsShowing());
  EXPECT_FALSE(ui.settings->MusicSwitch()->Selected());
  EXPECT_TRUE(ui.settings->SoundSwitch()->Selected());
  game.Ui().Tap("btnSwitch02");
  EXPECT_FALSE(ui.isSoundOn);
  // Read with a default of 1, so that a 0 can only come from a stored value; a switch that stored
  // nothing would fail here.
  EXPECT_EQ(Preferences::Get().GetInt(PlayerDataKey::isSoundOn, 1), 0);
}

}  // namespace
}  // namespace Kestrune::Zentavo

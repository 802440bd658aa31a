#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameDataManager.h"
#include "game/StartGame02.h"
#include "platform/Input.h"
#include "platform/UiList.h"
#include "platform/UiRoot.h"
#include "shell/LevelListPage.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/NameWindow.h"
#include "support/GameDriver.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
using TestSupport::GameDriver;
using BoardKey = KeyPress::Key;

// A key as the backend hands it to the UI, and a few frames after it.
void PressKey(GameDriver& game, BoardKey key, bool shift = false) {
  UiRoot::Get().KeyDown({key, false, shift});
  game.App().Step(3);
}

// The focus outline on the block anchored at `cell`, if it is shown there.
bool OutlinedAt(GameDriver& game, DoubleIndex cell) {
  const auto block = game.BlockAt(cell);
  if (!block) return false;
  for (const char* name : {"focus2", "focus3"}) {
    const SceneNode* outline = block->TF()->FindChild(name);
    if (outline != nullptr && outline->ActiveSelf()) return true;
  }
  return false;
}

int LandingCount(GameDriver& game) {
  const std::vector<std::string> clips = game.Clips();
  return static_cast<int>(
      std::count_if(clips.begin(), clips.end(), [](const std::string& c) { return c.starts_with("8_"); }));
}

void ExpectPictureOnCell(GameDriver& game, DoubleIndex cell) {
  const auto block = game.BlockAt(cell);
  ASSERT_NE(block, nullptr) << cell.X << "," << cell.Y;
  EXPECT_NEAR(block->TF()->LocalPosition().x, game.Board().GetPosByIndex(cell).x, 1e-4);
  EXPECT_NEAR(block->TF()->LocalPosition().y, game.Board().GetPosByIndex(cell).y, 1e-4);
}

// Level 1 of the test catalogue: the goal block at (2, 0), a vertical block on (1, 3) and (2, 3) in
// its way; two moves win it.
TEST(BoardKeysTest, LevelOneIsWonByTheKeyboardAloneInTheFewestMoves) {
  GameDriver game{1};
  PressKey(game, BoardKey::Right);
  EXPECT_TRUE(OutlinedAt(game, {2, 0})) << "the first key shows the focus on the goal block";
  EXPECT_EQ(game.Board().MoveNum(), 0);
  PressKey(game, BoardKey::Right);
  EXPECT_TRUE(OutlinedAt(game, {1, 3})) << "the arrow goes to the block on the right";
  EXPECT_FALSE(OutlinedAt(game, {2, 0}));

  // Picked up, carried up one cell and dropped: one move, as a drag of one cell is.
  PressKey(game, BoardKey::Select);
  PressKey(game, BoardKey::Up);
  PressKey(game, BoardKey::Up);
  EXPECT_EQ(game.Board().MoveNum(), 0) << "carrying is no move yet";
  PressKey(game, BoardKey::Select);
  game.App().Step(30);
  EXPECT_EQ(game.Board().MoveNum(), 1);
  EXPECT_EQ(game.Board().StackDI.size(), 1u) << "on the undo history";
  ExpectPictureOnCell(game, {0, 3});
  EXPECT_TRUE(OutlinedAt(game, {0, 3})) << "the outline goes along";

  PressKey(game, BoardKey::Left);
  ASSERT_TRUE(OutlinedAt(game, {2, 0}));
  PressKey(game, BoardKey::Select);
  for (int i = 0; i < 6; ++i) PressKey(game, BoardKey::Right);
  PressKey(game, BoardKey::Select);
  EXPECT_EQ(game.Board().MoveNum(), 2);
  EXPECT_TRUE(game.App().Logged("------ Game Over ------"));
  game.App().RunSeconds(2);
  EXPECT_TRUE(game.App().Logged("Level 1 won with 3 stars"));
  EXPECT_EQ(GameDataManager::Instance()->GetMoveData(0), 2);
  EXPECT_FALSE(game.BlockAt({2, 4})->TF()->ActiveSelf()) << "the goal block left the board";
}

// Level 5: the goal block at (2, 0) with a vertical block on (0, 3) to (2, 3) one cell beyond its reach.
TEST(BoardKeysTest, AShiftedArrowSlidesOneCellAsOneCountedMoveThatUndoTakesBack) {
  GameDriver game{5};
  PressKey(game, BoardKey::Right);
  ASSERT_TRUE(OutlinedAt(game, {2, 0}));
  PressKey(game, BoardKey::Right, true);
  game.App().Step(30);
  EXPECT_EQ(game.Board().MoveNum(), 1);
  ExpectPictureOnCell(game, {2, 1});
  EXPECT_EQ(LandingCount(game), 1) << "it lands as a dragged block does";

  PressKey(game, BoardKey::Right, true);
  PressKey(game, BoardKey::Down, true);
  game.App().Step(30);
  EXPECT_EQ(game.Board().MoveNum(), 1) << "against its neighbour, and across its line, it stays";
  EXPECT_EQ(LandingCount(game), 1) << "and does not land again";
  ExpectPictureOnCell(game, {2, 1});

  UiRoot::Get().KeyDown({BoardKey::Z, true});
  EXPECT_EQ(game.Board().MoveNum(), 0);
  ExpectPictureOnCell(game, {2, 0});
  EXPECT_TRUE(game.Board().StackDI.empty());
}

TEST(BoardKeysTest, EscPutsACarriedBlockBackAndAWindowOverTheBoardTakesNoArrows) {
  GameDriver game{5};
  PressKey(game, BoardKey::Right);
  PressKey(game, BoardKey::Select);
  PressKey(game, BoardKey::Right);
  ASSERT_NE(game.BlockAt({2, 0}), nullptr) << "the record stays until the drop";
  EXPECT_NEAR(game.BlockAt({2, 0})->TF()->LocalPosition().x, game.Board().GetPosByIndex({2, 1}).x, 1e-4)
      << "carried one cell on";
  PressKey(game, BoardKey::Escape);
  game.App().RunSeconds(0.5);
  EXPECT_EQ(TestSupport::UiDriver::Find("btnSwitch01"), nullptr) << "Esc put the block back, no pause";
  ExpectPictureOnCell(game, {2, 0});
  EXPECT_EQ(game.Board().MoveNum(), 0);

  PressKey(game, BoardKey::Escape);
  game.App().RunSeconds(0.5);
  ASSERT_NE(TestSupport::UiDriver::Find("btnSwitch01"), nullptr) << "the pause window";
  PressKey(game, BoardKey::Select);
  PressKey(game, BoardKey::Right, true);
  game.App().Step(30);
  EXPECT_EQ(game.Board().MoveNum(), 0) << "a finger could not reach the board under the window";
}

TEST(BoardKeysTest, DuringAHintOnlyTheHintedBlockTakesTheKeys) {
  GameDriver game{8};
  game.Ui().Tap("btnPrompt");
  for (int frame = 0; frame < 600 && !game.App().Logged("I'm Winner!"); ++frame) game.App().Step();
  game.App().Step();
  ASSERT_TRUE(StartGame02::Instance()->isSolveing);
  PressKey(game, BoardKey::Left);
  EXPECT_TRUE(OutlinedAt(game, {3, 1})) << "the focus starts on the hinted block, not the goal block";
  for (const BoardKey key : {BoardKey::Left, BoardKey::Right, BoardKey::Up, BoardKey::Down})
    PressKey(game, key);
  EXPECT_TRUE(OutlinedAt(game, {3, 1})) << "no other block takes touches";
  // The shown move: the block of three up two cells, by carrying it.
  PressKey(game, BoardKey::Select);
  PressKey(game, BoardKey::Up);
  PressKey(game, BoardKey::Up);
  PressKey(game, BoardKey::Select);
  EXPECT_EQ(game.Board().MoveNum(), 1);
  EXPECT_EQ(game.Board().smListNum, 2) << "the hint goes on to its next move";
}

}  // namespace

namespace {

using TestSupport::UiDriver;

// The name of what the focus ring is on, or "" when it shows nowhere.
std::string Ringed() {
  const UiObject* object = UiRoot::Get().FocusedObject();
  return object != nullptr ? object->Name() : "";
}

TEST(WindowKeysTest, TabAndEnterOpenThePauseWindowAndCloseItAgain) {
  GameDriver game{5};
  PressKey(game, BoardKey::Right);
  ASSERT_TRUE(OutlinedAt(game, {2, 0}));
  EXPECT_EQ(Ringed(), "") << "the arrows are the board's";
  PressKey(game, BoardKey::Tab);
  EXPECT_EQ(Ringed(), "btnPause") << "the first button in reading order";
  PressKey(game, BoardKey::Tab);
  PressKey(game, BoardKey::Tab, true);
  EXPECT_EQ(Ringed(), "btnPause") << "Shift+Tab goes back";
  PressKey(game, BoardKey::Select);
  game.App().RunSeconds(0.5);
  ASSERT_NE(UiDriver::Find("btnSwitch01"), nullptr) << "Enter tapped the pause button";
  EXPECT_EQ(game.Board().MoveNum(), 0) << "and moved no block";

  // In the window the ring goes over the window's buttons only; Tab comes round to its close button.
  std::vector<std::string> visited;
  for (int i = 0; i < 12 && Ringed() != "closeBtn"; ++i) {
    PressKey(game, BoardKey::Tab);
    visited.push_back(Ringed());
  }
  ASSERT_EQ(Ringed(), "closeBtn");
  EXPECT_EQ(std::count(visited.begin(), visited.end(), "btnPause"), 0) << "not the screen's under the window";
  PressKey(game, BoardKey::Select);
  game.App().RunSeconds(0.6);
  EXPECT_EQ(UiDriver::Find("btnSwitch01"), nullptr) << "closed by Enter on its close button";
  PressKey(game, BoardKey::Right, true);
  game.App().Step(30);
  EXPECT_EQ(game.Board().MoveNum(), 1) << "the board takes the arrows again";
  EXPECT_EQ(Ringed(), "") << "and the ring goes";
}

TEST(WindowKeysTest, ThePageKeysPageTheLevelListAndTheRingOpensALevel) {
  GameDriver game{0, ZENTAVO_ASSETS_DIR, TestSupport::ReturningPlayer(40, 1)};
  MainUI& ui = *MainUI::Instance();
  ui.ShowMainPage(MainPageTab::Levels);
  game.App().Step();
  PressKey(game, BoardKey::PageDown);
  game.App().RunSeconds(2);
  EXPECT_EQ(ui.levels->List()->GetFirstChildInView(), 16) << "one page on";
  PressKey(game, BoardKey::PageUp);
  game.App().RunSeconds(2);
  EXPECT_EQ(ui.levels->List()->GetFirstChildInView(), 0);

  // Round the page's buttons in reading order to the list; the arrows then go along its levels.
  for (int i = 0; i < 30 && (UiRoot::Get().FocusedObject() == nullptr ||
                             UiRoot::Get().FocusedObject()->Parent() != ui.levels->List());
       ++i) {
    PressKey(game, BoardKey::Tab);
  }
  ASSERT_EQ(Ringed(), ui.levels->Items()[0]->Name()) << "the first level of the list";
  PressKey(game, BoardKey::Right);
  PressKey(game, BoardKey::Right);
  ASSERT_EQ(UiRoot::Get().FocusedObject(), ui.levels->Items()[2]);
  PressKey(game, BoardKey::Select);
  ASSERT_TRUE(game.RunUntil([] { return GameController::Instance() != nullptr; }, 120));
  EXPECT_EQ(ui.LevelNum(), 3);
}

// The content of the topmost shown window, or "" with none shown.
std::string TopWindow() {
  const std::vector<UiWindow*> shown = UiRoot::Get().ShownWindows();
  if (shown.empty() || shown.back()->ContentPane() == nullptr) return "";
  return shown.back()->ContentPane()->Name();
}

// Tab round the focus ring of the top window or page to the object of that name.
bool RingTo(GameDriver& game, std::string_view name) {
  for (int i = 0; i < 30 && Ringed() != name; ++i) PressKey(game, BoardKey::Tab);
  return Ringed() == name;
}

// Every window of the main page opens from its button by the focus ring and Enter, and closes by keys
// alone: Esc where it has a close button, Enter through the one way out where it has none; Esc on the
// store and level pages goes home.
TEST(WindowKeysTest, EveryWindowOfTheMainPageOpensAndClosesByKeysAlone) {
  GameDriver game{0, ZENTAVO_ASSETS_DIR, TestSupport::ReturningPlayer(40, 1)};
  MainUI& ui = *MainUI::Instance();
  game.App().RunSeconds(3);
  struct Case {
    const char* button;
    const char* window;
  };
  for (const Case c : {Case{"btnSetting", "PopUpSetting"}, Case{"btnAdd", "PopUpStore"},
                       Case{"btnTask", "PopUpTask"}, Case{"btnRoulette", "PopUpRoulette"}}) {
    SCOPED_TRACE(c.button);
    ASSERT_EQ(TopWindow(), "");
    ASSERT_TRUE(RingTo(game, c.button));
    PressKey(game, BoardKey::Select);
    game.App().RunSeconds(1);
    EXPECT_EQ(TopWindow(), c.window);
    PressKey(game, BoardKey::Escape);
    game.App().RunSeconds(1);
    EXPECT_EQ(TopWindow(), "") << "closed by Esc";
  }

  // The daily reward window comes by itself at a day's first start.
  ui.ShowDailyWin();
  game.App().RunSeconds(1);
  EXPECT_EQ(TopWindow(), "PopUpDaily");
  PressKey(game, BoardKey::Escape);
  game.App().RunSeconds(1);
  EXPECT_EQ(TopWindow(), "");

  // The level chest's scene has one way on, its button: Enter goes through it to the end.
  ASSERT_TRUE(RingTo(game, "btnLevelChest"));
  PressKey(game, BoardKey::Select);
  game.App().RunSeconds(1);
  EXPECT_EQ(TopWindow(), "OpenChestAni");
  for (int i = 0; i < 12 && !TopWindow().empty(); ++i) {
    if (Ringed().empty()) PressKey(game, BoardKey::Tab);
    PressKey(game, BoardKey::Select);
    game.App().RunSeconds(1.5);
  }
  EXPECT_EQ(TopWindow(), "") << "the scene ends by Enter alone";
  EXPECT_EQ(GameController::Instance(), nullptr) << "and no Enter went through to the play button";
  game.App().RunSeconds(5);  // the prize's coins fly to the label

  // The name window's field takes the keyboard from the ring; Tab leaves it for the OK button.
  ASSERT_TRUE(RingTo(game, "btnEdit"));
  PressKey(game, BoardKey::Select);
  game.App().RunSeconds(1);
  EXPECT_EQ(TopWindow(), "PopUpEditName");
  ASSERT_TRUE(RingTo(game, "nameInput"));
  PressKey(game, BoardKey::Select);
  UiRoot::Get().TypeText("Keys_1");
  PressKey(game, BoardKey::Tab);
  EXPECT_EQ(Ringed(), "btnOk");
  for (int i = 0; i < 4 && TopWindow() == "PopUpEditName"; ++i) {
    PressKey(game, BoardKey::Select);
    game.App().RunSeconds(1);
  }
  ASSERT_NE(ui.nameWindow->editInput, nullptr);
  EXPECT_EQ(ui.nameWindow->editInput->Text(), "Keys_1") << "typed into the field the ring gave the keyboard";
  EXPECT_NE(TopWindow(), "PopUpEditName") << "OK and its confirmation by Enter";
  // Offline the new name is refused by a notice, which goes by itself.
  game.App().RunSeconds(3);
  EXPECT_EQ(TopWindow(), "");

  // The pages: Esc goes home from the store and from the level list.
  for (const char* tab : {"btnStore", "btnLevel"}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(RingTo(game, tab));
    PressKey(game, BoardKey::Select);
    game.App().RunSeconds(1);
    EXPECT_NE(ui.page->mainPageController->SelectedIndex(), static_cast<int>(MainPageTab::Home));
    PressKey(game, BoardKey::Escape);
    game.App().RunSeconds(1);
    EXPECT_EQ(ui.page->mainPageController->SelectedIndex(), static_cast<int>(MainPageTab::Home))
        << "Esc goes home";
  }
}

TEST(WindowKeysTest, TheGameOverWindowLeadsBackToTheMainPageByKeys) {
  GameDriver game{0};
  MainUI& ui = *MainUI::Instance();
  ASSERT_TRUE(game.WinNewestLevel());
  game.App().RunSeconds(1);
  ASSERT_EQ(TopWindow(), "PopUpGameOver");
  ASSERT_TRUE(RingTo(game, "btnContinue"));
  PressKey(game, BoardKey::Select);
  game.App().RunSeconds(10);
  EXPECT_TRUE(ui.page->mainPage->Visible()) << "Enter on Continue went back to the main page";
  EXPECT_EQ(GameController::Instance(), nullptr);
}

}  // namespace

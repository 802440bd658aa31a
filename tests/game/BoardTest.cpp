/*
 * Plays levels of the test catalogue with simulated fingers and checks that a block's record, its
 * picture, the move count, the undo history and the sounds agree. Drag makes a whole move, while
 * Press, MoveBy and Release let a test look at the board in between. Cells are written row first
 * but drag distances x first, so {2, 0} from cell (4, 0) ends on (4, 2). A record takes its new
 * cell at the release while the picture still glides there, so frames must pass before the two are
 * compared. The last tests cover the star rule and the stored best results.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/PuzzleBoard.h"
#include "game/BlockMove.h"
#include "game/GameDataManager.h"
#include "game/StartGame02.h"
#include "platform/Json.h"
#include "platform/Picture.h"
#include "platform/Preferences.h"
#include "platform/Screen.h"
#include "platform/UiButton.h"
#include "platform/UiGraph.h"
#include "shell/MainUI.h"
#include "shell/SoundManager.h"
#include "support/GameDriver.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
using TestSupport::GameDriver;

// Clips are told apart by prefix: "7_" is the slide loop and "8_" the landing. The list covers the
// whole game so far, so a count includes the sounds of earlier drags.
int Count(const std::vector<std::string>& clips, const char* prefix) {
  return static_cast<int>(std::count_if(clips.begin(), clips.end(),
                                        [prefix](const std::string& c) { return c.starts_with(prefix); }));
}

// The block's picture stands on its record's cell.
void ExpectPictureOnRecord(GameDriver& game, const BlockInfo& block) {
  // Only holds once a glide has ended; during one the record is already on the new cell and the
  // picture is not.
  const Vec3 at = block.TF()->LocalPosition();
  const Vec3 cell = game.Board().GetPosByIndex(block.DI());
  EXPECT_NEAR(at.x, cell.x, 1e-4) << block.TF()->Name();
  EXPECT_NEAR(at.y, cell.y, 1e-4) << block.TF()->Name();
}

// Level 5 of the test catalogue: the goal block in row 2, a free horizontal block at (4, 0) that can
// slide up to column 3, a vertical block on the bottom edge at (4, 5), and one at (0, 3).
class DragTest : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so every test begins on an untouched level 5
  // with no moves and no history.
  GameDriver game{5};
};

// The cases pin down a rule that is not plain rounding: 0.4 cells falls back to 0, yet 1.4 cells
// goes on to 2 and 1.3 stays at 1.
TEST(SnapTest, ADragSnapsByTheBiasedRuleAlongTheAxisOnly) {
  struct Case {
    float cells;
    int moved;
  };
  for (const Case& c : {Case{0.4f, 0}, Case{0.5f, 1}, Case{1.3f, 1}, Case{1.4f, 2}, Case{-0.5f, -1}}) {
    // A new game per case keeps the move count, the history and the clip list from adding up over
    // the loop.
    GameDriver fresh{5};
    const DoubleIndex start{4, c.cells < 0 ? 1 : 0};
    // A leftward drag needs room, so the block is first moved to column 1. For -0.5 that makes one
    // move and one landing beforehand; the drag under test ends on column 0 with two of each.
    if (c.cells < 0) fresh.Drag({4, 0}, {1, 0});
    const int movesBefore = fresh.Board().MoveNum();
    // The 0.3 across the block's line must have no effect; only the distance along its axis
    // counts.
    fresh.Drag(start, {c.cells, 0.3f});
    const auto block = fresh.BlockAt({4, start.Y + c.moved});
    ASSERT_NE(block, nullptr) << c.cells << " cells";
    ExpectPictureOnRecord(fresh, *block);
    // A block that snaps back to its start, as with 0.4 cells, lands audibly but is neither
    // counted as a move nor put on the undo history.
    EXPECT_EQ(fresh.Board().MoveNum(), movesBefore + (c.moved != 0 ? 1 : 0)) << c.cells << " cells";
    EXPECT_EQ(fresh.Board().StackDI.size(), static_cast<size_t>(fresh.Board().MoveNum()));
    EXPECT_EQ(Count(fresh.Clips(), "8_"), c.cells < 0 ? 2 : 1) << "the block lands once per release";
  }
}

TEST_F(DragTest, ABlockNeverPassesANeighbourOrLeavesTheBoard) {
  game.Drag({4, 0}, {5, 0});
  EXPECT_NE(game.BlockAt({4, 3}), nullptr) << "stopped before the vertical block in column 5";
  // The way back to column 0 also clears the path for the vertical block below: left at column 3,
  // this block would cover (4, 3) and stop the other one short of the bottom edge.
  game.Drag({4, 3}, {-9, 0});
  EXPECT_NE(game.BlockAt({4, 0}), nullptr) << "stopped at the left edge";
  game.Drag({4, 0}, {0, -3});
  EXPECT_NE(game.BlockAt({4, 0}), nullptr) << "a horizontal block ignores vertical drags";
  game.Drag({0, 3}, {0.2f, 5});
  EXPECT_NE(game.BlockAt({3, 3}), nullptr) << "the vertical block stops at the bottom edge";
  // Four drags but three moves, because the vertical pull on the horizontal block changed nothing.
  EXPECT_EQ(game.Board().MoveNum(), 3);
}

TEST_F(DragTest, TheSlideSoundPlaysWhileTheBlockMovesAndStopsWhenItRests) {
  game.Press({4, 0});
  game.MoveBy({4, 0}, {1, 0}, 6);
  EXPECT_EQ(Count(game.Clips(), "7_"), 1) << "one loop for the whole movement";
  // Holding still for more than 0.4 s stops it; moving again starts it again.
  game.App().RunSeconds(1);
  EXPECT_FALSE(SoundManager::Instance()->IsBallPlaying());
  // The distance is measured from the cell given, so it has to be the one the finger has reached
  // by now, not the one it was pressed on.
  game.MoveBy({4, 1}, {0.5f, 0}, 4);
  EXPECT_EQ(Count(game.Clips(), "7_"), 2);
  game.Release();
  EXPECT_FALSE(SoundManager::Instance()->IsBallPlaying());
  game.App().Step(30);
  EXPECT_EQ(Count(game.Clips(), "8_"), 1);
}

TEST_F(DragTest, UndoPutsBlocksBackOneMoveAtATimeAndRestartRebuildsTheLevel) {
  game.Board().ReMove();
  EXPECT_EQ(game.Board().MoveNum(), 0) << "nothing to undo";
  game.Drag({4, 0}, {2, 0});
  game.Drag({0, 3}, {0, 1});
  EXPECT_EQ(game.Board().MoveNum(), 2);
  EXPECT_EQ(StartGame02::Instance()->GamePlay->GetChildAs<UiText>("MovelLabel")->Text(), "2");
  game.Ui().Tap("btnUndo");
  game.Ui().Tap("btnUndo");
  // One tap more than there are moves: the third finds the history empty and must leave the count
  // at 0.
  game.Ui().Tap("btnUndo");
  EXPECT_EQ(game.Board().MoveNum(), 0);
  EXPECT_TRUE(game.Board().StackDI.empty());
  for (DoubleIndex cell : {DoubleIndex{4, 0}, DoubleIndex{0, 3}}) {
    ASSERT_NE(game.BlockAt(cell), nullptr);
    ExpectPictureOnRecord(game, *game.BlockAt(cell));
  }
  EXPECT_EQ(StartGame02::Instance()->GamePlay->GetChildAs<UiText>("MovelLabel")->Text(), "0");

  game.Drag({4, 0}, {3, 0});
  game.Ui().Tap("btnRefresh");
  game.App().RunSeconds(1);
  EXPECT_NE(game.BlockAt({4, 0}), nullptr) << "back where the catalogue puts it";
  EXPECT_EQ(game.Board().MoveNum(), 0);
  game.Board().ReMove();
  EXPECT_EQ(game.BlockAt({4, 3}), nullptr) << "undo does nothing after a restart";
}

// The shadow is a child of the body and would rise with it, so a lift has to lower the shadow by
// more than it raises the body. TransformPoint of the origin shows where each really ends up,
// which local positions would not.
TEST_F(DragTest, AHeldBlockIsLiftedOverItsShadowUntilItIsReleased) {
  SceneNode* body = game.BlockAt({4, 0})->TF()->FindChild("body");
  SceneNode* shadow = body->FindChild("shadow");
  const Vec3 shadowAtRest = shadow->TransformPoint({0, 0, 0});
  const Vec3 bodyAtRest = body->TransformPoint({0, 0, 0});
  game.Press({4, 0});
  EXPECT_GT(body->TransformPoint({0, 0, 0}).y, bodyAtRest.y) << "the body rises";
  EXPECT_LT(shadow->TransformPoint({0, 0, 0}).y, shadowAtRest.y) << "its shadow falls back";
  game.Release();
  EXPECT_NEAR(body->LocalPosition().y, 0, 1e-6);
  EXPECT_NEAR(shadow->TransformPoint({0, 0, 0}).y, shadowAtRest.y, 1e-4);
  EXPECT_EQ(game.Board().MoveNum(), 0);
}

TEST_F(DragTest, TheUndoButtonLooksDisabledWhileThereIsNothingToUndo) {
  // The pointer is fetched once and still read after the restart, so this test relies on the
  // restart keeping the same button object.
  const auto* undo = dynamic_cast<const UiButton*>(TestSupport::UiDriver::Find("btnUndo"));
  ASSERT_NE(undo, nullptr);
  EXPECT_FALSE(undo->Enabled()) << "a fresh board";
  game.Drag({4, 0}, {1, 0});
  EXPECT_TRUE(undo->Enabled());
  game.Ui().Tap("btnUndo");
  EXPECT_FALSE(undo->Enabled()) << "the only move was undone";
  game.Drag({4, 0}, {1, 0});
  game.Ui().Tap("btnRefresh");
  game.App().RunSeconds(1);
  EXPECT_FALSE(undo->Enabled()) << "after a restart";
}

TEST_F(DragTest, ShadowsHideOnTheBottomEdgeAndComeBackWithUndo) {
  // Looks the block up by its present anchor on each call, so the cell passed must be where the
  // block stands after the moves made so far.
  auto shadowOf = [&](DoubleIndex cell) { return game.BlockAt(cell)->TF()->FindChild("body/shadow"); };
  EXPECT_FALSE(shadowOf({4, 5})->ActiveSelf()) << "a vertical block reaching row 5";
  EXPECT_TRUE(shadowOf({4, 0})->ActiveSelf()) << "a horizontal block in row 4";
  game.Drag({0, 3}, {0, 0.6f});
  EXPECT_TRUE(shadowOf({1, 3})->ActiveSelf());
  game.Drag({4, 0}, {0.6f, 0});
  game.Drag({4, 5}, {0, -1});
  EXPECT_TRUE(shadowOf({3, 5})->ActiveSelf());
  // Takes back only the latest move, (3, 5) to (4, 5); the two drags before it stay, and the
  // shadow must hide again because the block is back on row 5.
  game.Board().ReMove();
  EXPECT_FALSE(shadowOf({4, 5})->ActiveSelf());
}

TEST_F(DragTest, ABlockCaughtWhileItStillGlidesEndsWithinItsLimits) {
  // Released 0.6 cells on, the block glides to column 1. Caught again before it arrives, held there
  // and then dragged far to the right, it can reach column 3 at most (the vertical block in column 5).
  game.Press({4, 0});
  game.MoveBy({4, 0}, {0.6f, 0}, 3);
  game.Release();
  // The record is on column 1 since the release, so that is the cell to press even though the
  // picture has not arrived. The two releases then count as two moves, 0 to 1 and 1 to 3.
  game.Press({4, 1});
  game.MoveBy({4, 1}, {0.4f, 0}, 2);
  game.App().Step(10);
  // Takes the finger to 3.6 cells, past the limit of column 3.
  game.MoveBy({4, 1}, {2.6f, 0}, 5);
  game.Release();
  game.App().Step(40);
  EXPECT_EQ(game.BlockAt({4, 4}), nullptr) << "past its limit, on top of the vertical block";
  const auto block = game.BlockAt({4, 3});
  ASSERT_NE(block, nullptr);
  ExpectPictureOnRecord(game, *block);
  EXPECT_EQ(game.Board().MoveNum(), 2);
}

TEST_F(DragTest, AnUndoWhileTheBlockStillGlidesLeavesRecordAndPictureTogether) {
  game.Press({4, 0});
  game.MoveBy({4, 0}, {2.6f, 0}, 3);
  game.Release();
  ASSERT_NE(game.BlockAt({4, 3}), nullptr);
  game.Board().ReMove();
  // Gives a glide left over from the release the time to carry the picture on to column 3, which
  // would part it from the record that the undo put back on column 0.
  game.App().Step(40);
  const auto block = game.BlockAt({4, 0});
  ASSERT_NE(block, nullptr);
  ExpectPictureOnRecord(game, *block);
}

TEST(FlickTest, AReleaseInTheFrameOfTheLastMoveLandsWhereThePointerWas) {
  // Level 2: the goal block alone in row 2; from (2, 0) three cells to the right is one short of the exit.
  for (const int frames : {0, 1, 2, 3, 4, 6}) {
    GameDriver game{2};
    // Makes room to the left and counts as the first move, which is why two are expected after the
    // flick.
    game.Drag({2, 1}, {-1, 0});
    game.Flick({2, 0}, {3, 0}, frames);
    game.App().Step(30);
    const auto block = game.BlockAt({2, 3});
    ASSERT_NE(block, nullptr) << "released after " << frames << " frames of moves";
    ExpectPictureOnRecord(game, *block);
    EXPECT_EQ(game.Board().MoveNum(), 2) << frames << " frames";
  }
}

TEST_F(DragTest, ASecondFingerLeavesTheHeldBlockAlone) {
  const SceneNode* held = game.BlockAt({4, 0})->TF();
  game.Press({4, 0});
  game.MoveBy({4, 0}, {1, 0}, 4);
  // A second finger lands on the vertical block at (0, 3), slides two cells right and lifts.
  const Vec2 second = game.CellOnScreen({0, 3});
  // Width of one cell on the screen, so that the second finger's path can be given in screen
  // positions. Its events carry the pointer number 1 to keep them apart from the first finger's.
  const float pitch = 166 * Screen::ContentScale();
  game.App().PointerDown(second, 1);
  game.App().Step();
  game.App().PointerMove(second + Vec2{2 * pitch, 0}, 1);
  game.App().Step();
  game.App().PointerUp(second + Vec2{2 * pitch, 0}, 1);
  game.App().Step();
  EXPECT_NEAR(held->LocalPosition().x, game.Board().GetPosByIndex({4, 1}).x, 1e-3)
      << "the block stays under the first finger";
  EXPECT_EQ(game.Board().MoveNum(), 0) << "the second finger's lift is no release";

  game.MoveBy({4, 1}, {1, 0}, 4);
  game.Release();
  game.App().Step(30);
  const auto block = game.BlockAt({4, 2});
  ASSERT_NE(block, nullptr) << "the drag follows the finger that started it";
  ExpectPictureOnRecord(game, *block);
  EXPECT_EQ(game.Board().MoveNum(), 1);
  EXPECT_NE(game.BlockAt({0, 3}), nullptr) << "the second finger moved nothing";
}

TEST(WinTest, TheGoalBlockReleasedOnTheExitLeavesAndTheLevelEnds) {
  GameDriver game{2};
  game.App().ClearLog();
  game.Drag({2, 1}, {3, 0}, 6, 0);
  EXPECT_EQ(game.Board().MoveNum(), 1);
  EXPECT_TRUE(game.App().Logged("------ Game Over ------"));
  EXPECT_TRUE(game.App().Logged("您一共走了：1步"));
  // The record stays on (2, 4) after the win while only the picture runs off, so the node is
  // fetched here and its position checked later.
  SceneNode* goal = game.BlockAt({2, 4})->TF();
  const auto* burst = dynamic_cast<UiGraph*>(TestSupport::UiDriver::Find("exitBurst"));
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(burst->HostedNode(), nullptr);
  EXPECT_TRUE(burst->HostedNode()->ActiveSelf()) << "sparks fly from the exit";
  game.App().RunSeconds(0.6);
  EXPECT_FALSE(goal->ActiveSelf()) << "it has left the board";
  EXPECT_GT(goal->LocalPosition().x, game.Board().GetPosByIndex({2, 5}).x) << "to the right";
  EXPECT_FALSE(StartGame02::Instance()->GamePlay->Touchable());
  game.App().RunSeconds(0.6);
  EXPECT_TRUE(game.App().Logged("Level 2 won with 3 stars"));
  // Best results are indexed from 0, so level 2 is entry 1.
  EXPECT_EQ(GameDataManager::Instance()->GetMoveData(1), 1);
}

// The win is decided at the release, not when the block passes the exit. Put back on its starting
// cell, the block has made no move either.
TEST(WinTest, DraggingTheGoalBlockOntoTheExitAndBackIsNoWin) {
  GameDriver game{2};
  game.Press({2, 1});
  game.MoveBy({2, 1}, {3, 0}, 4);
  game.MoveBy({2, 4}, {-3, 0}, 4);
  game.Release();
  game.App().Step(30);
  EXPECT_FALSE(game.App().Logged("------ Game Over ------"));
  EXPECT_EQ(game.Board().MoveNum(), 0);
}

// An attempt of a level with `minMove` and `pack` after `moves` moves of the goal block to and fro.
PuzzleBoard Played(int minMove, int pack, int moves) {
  PuzzleBoard attempt({PuzzleBoard::Block{{2, 0}, 1, 1, 2}}, minMove, pack);
  for (int i = 0; i < moves; ++i) {
    // The anchor's column flips between 0 and 1, so every move is legal on this one-block board
    // and the result of After can be dereferenced.
    const DoubleIndex at = attempt.Blocks()[0].anchor;
    attempt = *attempt.After({at, {2, 1 - at.Y}});
  }
  return attempt;
}

// Three stars need exactly the minimum. Two allow some moves more, depending on the pack: 20 for
// pack 3, so with a minimum of 10, 30 moves still earn two and 31 only one; 10 more pass for pack
// 1, 5 for packs 0 and 4, none for pack 6. Fewer moves than the minimum give two stars, as the
// last case shows with 7 against 8.
TEST(StarsTest, StarsFollowTheMovesOverTheMinimumAndThePacksAllowance) {
  struct Case {
    int pack;
    int minMove;
    int moves;
    int stars;
  };
  for (const Case& c : {Case{3, 10, 10, 3}, Case{3, 10, 30, 2}, Case{3, 10, 31, 1}, Case{0, 8, 13, 2},
                        Case{0, 8, 14, 1}, Case{1, 8, 18, 2}, Case{4, 8, 13, 2}, Case{5, 8, 14, 1},
                        Case{6, 8, 8, 3}, Case{6, 8, 9, 1}, Case{-1, 8, 7, 2}}) {
    const PuzzleBoard attempt = Played(c.minMove, c.pack, c.moves);
    ASSERT_EQ(attempt.Moves(), c.moves);
    EXPECT_EQ(attempt.Stars(), c.stars) << "pack " << c.pack << ", " << c.moves << " moves for " << c.minMove;
  }
  // Level 3 of the test catalogue is of pack 3 with 24 moves at least; no move yet is fewer.
  GameDriver game{3};
  EXPECT_EQ(game.Board().GetStarNum(), 2);
  EXPECT_TRUE(game.App().Logged("20--------------------pack---------------------3"));
}

// Entries hold the fewest moves, with 0 for a level without a result, so a 0 must not win the
// comparison against a real count.
TEST(BestMovesTest, TheBestResultsAreStoredAsCompactJsonThatGrowsOnDemand) {
  GameDriver game{1};
  EXPECT_EQ(Preferences::Get().GetString("moveDataKey"), "[0]") << "a fresh install";
  GameDataManager& data = *GameDataManager::Instance();
  data.SetMoveData(2, 14);
  EXPECT_EQ(Preferences::Get().GetString("moveDataKey"), "[0,0,14]");
  data.SetMoveData(2, 20);
  EXPECT_EQ(data.GetMoveData(2), 14) << "a worse result keeps the best";
  data.SetMoveData(2, 12);
  EXPECT_EQ(data.GetMoveData(2), 12);
  // Reading is enough to grow the stored list: asking for entry 40 pads it with zeros to 41
  // entries, as the size check below shows.
  EXPECT_EQ(data.GetMoveData(40), 0);
  const Json stored = Json::parse(Preferences::Get().GetString("moveDataKey"));
  ASSERT_EQ(stored.size(), 41u) << "grown to hold level 40";
  for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i], i == 2 ? 12 : 0);
}

}  // namespace

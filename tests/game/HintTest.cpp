/*
 * Drives whole games through GameDriver and checks what the player sees when a hint or the
 * first-level cue is on the board. Most tests tap the hint button, step frames until the solution
 * is logged, then compare the board's current move, the frame, the arrow and the hand with the
 * expected geometry. Playing moves then shows how hint mode advances, stays or ends. The board,
 * the UI and the StartGame02 singleton share state, so a driver must exist before any of them is
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameDataManager.h"
#include "game/HintAnim.h"
#include "game/StartGame02.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "shell/MainUI.h"
#include "support/GameDriver.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
using TestSupport::GameDriver;

// Presses the hint button and waits for the solution to show.
void AskForHint(GameDriver& game) {
  // The solution arrives some frames after the tap, so the wait watches the log and gives up after
  // 600 frames. Running out is not reported here; the caller's own expectations fail instead. The
  // extra step afterwards lets the hint objects take their places.
  game.Ui().Tap("btnPrompt");
  for (int frame = 0; frame < 600 && !game.App().Logged("I'm Winner!"); ++frame) game.App().Step();
  game.App().Step();
}

// Compares x and y only and leaves z unchecked. A failure is reported inside this helper, so the
// text in what is needed to tell which call it came from.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST(HintTest, AOneMoveSolutionShowsTheFrameOnTheExitAndTheArrowPointingRight) {
  GameDriver game{2};
  AskForHint(game);
  GameController& board = game.Board();
  EXPECT_TRUE(game.App().Logged("I'm Winner!---------------------------1 ||----- num---"));
  EXPECT_EQ(board.nowSM, (SolveMove{{2, 1}, {2, 4}}));
  // Blocks of two cells are framed by frame2GO and blocks of three by frame3GO, so exactly one of
  // them may be active.
  SceneNode* frame = board.frame2GO.Get();
  ASSERT_TRUE(frame->ActiveSelf());
  EXPECT_FALSE(board.frame3GO->ActiveSelf());
  ExpectNear(frame->LocalPosition(), board.GetPosByIndex({2, 4}), "the frame lies on (2, 4) and (2, 5)");
  EXPECT_FLOAT_EQ(frame->LocalRotation(), 0);
  EXPECT_EQ(board.arrowGO->Parent(), game.BlockAt({2, 1})->TF()) << "the arrow rides on the goal block";
  EXPECT_FLOAT_EQ(board.arrowGO->LocalRotation(), 0);
  const auto* hand = board.hintGO->GetBehaviour<HintAnim>();
  EXPECT_NEAR(hand->TarHandV().x - hand->StartV().x, 1.245f, 1e-4);
  EXPECT_NEAR(hand->TarHandV().y - hand->StartV().y, 0, 1e-4);

  game.Play({{2, 1}, {2, 4}});
  EXPECT_FALSE(StartGame02::Instance()->isSolveing) << "the winning move ends hint mode";
  EXPECT_FALSE(board.hintGO->ActiveSelf());
  EXPECT_TRUE(game.App().Logged("------ Game Over ------"));
}

TEST(HintTest, AVerticalBlockOfThreeMovingUpPointsUpWithAFrameRunningDown) {
  GameDriver game{8};
  AskForHint(game);
  GameController& board = game.Board();
  EXPECT_EQ(board.nowSM, (SolveMove{{3, 1}, {1, 1}}));
  EXPECT_FLOAT_EQ(board.arrowGO->LocalRotation(), 90);
  const auto* hand = board.hintGO->GetBehaviour<HintAnim>();
  EXPECT_NEAR(hand->TarHandV().x - hand->StartV().x, 0, 1e-4);
  EXPECT_NEAR(hand->TarHandV().y - hand->StartV().y, 1.66f, 1e-4);
  SceneNode* frame = board.frame3GO.Get();
  ASSERT_TRUE(frame->ActiveSelf());
  // The frame lies horizontally at rotation 0, so a vertical block needs a quarter turn. At -90 it
  // runs down from its anchor, the topmost cell of the target.
  EXPECT_FLOAT_EQ(frame->LocalRotation(), -90);
  ExpectNear(frame->LocalPosition(), board.GetPosByIndex({1, 1}), "the frame starts at the target anchor");
}

TEST(HintTest, OnlyTheHintedBlockTakesTouchesAndTheHandStrokesOnceASecond) {
  GameDriver game{8};
  AskForHint(game);
  GameController& board = game.Board();
  // Tried while the hint points at the block on (3, 1), so this drag must leave the move count at
  // 0.
  game.Drag({4, 3}, {-2, 0});
  EXPECT_EQ(board.MoveNum(), 0) << "another block cannot be touched";
  SceneNode* hand = board.hintGO->FindChild("Hand");
  const auto* anim = board.hintGO->GetBehaviour<HintAnim>();
  // Over one second the hand travels up to the end of the stroke and starts again from rest.
  float highest = -1e9f, lowest = 1e9f;
  for (int frame = 0; frame < 60; ++frame) {
    game.App().Step();
    EXPECT_NEAR(hand->LocalPosition().x, anim->StartV().x, 1e-4) << "the stroke runs straight up";
    highest = std::max(highest, hand->LocalPosition().y);
    lowest = std::min(lowest, hand->LocalPosition().y);
  }
  // Positions are sampled once a frame, so the extremes may miss the ends of the stroke by one
  // frame's travel: 1.66 / 60, about 0.028.
  EXPECT_NEAR(highest, anim->TarHandV().y, 1.66f / 60 + 1e-3);
  EXPECT_NEAR(lowest, anim->StartV().y, 1.66f / 60 + 1e-3);
}

TEST(HintTest, AWrongMoveKeepsTheHintOnTheBlockAndUndoBringsItBack) {
  GameDriver game{8};
  AskForHint(game);
  GameController& board = game.Board();
  // Right block and right direction, but one cell short: the hint asks for (1, 1). Only the exact
  // target counts as doing the shown move.
  game.Play({{3, 1}, {2, 1}});
  EXPECT_TRUE(StartGame02::Instance()->isSolveing);
  EXPECT_EQ(board.nowSM, (SolveMove{{3, 1}, {1, 1}})) << "the shown move stays";
  EXPECT_EQ(board.arrowGO->Parent(), game.BlockAt({2, 1})->TF());
  // The offset from the block's anchor is the same before and after the move, which shows that the
  // hand is placed from the block's current cell and not from the hint's start cell.
  ExpectNear(board.hintGO->LocalPosition(), board.GetPosByIndex({2, 1}) + Vec3{0, -1.66f, 0},
             "the hand follows");
  EXPECT_TRUE(board.frame3GO->ActiveSelf());
  game.Ui().Tap("btnUndo");
  EXPECT_NE(game.BlockAt({3, 1}), nullptr);
  ExpectNear(board.hintGO->LocalPosition(), board.GetPosByIndex({3, 1}) + Vec3{0, -1.66f, 0},
             "and comes back");
}

TEST(HintTest, DoingTheShownMoveEmptiesTheUndoStackAndShowsTheNextMove) {
  GameDriver game{8};
  AskForHint(game);
  GameController& board = game.Board();
  // The back of smStack is the move to be shown next. It is copied before playing, because doing
  // the shown move takes it off the stack.
  const SolveMove second = board.smStack.back();
  game.Play({{3, 1}, {1, 1}});
  EXPECT_TRUE(board.StackDI.empty());
  EXPECT_EQ(board.nowSM, second);
  EXPECT_EQ(board.smListNum, 2);
  game.Ui().Tap("btnUndo");
  EXPECT_NE(game.BlockAt({1, 1}), nullptr) << "nothing to undo";
}

TEST(HintTest, WithTheLastMoveShownAnyOtherMoveOfTheGoalBlockEndsHintModeWithoutAWin) {
  GameDriver game{8};
  AskForHint(game);
  GameController& board = game.Board();
  // Level 8 is solved in four moves. After three of them the stack is empty and the fourth, by the
  // goal block in row 2, is the one on show.
  for (int i = 0; i < 3; ++i) game.Play(board.nowSM);
  ASSERT_TRUE(board.smStack.empty());
  EXPECT_EQ(board.nowSM.StartIndex, (DoubleIndex{2, 2}));
  game.Play({{2, 2}, {2, 3}});
  EXPECT_FALSE(StartGame02::Instance()->isSolveing);
  EXPECT_FALSE(board.frame2GO->ActiveSelf());
  EXPECT_FALSE(board.arrowGO->ActiveSelf());
  EXPECT_FALSE(game.App().Logged("------ Game Over ------"));
  // Hint mode is over but the game is not: the remaining cell to the exit still wins.
  game.Play({{2, 3}, {2, 4}});
  EXPECT_TRUE(game.App().Logged("------ Game Over ------"));
}

TEST(HintTest, OnTheGoalBlockTheHintsArrowIsTheOnlyArrow) {
  GameDriver game{2};
  GameController& board = game.Board();
  SceneNode* ownMark = game.BlockAt({2, 1})->TF()->FindChild("body/mark");
  ASSERT_NE(ownMark, nullptr);
  EXPECT_TRUE(ownMark->ActiveSelf());
  AskForHint(game);
  EXPECT_TRUE(board.arrowGO->ActiveSelf());
  EXPECT_FALSE(ownMark->ActiveSelf()) << "the goal block's own arrow gives way";
  EXPECT_EQ(board.hintGO->FindChild("Hand")->ChildCount(), 0u) << "the hand carries no arrow of its own";
  // With the last move shown, another move of the goal block ends hint mode.
  game.Play({{2, 1}, {2, 3}});
  ASSERT_FALSE(StartGame02::Instance()->isSolveing);
  EXPECT_TRUE(ownMark->ActiveSelf()) << "back once hint mode ends";
}

// Where the hand's picture reaches on the screen, left and right, in screen pixels.
std::pair<float, float> HandOnScreen(const GameController& board) {
  const SceneNode* hand = board.hintGO->FindChild("Hand");
  const auto* picture = hand->GetBehaviour<Picture>();
  // The pivot is a fraction of the width, measured from the left edge. With a pivot of 0.25 and a
  // width of 2, the picture reaches from -0.5 to 1.5 around the node.
  const float left = -picture->pivot.x * picture->size.x;
  const float right = (1 - picture->pivot.x) * picture->size.x;
  const float a = Camera::Main().WorldToScreenPoint(hand->TransformPoint({left, 0, 0})).x;
  const float b = Camera::Main().WorldToScreenPoint(hand->TransformPoint({right, 0, 0})).x;
  // Ordered by value, since a mirrored or turned hand can put its local left edge on the right.
  return {std::min(a, b), std::max(a, b)};
}

TEST(HintTest, TheHandStaysOnTheScreenThroughAWholeSolution) {
  for (const int level : {3, 6, 8}) {
    GameDriver game{level};
    game.Ui().Tap("btnPrompt");
    for (int frame = 0; frame < 3600 && !game.App().Logged("I'm Winner!"); ++frame) game.App().Step();
    GameController& board = game.Board();
    ASSERT_TRUE(board.hintGO->ActiveInHierarchy()) << "level " << level;
    int moves = 0;
    // The limit of 40 moves keeps the loop finite should hint mode never end.
    for (int move = 0; StartGame02::Instance()->isSolveing && move < 40; ++move) {
      // Sixty frames cover one full stroke, so the hand is checked at its farthest reach as well
      // as at rest.
      for (int frame = 0; frame < 60; ++frame) {
        game.App().Step();
        const auto [left, right] = HandOnScreen(board);
        ASSERT_GE(left, 0) << "level " << level << ", move " << move;
        ASSERT_LE(right, Screen::Size().x) << "level " << level << ", move " << move << " of "
                                           << board.nowSM.StartIndex.X << "," << board.nowSM.StartIndex.Y;
      }
      game.Play(board.nowSM, 10);
      ++moves;
    }
    // smList keeps the whole solution while smStack drains, so equal counts mean that each move
    // played advanced the hint by exactly one.
    EXPECT_EQ(moves, static_cast<int>(board.smList.size())) << "level " << level << " played to its end";
  }
}

TEST(FirstCueTest, ANewPlayerSeesTheHandDragTheGoalBlockOutOnLevelOneUntilTheFirstTouch) {
  GameDriver game{1};
  GameController& board = game.Board();
  SceneNode* hand = board.hintGO.Get();
  ASSERT_TRUE(hand->ActiveSelf()) << "the cue shows on the new board";
  const auto* anim = hand->GetBehaviour<HintAnim>();
  EXPECT_GT(anim->TarHandV().x, anim->StartV().x) << "towards the exit";
  // A stroke as long as the drag: from the goal block's middle (columns 0 and 1) out at the board's edge.
  const float pitch = board.GetPosByIndex({0, 1}).x - board.GetPosByIndex({0, 0}).x;
  // The goal block's middle is one column in from the left edge of a board six columns wide, which
  // leaves 6 - 1 = 5 columns to the right edge.
  EXPECT_NEAR(anim->TarHandV().x - anim->StartV().x, 5 * pitch, 1e-3) << "all the way to the exit";
  ExpectNear(hand->LocalPosition(), board.GetPosByIndex({2, 0}) + Vec3{0.83f, 0, 0}, "on the goal block");
  EXPECT_FALSE(StartGame02::Instance()->isSolveing) << "no hint mode";
  EXPECT_EQ(MainUI::Instance()->totalSolveNum, 3) << "no solve spent";
  EXPECT_FALSE(board.arrowGO->ActiveSelf());
  // Half a second in, the hand is in mid-stroke; after a full second it could be back at its
  // start.
  game.App().Step(30);
  EXPECT_GT(hand->FindChild("Hand")->LocalPosition().x, anim->StartV().x) << "the hand strokes";

  game.Drag({2, 0}, {0.2f, 0});
  EXPECT_FALSE(hand->ActiveSelf()) << "the first touch ends it";
  game.Ui().Tap("btnRefresh");
  // Gives the refreshed board time to bring the cue back, so that its absence means something.
  game.App().RunSeconds(1);
  EXPECT_FALSE(hand->ActiveSelf()) << "and it does not come back";
}

TEST(FirstCueTest, OnlyLevelOneBeforeItsFirstWinShowsTheCue) {
  {
    // The inner scope ends this game before the next driver is built.
    GameDriver game{2};
    EXPECT_FALSE(game.Board().hintGO->ActiveSelf());
  }
  GameDriver game{1};
  // Index 0 holds level 1's record. The board is already open with its cue decided, so it has to
  // be refreshed for the record to count.
  GameDataManager::Instance()->SetMoveData(0, 2);
  game.Ui().Tap("btnRefresh");
  game.App().RunSeconds(1);
  EXPECT_FALSE(game.Board().hintGO->ActiveSelf()) << "a player who has won level 1";
}

TEST(HintTest, AnUnsolvablePositionEndsHintModeCleanly) {
  GameDriver game{7};
  // AskForHint is not used here: it waits for a winner's log line, which a position without a
  // solution does not produce.
  game.Ui().Tap("btnPrompt");
  game.App().Step(20);
  EXPECT_TRUE(game.App().Logged("No solution from this position"));
  EXPECT_FALSE(StartGame02::Instance()->isSolveing);
  EXPECT_TRUE(StartGame02::Instance()->GamePlay->Touchable());
  game.Drag({2, 0}, {1, 0});
  EXPECT_EQ(game.Board().MoveNum(), 1) << "the blocks take touches again";
}

}  // namespace

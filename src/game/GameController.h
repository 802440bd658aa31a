#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/BoardString.h"
#include "board/DoubleIndex.h"
#include "board/PuzzleBoard.h"
#include "board/PuzzleSolver.h"
#include "board/SolveMove.h"
#include "game/BlockInfo.h"
#include "game/BoardFocus.h"
#include "game/BoardScreen.h"
#include "platform/Behaviour.h"
#include "platform/Sequence.h"
#include "platform/TouchArea.h"

namespace Kestrune::Zentavo {

// The board of the game screen: shows the attempt (a PuzzleBoard, which holds the rules) with one node
// per block, books the moves that drags make and keeps the earlier attempts for undo, runs the solver
// for a hint and guides the player through its moves.
class GameController : public Platform::CloneableBehaviour<GameController> {
 public:
  using BlockTable = BoardString::BlockTable;

  GameController();
  GameController(const GameController& other);
  ~GameController() override;

  // The board of the current game screen, or null.
  static GameController* Instance();

  // One record per block, keyed by its anchor cell: the block's node and where the puzzle has it.
  std::unordered_map<DoubleIndex, std::shared_ptr<BlockInfo>> DicBlock;
  float sideLength;
  int32_t sideNum;
  float l = 0;
  Platform::WeakRef<Platform::SceneNode> frame2GO, frame3GO, hintGO, arrowGO;
  // The level on the board, from 1 as the player counts them.
  int32_t levelNum = 1;
  BlockTable map;
  // The undo history: the attempt as it stood before each counted move that can still be taken back.
  std::vector<PuzzleBoard> StackDI;
  std::vector<Platform::WeakRef<Platform::TouchArea>> ListBC2;
  // The search of the last hint, made when the level opens; it stands for the visited set and the
  // path table of positions.
  std::unique_ptr<PuzzleSolver> solver;
  std::vector<SolveMove> smStack;
  std::vector<SolveMove> smList;
  int32_t smListNum = 0;
  SolveMove nowSM;
  std::shared_ptr<BlockInfo> nowBI;

  // The game screen hands over the level and itself before the first build; a screen that goes
  // first hands over null.
  void SetLevel(int32_t num) { levelNum = num; }
  void SetScreen(BoardScreen* screen) { screen_ = screen; }

  // The attempt as it stands.
  const PuzzleBoard& Puzzle() const { return puzzle_; }
  // Moves made in this attempt; an undone move no longer counts.
  int32_t MoveNum() const { return puzzle_.Moves(); }

  // Board building.
  void ReStart01();
  Platform::Vec3 GetPosByIndex(DoubleIndex di) const;
  std::shared_ptr<BlockInfo> GetBI(const Platform::SceneNode* tf) const;
  void SetBlockShadow(const BlockInfo& bi);
  void SetListBM(const Platform::TouchArea* bc2, bool isEnabled);
  void AbleListBM(bool isEnabled);
  Platform::SceneNode* GeneOneBlock(DoubleIndex di, std::array<int32_t, 3> a);
  void InitFrameGO();
  void InitHintGO();
  void InitMap00();
  void InitMap01();

  // Move limits: those of the puzzle's block under the node, and the world position that keeps the
  // node within them.
  PuzzleBoard::Limits LimitV2(const Platform::SceneNode* tf) const;
  Platform::Vec3 ClampV2(Platform::Vec3 wanted, const PuzzleBoard::Limits& SEDI, Platform::Vec3 startPos,
                         const Platform::SceneNode* tf) const;

  // What became of a move handed to BookMove.
  enum class Booked { Refused, Counted, Won };
  // A counted move: the puzzle takes the move, the attempt before it goes on the undo history, the
  // hint advances, and a move of the goal block into the exit ends the level. A move the puzzle
  // does not allow is refused and changes nothing.
  Booked BookMove(const SolveMove& move);
  // Takes the last counted move back.
  void ReMove();
  // Hint mode is on (the screen's hint button started it, the hint display has not ended it).
  bool IsSolveing() const;

  // The end of a level.
  Platform::Sequence EndGame();
  int32_t GetStarNum() const;

  // Solver and hints.
  void HintBlock();
  Platform::Sequence SolveSolve();
  // The board code of the position on the board.
  BoardCode GetMapByDicBlock() const { return puzzle_.Code(); }
  void GeneOneStep();
  void SetFrameGO();
  void SetHintGO(DoubleIndex di);
  float GetArrowV(const BlockInfo& bi) const;
  Platform::Vec2 GetHandV(const BlockInfo& bi) const;
  // After every counted move: advances the hint, or ends hint mode after the solution's last move.
  void IsNowEIndex(DoubleIndex di);
  // Keyboard and pad play of the blocks.
  BoardFocus& Focus() { return *focus_; }
  // Until the first touch of a block, a player who has not won level 1 yet sees the hint's hand
  // drag the goal block out.
  void EndFirstCue();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class FirstCue { None, Shown, Ended };

  void ShowFirstCue();
  // From the anchor cell's centre to the centre of the block.
  static Platform::Vec2 CentreOffset(const BlockInfo& bi);
  // Puts the hint's hand on the block, stroking the way the shown move goes.
  // The hand on the block, stroking by `stroke` (board units).
  void PlaceHand(const BlockInfo& bi, Platform::Vec2 stroke);
  // Makes `next`, one move from the puzzle, the puzzle on the board: the moved block's record goes
  // to its new cell and its shadow follows. Returns that record.
  std::shared_ptr<BlockInfo> Take(PuzzleBoard next);
  // The undo button looks disabled while there is nothing to undo.
  void ShowUndoable() const;
  // The level's place in the catalogue and in the stored results.
  int32_t LevelIndex() const { return levelNum - 1; }
  Platform::Sequence FirstBuild();
  FirstCue firstCue = FirstCue::None;
  PuzzleBoard puzzle_;
  BoardScreen* screen_ = nullptr;
  std::unique_ptr<BoardFocus> focus_;
  // Ends a search that found nothing: the tip goes, the screen and the blocks take touches again.
  void EndHintSearch();
};

}  // namespace Kestrune::Zentavo

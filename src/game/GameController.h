#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/BoardString.h"
#include "board/DoubleIndex.h"
#include "board/PuzzleSolver.h"
#include "board/SolveMove.h"
#include "game/BlockInfo.h"
#include "platform/Behaviour.h"
#include "platform/Sequence.h"
#include "platform/TouchArea.h"

namespace Kestrune::Zentavo {

// The board of the game screen: builds the level's blocks, knows how far each can slide, keeps the
// move counter and the undo stack, runs the solver for a hint and guides the player through its moves.
class GameController : public Platform::CloneableBehaviour<GameController> {
 public:
  using BlockTable = BoardString::BlockTable;

  GameController();
  GameController(const GameController& other);
  ~GameController() override;

  // The board of the current game screen, or null.
  static GameController* Instance();

  DoubleIndex OverDI;
  std::unordered_map<DoubleIndex, std::shared_ptr<BlockInfo>> DicBlock;
  float sideLength;
  int32_t sideNum;
  float l = 0;
  std::vector<std::vector<int32_t>> array;
  Platform::WeakRef<Platform::SceneNode> frame2GO, frame3GO, hintGO, arrowGO;
  // The level on the board, from 1 as the player counts them.
  int32_t levelNum = 1;
  BlockTable map;
  int32_t minMove = 0;
  int32_t pack = 0;
  int32_t MoveNum = 0;
  std::vector<SolveMove> StackDI;
  std::vector<Platform::WeakRef<Platform::TouchArea>> ListBC2;
  // The search of the last hint, made when the level opens; it stands for the visited set and the
  // path table of positions.
  std::unique_ptr<PuzzleSolver> solver;
  std::vector<SolveMove> smStack;
  std::vector<SolveMove> smList;
  int32_t smListNum = 0;
  SolveMove nowSM;
  std::shared_ptr<BlockInfo> nowBI;

  // Board building. The game screen hands over the level before the first build.
  void SetLevel(int32_t num) { levelNum = num; }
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

  // Move limits.
  std::array<DoubleIndex, 2> LimitV2(const Platform::SceneNode* tf) const;
  Platform::Vec3 ClampV2(Platform::Vec3 wanted, const std::array<DoubleIndex, 2>& SEDI,
                         Platform::Vec3 startPos, const Platform::SceneNode* tf) const;
  std::vector<DoubleIndex> GetArrayHS(DoubleIndex di, bool isH) const;
  std::vector<DoubleIndex> GetArrayBB(const BlockInfo* bi0) const;
  static std::vector<DoubleIndex> GetHSXBB(const std::vector<DoubleIndex>& arr1,
                                           const std::vector<DoubleIndex>& arr2);
  static std::array<DoubleIndex, 2> GetSEDI(DoubleIndex minSDI, DoubleIndex minEDI, const BlockInfo& bi);

  // A counted move: the record moves, the counter and the undo stack grow, the hint advances, and a
  // move of the goal block onto the exit ends the level. Returns the moved block's new record.
  std::shared_ptr<BlockInfo> BookMove(const SolveMove& move);
  // Takes the last counted move back.
  void ReMove();
  // The goal block stands on the exit.
  bool IsWon(const BlockInfo& block) const;

  // The end of a level.
  Platform::Sequence EndGame();
  int32_t GetStarNum() const;
  int32_t GetNumByPack() const;

  // Solver and hints.
  void HintBlock();
  Platform::Sequence SolveSolve();
  // The board code of the position on the board.
  BoardCode GetMapByDicBlock() const;
  void GeneOneStep();
  void SetFrameGO();
  void SetHintGO(DoubleIndex di);
  float GetArrowV(const BlockInfo& bi) const;
  Platform::Vec2 GetHandV(const BlockInfo& bi) const;
  // After every counted move: advances the hint, or ends hint mode after the solution's last move.
  void IsNowEIndex(DoubleIndex di);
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
  void PlaceHand(const BlockInfo& bi);
  // The record of the block at `from` moves to `to`; the shadow follows.
  std::shared_ptr<BlockInfo> MoveRecord(DoubleIndex from, DoubleIndex to);
  // The undo button looks disabled while there is nothing to undo.
  void ShowUndoable() const;
  // The level's place in the catalogue and in the stored results.
  int32_t LevelIndex() const { return levelNum - 1; }
  Platform::Sequence FirstBuild();
  FirstCue firstCue = FirstCue::None;
  // Ends a search that found nothing: the tip goes, the screen and the blocks take touches again.
  void EndHintSearch();
};

}  // namespace Kestrune::Zentavo

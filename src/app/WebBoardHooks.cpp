// The board as the page's browser tests see it, exported to JavaScript: a shortest solution of the
// position on the board as drags between cell centres, in canvas pixels, so that a test can win a
// level with touches the way tests/support/GameDriver does on the headless backend.

#include <emscripten/emscripten.h>

#include <string>

#include "board/PuzzleSolver.h"
#include "game/GameController.h"
#include "platform/Json.h"
#include "platform/Screen.h"

namespace {

using Kestrune::Zentavo::GameController;
using Platform::Json;

// The last answer, kept until the next call so that JavaScript can copy it.
std::string answer;

Json CellOnScreen(const GameController& board, DoubleIndex cell) {
  const Platform::Vec2 at =
      Platform::Camera::Main().WorldToScreenPoint(board.Node().TransformPoint(board.GetPosByIndex(cell)));
  return Json::array({at.x, at.y});
}

}  // namespace

// {"moves": [{"from": [x, y], "to": [x, y]}, ...]}: each move drags the block whose anchor is at
// "from" to "to"; null while no board is built.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentavo_board() {
  const GameController* board = GameController::Instance();
  if (board == nullptr || board->DicBlock.empty()) {
    answer = "null";
    return answer.c_str();
  }
  PuzzleSolver solver(board->GetMapByDicBlock());
  solver.Run();
  Json moves = Json::array();
  for (const SolveMove& move : solver.Solution()) {
    moves.push_back(
        {{"from", CellOnScreen(*board, move.StartIndex)}, {"to", CellOnScreen(*board, move.EndIndex)}});
  }
  answer = Json{{"moves", moves}}.dump();
  return answer.c_str();
}

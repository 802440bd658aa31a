#include "app/MoveScript.h"

#include <regex>

#include "game/GameController.h"
#include "platform/Screen.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// Frames a move takes: press, drag, release, then the glide.
constexpr int kWaitBeforeFirst = 30;
constexpr int kDragSteps = 8;
constexpr int kSettle = 30;

}  // namespace

std::vector<SolveMove> MoveScript::Parse(const std::string& text, std::string& error) {
  static const std::regex move(R"((\d),(\d)>(\d),(\d))");
  std::vector<SolveMove> moves;
  std::string rest = text;
  for (char& c : rest) {
    if (c == ';') c = ' ';
  }
  size_t at = 0;
  while (at < rest.size()) {
    const size_t end = std::min(rest.find(' ', at), rest.size());
    const std::string piece = rest.substr(at, end - at);
    at = end + 1;
    if (piece.empty()) continue;
    std::smatch m;
    if (!std::regex_match(piece, m, move)) {
      error = "a move is row,column>row,column, not " + piece;
      return {};
    }
    moves.push_back({{std::stoi(m[1]), std::stoi(m[2])}, {std::stoi(m[3]), std::stoi(m[4])}});
  }
  return moves;
}

void MoveScript::Feed(std::vector<PointerEvent>& events) {
  const GameController* board = GameController::Instance();
  if (board == nullptr || board->DicBlock.empty() || next_ >= moves_.size()) return;
  ++step_;
  if (next_ == 0 && step_ <= kWaitBeforeFirst) return;
  const int local = next_ == 0 ? step_ - kWaitBeforeFirst : step_;
  const SolveMove& move = moves_[next_];
  auto onScreen = [board](Vec3 boardPoint) {
    return Camera::Main().WorldToScreenPoint(board->Node().TransformPoint(boardPoint));
  };
  const Vec3 from = board->GetPosByIndex(move.StartIndex);
  const Vec3 to = board->GetPosByIndex(move.EndIndex);
  if (local == 1) {
    events.push_back({PointerEvent::Kind::Down, onScreen(from)});
  } else if (local <= 1 + kDragSteps) {
    const float t = static_cast<float>(local - 1) / kDragSteps;
    events.push_back({PointerEvent::Kind::Move, onScreen(from + (to - from) * t)});
  } else if (local == 2 + kDragSteps) {
    events.push_back({PointerEvent::Kind::Up, onScreen(to)});
  } else if (local >= 2 + kDragSteps + kSettle) {
    ++next_;
    step_ = 0;
  }
}

}  // namespace Kestrune::Zentavo

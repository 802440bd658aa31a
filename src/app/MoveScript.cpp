/*
 * Reads moves written as pairs of cells and plays them as pointer drags, with at most one event a
 * frame. Feed is meant to be called once a frame and keeps its place in two counters: next_ is the
 * move being played and step_ the frames spent on it. A move goes through press, drag, release and
 * a wait before next_ goes up. Frames without a filled board are not counted, so a script can be
 * fed before the level is open.
 */
#include "app/MoveScript.h"

#include "game/GameController.h"
#include "platform/PrintableText.h"
#include "platform/Screen.h"
#include "platform/WholeInteger.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// Frames a move takes: press, drag, release, then the glide.
constexpr int kWaitBeforeFirst = 30;
constexpr int kDragSteps = 8;
constexpr int kSettle = 30;

// The cell "row,column" on the board, or nothing.
std::optional<DoubleIndex> Cell(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<int> row = WholeInteger::ParseInt(text.substr(0, comma), 0, 5);
  const std::optional<int> column = WholeInteger::ParseInt(text.substr(comma + 1), 0, 5);
  if (!row || !column) return std::nullopt;
  return DoubleIndex{*row, *column};
}

// A move "row,column>row,column" along one row or one column, or nothing.
std::optional<SolveMove> Move(std::string_view text) {
  const size_t arrow = text.find('>');
  if (arrow == std::string_view::npos) return std::nullopt;
  const std::optional<DoubleIndex> from = Cell(text.substr(0, arrow));
  const std::optional<DoubleIndex> to = Cell(text.substr(arrow + 1));
  // "2,0>2,3" stays in row 2 and is accepted; "2,0>3,1" changes both row and column and is
  // refused, as is a move to its own cell.
  if (!from || !to || *from == *to || (from->X != to->X && from->Y != to->Y)) return std::nullopt;
  return SolveMove{*from, *to};
}

}  // namespace

std::vector<SolveMove> MoveScript::Parse(const std::string& text, std::string& error) {
  std::vector<SolveMove> moves;
  std::string rest = text;
  for (char& c : rest) {
    if (c == ';') c = ' ';
  }
  size_t at = 0;
  while (at < rest.size()) {
    // The last piece has no space after it, so find gives npos and min brings that back to the
    // length. Two separators in a row, as in "; ", give an empty piece, which is skipped.
    const size_t end = std::min(rest.find(' ', at), rest.size());
    const std::string piece = rest.substr(at, end - at);
    at = end + 1;
    if (piece.empty()) continue;
    const std::optional<SolveMove> move = Move(piece);
    if (!move) {
      error = "a move is row,column>row,column with rows and columns 0 to 5 along one row or column, not " +
              PrintableText::Quote(piece);
      return {};
    }
    moves.push_back(*move);
  }
  return moves;
}

void MoveScript::Feed(std::vector<PointerEvent>& events) {
  const GameController* board = GameController::Instance();
  if (board == nullptr || board->DicBlock.empty() || next_ >= moves_.size()) return;
  ++step_;
  if (next_ == 0 && step_ <= kWaitBeforeFirst) return;
  // The first move has the 30 waiting frames in front, so its step 31 becomes local 1, the press.
  // Later moves press on their step 1.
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
    // Local 2 gives t = 1/8 and local 9 gives t = 1, so the pointer has reached the target before
    // the release at local 10.
    const float t = static_cast<float>(local - 1) / kDragSteps;
    events.push_back({PointerEvent::Kind::Move, onScreen(from + (to - from) * t)});
  } else if (local == 2 + kDragSteps) {
    events.push_back({PointerEvent::Kind::Up, onScreen(to)});
  } else if (local >= 2 + kDragSteps + kSettle) {
    // Locals 11 to 39 send nothing while the block settles; at 40 the next move takes over, with
    // its steps counted from the start.
    ++next_;
    step_ = 0;
  }
}

}  // namespace Kestrune::Zentavo

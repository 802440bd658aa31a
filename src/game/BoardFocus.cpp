#include "game/BoardFocus.h"

#include <cmath>
#include <utility>

#include "game/BlockMove.h"
#include "game/GameController.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/TouchArea.h"
#include "platform/UiGraph.h"
#include "platform/UiRoot.h"
#include "shell/ResourceManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// The cell one step away in the arrow's direction (row, column), for the arrows.
std::optional<DoubleIndex> StepOf(KeyPress::Key key) {
  switch (key) {
    case KeyPress::Key::Left:
      return DoubleIndex{0, -1};
    case KeyPress::Key::Right:
      return DoubleIndex{0, 1};
    case KeyPress::Key::Up:
      return DoubleIndex{-1, 0};
    case KeyPress::Key::Down:
      return DoubleIndex{1, 0};
    default:
      return std::nullopt;
  }
}

// The block's centre in cells: row and column.
Vec2 Centre(const PuzzleBoard::Block& block) {
  const float half = static_cast<float>(block.length - 1) / 2;
  const DoubleIndex step = block.AxisStep();
  return {static_cast<float>(block.anchor.X) + static_cast<float>(step.X) * half,
          static_cast<float>(block.anchor.Y) + static_cast<float>(step.Y) * half};
}

}  // namespace

bool BoardFocus::Answer(KeyPress press) {
  const std::optional<DoubleIndex> step = StepOf(press.key);
  if (BlockMove* carried = Carried()) {
    const PuzzleBoard::Block& block = board_.Puzzle().Blocks()[*focused_];
    if (step) {
      // Only along the block's line; an arrow across it leaves the block where it is carried.
      if ((step->X == 0) == block.Horizontal()) carried->Carry(step->X + step->Y);
    } else if (press.key == KeyPress::Key::Select) {
      carried->Drop();
    } else if (press.key == KeyPress::Key::Escape) {
      carried->PutBack();
    } else {
      return false;
    }
    return true;
  }
  if (!step && press.key != KeyPress::Key::Select) return false;
  BlockMove* handler = focused_ ? Reachable(*focused_) : nullptr;
  if (handler == nullptr) {
    // The first key shows where the focus is; so does the first after the focused block stopped
    // taking touches (a hint moved on to another block).
    focused_ = FirstReachable();
    if (!focused_) return false;
    ShowOutline();
    return true;
  }
  if (press.key == KeyPress::Key::Select) {
    handler->Hold();
    return true;
  }
  if (!press.shift) {
    if (const std::optional<std::size_t> next = Neighbour(*focused_, *step)) {
      focused_ = next;
      ShowOutline();
    }
    return true;
  }
  const PuzzleBoard::Block& block = board_.Puzzle().Blocks()[*focused_];
  if ((step->X == 0) != block.Horizontal() || !handler->Hold()) return true;
  handler->Carry(step->X + step->Y);
  // Against a neighbour or the edge the block stays: no move, not even a glide back.
  if (handler->CarriedTo() == block.anchor) {
    handler->PutBack();
  } else {
    handler->Drop();
  }
  return true;
}

void BoardFocus::PutBack() {
  if (BlockMove* carried = Carried()) carried->PutBack();
}

void BoardFocus::Reset() {
  PutBack();
  focused_.reset();
  for (const auto& outline : {outline2_, outline3_}) {
    if (SceneNode* node = outline.Get()) {
      node->SetParent(&board_.Node(), false);
      node->SetActive(false);
    }
  }
}

SceneNode* BoardFocus::RootOf(std::size_t block) const {
  const std::vector<PuzzleBoard::Block>& blocks = board_.Puzzle().Blocks();
  if (block >= blocks.size()) return nullptr;
  const auto record = board_.DicBlock.find(blocks[block].anchor);
  return record != board_.DicBlock.end() ? record->second->TF() : nullptr;
}

BlockMove* BoardFocus::Reachable(std::size_t block) const {
  SceneNode* tf = RootOf(block);
  SceneNode* body = tf != nullptr ? tf->Child(0) : nullptr;
  const TouchArea* area = body != nullptr ? body->GetBehaviour<TouchArea>() : nullptr;
  if (area == nullptr || !area->Enabled()) return nullptr;
  // A finger on the block's anchor cell would reach the board, not a window or a screen that takes
  // no touches.
  const Vec2 design = Screen::ToDesign(Camera::Main().WorldToScreenPoint(tf->WorldPosition()));
  const auto* graph = dynamic_cast<const UiGraph*>(UiRoot::Get().HitTestGlobal(design));
  if (graph == nullptr || graph->HostedNode() != &board_.Node()) return nullptr;
  return body->GetBehaviour<BlockMove>();
}

std::optional<std::size_t> BoardFocus::FirstReachable() const {
  const std::vector<PuzzleBoard::Block>& blocks = board_.Puzzle().Blocks();
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (Reachable(i) == nullptr) continue;
    if (blocks[i].type == 1) return i;
    if (!first) first = i;
  }
  return first;
}

std::optional<std::size_t> BoardFocus::Neighbour(std::size_t from, DoubleIndex step) const {
  const std::vector<PuzzleBoard::Block>& blocks = board_.Puzzle().Blocks();
  const Vec2 origin = Centre(blocks[from]);
  std::optional<std::size_t> best;
  float bestScore = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i == from || Reachable(i) == nullptr) continue;
    const Vec2 d = Centre(blocks[i]) - origin;
    const float ahead = d.x * static_cast<float>(step.X) + d.y * static_cast<float>(step.Y);
    const float aside = std::fabs(d.x * static_cast<float>(step.Y) - d.y * static_cast<float>(step.X));
    // Half a cell ahead at least; a block off to the side counts as twice as far.
    if (ahead < 0.5f) continue;
    const float score = ahead + 2 * aside;
    if (!best || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

BlockMove* BoardFocus::Carried() const {
  SceneNode* tf = focused_ ? RootOf(*focused_) : nullptr;
  SceneNode* body = tf != nullptr ? tf->Child(0) : nullptr;
  BlockMove* handler = body != nullptr ? body->GetBehaviour<BlockMove>() : nullptr;
  return handler != nullptr && handler->Held() ? handler : nullptr;
}

void BoardFocus::ShowOutline() {
  for (auto [field, name] : {std::pair{&outline2_, "focus2"}, std::pair{&outline3_, "focus3"}}) {
    if (!*field) {
      if (const SceneNode* prototype = ResourceManager::GetOther(name)) {
        *field = SceneManager::Get().Instantiate(*prototype, &board_.Node());
      }
    }
    if (SceneNode* outline = field->Get()) outline->SetActive(false);
  }
  const PuzzleBoard::Block& block = board_.Puzzle().Blocks()[*focused_];
  SceneNode* tf = RootOf(*focused_);
  SceneNode* outline = (block.length == 2 ? outline2_ : outline3_).Get();
  if (tf == nullptr || outline == nullptr) return;
  // On the block's root, so that it goes along with every slide and glide.
  outline->SetParent(tf, false);
  outline->SetLocalPosition({0, 0, 0});
  outline->SetLocalScale({1, 1, 1});
  // Drawn lying from the first cell; a vertical block's runs down.
  outline->SetLocalRotation(block.Horizontal() ? 0.0f : -90.0f);
  outline->SetActive(true);
}

}  // namespace Kestrune::Zentavo

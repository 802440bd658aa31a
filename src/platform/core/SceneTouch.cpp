/*
 * Finds the frontmost touch area under a point and sends it the pointer until release. Press
 * stores the hit in `captured_`; Hold and Release then reach the same node wherever the pointer
 * has moved, and Release ends the capture. The search walks the tree in order and leaves out
 * inactive and destroyed subtrees.
 */
#include "platform/SceneTouch.h"

#include <vector>

#include "platform/Picture.h"
#include "platform/SceneManager.h"

namespace Platform {

namespace {

struct Candidate {
  TouchArea* area = nullptr;
  int order = 0;
  int index = -1;
};

// The highest picture order wins, and an area without a Picture counts as 0. On a tie the node
// visited later wins: with order 2 at indexes 3 and 5 and order 1 at index 7, index 5 is chosen.
// The counter runs on across roots, so later roots win ties as well.
void Collect(const SceneNode& node, Vec2 world, int& index, Candidate& best) {
  if (node.IsDestroyed() || !node.ActiveSelf()) return;
  ++index;
  if (auto* area = node.GetBehaviour<TouchArea>();
      area != nullptr && area->Enabled() && area->ContainsWorldPoint(world)) {
    const Picture* picture = node.GetBehaviour<Picture>();
    const int order = picture != nullptr ? picture->order : 0;
    if (best.area == nullptr || order > best.order || (order == best.order && index > best.index)) {
      best = {area, order, index};
    }
  }
  for (const auto& child : node.Children()) Collect(*child, world, index, best);
}

}  // namespace

bool TouchArea::ContainsWorldPoint(Vec2 world) const {
  // Testing in local space lets rotated and scaled areas use a plain rectangle. The edges belong
  // to the area.
  const Vec2 local = Node().LocalToWorld().Inverse().Apply(world);
  return local.x >= center.x - size.x / 2 && local.x <= center.x + size.x / 2 &&
         local.y >= center.y - size.y / 2 && local.y <= center.y + size.y / 2;
}

void TouchArea::Awake() {
  // A size set in both directions is kept along with its center; otherwise both come from the
  // picture.
  if (size.x > 0 && size.y > 0) return;
  if (const Picture* picture = Node().GetBehaviour<Picture>()) {
    size = picture->size;
    center = picture->CenterOffset();
  }
}

TouchArea* SceneTouch::HitTest(Vec2 world, const SceneNode* within) {
  Candidate best;
  int index = 0;
  if (within != nullptr) {
    // Collect looks only downwards, so the ancestors' activity has to be checked here.
    if (within->ActiveInHierarchy()) Collect(*within, world, index, best);
    return best.area;
  }
  for (const auto& root : SceneManager::Get().Roots()) {
    // Roots with a host are hit only when passed as `within`.
    if (!root->HasHost()) Collect(*root, world, index, best);
  }
  return best.area;
}

template <class Call>
void SceneTouch::Send(Call call) {
  TouchArea* area = captured_.Get();
  if (area == nullptr || area->Node().IsDestroyed()) return;
  // A handler may delete behaviours or the whole node, so each one is looked up again just before
  // its call.
  std::vector<WeakRef<Behaviour>> behaviours;
  for (const auto& behaviour : area->Node().Behaviours()) behaviours.emplace_back(behaviour.get());
  for (const auto& ref : behaviours) {
    if (Behaviour* behaviour = ref.Get()) call(*behaviour);
  }
}

bool SceneTouch::Press(Vec2 world, const SceneNode* within) {
  captured_ = HitTest(world, within);
  Send([world](Behaviour& b) { b.OnPointerDown(world); });
  return IsCapturing();
}

void SceneTouch::Hold(Vec2 world) {
  Send([world](Behaviour& b) { b.OnPointerDrag(world); });
}

void SceneTouch::Release(Vec2 world) {
  Send([world](Behaviour& b) { b.OnPointerUp(world); });
  captured_ = nullptr;
}

}  // namespace Platform

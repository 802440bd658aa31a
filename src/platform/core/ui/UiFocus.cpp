// The keyboard's focus ring over the taps of the topmost window or screen.

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/UiButton.h"
#include "platform/UiList.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"

namespace Platform {

namespace {

// Objects whose centres lie closer than this in height stand in one row.
constexpr float kRowTolerance = 40;
// How far the ring stands out of the object, and how it looks.
constexpr float kRingMargin = 10;
constexpr float kRingWidth = 8;
constexpr Color kRingColor{1.0f, 0.82f, 0.25f, 1};

// Goes through the object's transform, so centres of objects with different parents can be
// compared.
Vec2 CentreOf(const UiObject& object) {
  return object.LocalToGlobal({object.Width() / 2, object.Height() / 2});
}

// The object counts as within itself; a null object is within nothing.
bool IsWithin(const UiObject* object, const UiObject* ancestor) {
  for (; object != nullptr; object = object->Parent()) {
    if (object == ancestor) return true;
  }
  return false;
}

// Whether a tap is answered by the object: a button, a text field (the tap gives it the keyboard),
// or an item of a list.
bool Tappable(const UiObject& object) {
  // The answer for a button is final, so a disabled button is left out even when it is an item of
  // a list.
  if (const auto* button = dynamic_cast<const UiButton*>(&object)) return button->Enabled();
  if (dynamic_cast<const UiTextInput*>(&object) != nullptr) return true;
  return dynamic_cast<const UiList*>(object.Parent()) != nullptr;
}

// Gathers tappable objects depth first. A hidden or untouchable object drops its whole subtree,
// and a tappable one is not searched further, so a button inside a list item is no separate stop.
void Collect(UiComponent& component, std::vector<UiObject*>& out) {
  for (size_t i = 0; i < component.NumChildren(); ++i) {
    UiObject* child = component.GetChildAt(i);
    if (!child->Visible() || !child->Touchable()) continue;
    if (Tappable(*child)) {
      out.push_back(child);
    } else if (auto* inner = dynamic_cast<UiComponent*>(child)) {
      Collect(*inner, out);
    }
  }
}

// Unit steps with y growing downwards; keys other than the arrows give no step.
std::optional<Vec2> StepOf(KeyPress::Key key) {
  switch (key) {
    case KeyPress::Key::Left:
      return Vec2{-1, 0};
    case KeyPress::Key::Right:
      return Vec2{1, 0};
    case KeyPress::Key::Up:
      return Vec2{0, -1};
    case KeyPress::Key::Down:
      return Vec2{0, 1};
    default:
      return std::nullopt;
  }
}

// The nearest object that way: half an object's distance off to the side counts as much as a whole
// one ahead.
UiObject* Nearest(const std::vector<UiObject*>& objects, const UiObject& from, Vec2 step) {
  const Vec2 origin = CentreOf(from);
  UiObject* best = nullptr;
  float bestScore = 0;
  for (UiObject* object : objects) {
    if (object == &from) continue;
    const Vec2 d = CentreOf(*object) - origin;
    const float ahead = d.x * step.x + d.y * step.y;
    const float aside = std::fabs(d.x * step.y - d.y * step.x);
    // Skips objects behind or level with the origin, so pressing Right cannot move to one straight
    // above.
    if (ahead <= 1) continue;
    // Going right, an object 100 ahead and 0 aside scores 100, while one 60 ahead and 30 aside
    // scores 120, so the farther but straighter one wins. On a tie the earlier object in the list
    // stays.
    const float score = ahead + 2 * aside;
    if (best == nullptr || score < bestScore) {
      best = object;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace

// Picks the last window in order_ that is visible and not closing, else the last visible child
// component of the root. Null means there is nothing to focus.
UiComponent* UiRoot::FocusScope() const {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    if ((*it)->Visible() && !(*it)->IsClosing()) return *it;
  }
  for (size_t i = NumChildren(); i > 0; --i) {
    auto* screen = dynamic_cast<UiComponent*>(GetChildAt(i - 1));
    if (screen != nullptr && screen->Visible()) return screen;
  }
  return nullptr;
}

std::vector<UiObject*> UiRoot::Focusables(UiComponent& scope) {
  std::vector<UiObject*> found;
  Collect(scope, found);
  // Only what a tap on its centre would reach: not an item scrolled out of its list, nor a button
  // under another.
  std::erase_if(found,
                [this](UiObject* object) { return !IsWithin(HitTestGlobal(CentreOf(*object)), object); });
  // Sorting by height first brings the objects of a row together, so that the loop below can cut
  // the list into rows. The distance is measured from a row's topmost centre, not from the
  // neighbour: with centres at 100, 130 and 150 the first two form a row and 150 starts the next.
  std::stable_sort(found.begin(), found.end(),
                   [](UiObject* a, UiObject* b) { return CentreOf(*a).y < CentreOf(*b).y; });
  // Rows top to bottom, each left to right.
  for (auto row = found.begin(); row != found.end();) {
    const float top = CentreOf(**row).y;
    const auto end =
        std::find_if(row, found.end(), [top](UiObject* o) { return CentreOf(*o).y - top > kRowTolerance; });
    std::stable_sort(row, end, [](UiObject* a, UiObject* b) { return CentreOf(*a).x < CentreOf(*b).x; });
    row = end;
  }
  return found;
}

// The remembered object is checked at each call and not cleared. Focus covered by a newly opened
// window reads as none, and counts again once that window is gone if the object is still shown.
UiObject* UiRoot::FocusedObject() const {
  UiObject* object = focusedObject_.Get();
  if (object == nullptr || object->IsDisposed() || !object->VisibleInHierarchy()) return nullptr;
  return IsWithin(object, FocusScope()) ? object : nullptr;
}

// Returns whether the key was used. The page keys turn a list, Select taps the focused object, and
// Tab and the arrows move the ring.
bool UiRoot::NavigateFocus(KeyPress press) {
  UiComponent* scope = FocusScope();
  if (scope == nullptr) return false;
  if (press.key == KeyPress::Key::PageUp || press.key == KeyPress::Key::PageDown) {
    std::vector<UiList*> lists;
    std::vector<UiComponent*> pending{scope};
    // Searches the scope with a stack and stops at the first visible list, so at most one is
    // found. Children pushed last are looked at first.
    while (!pending.empty() && lists.empty()) {
      UiComponent* component = pending.back();
      pending.pop_back();
      if (auto* list = dynamic_cast<UiList*>(component); list != nullptr && list->VisibleInHierarchy()) {
        lists.push_back(list);
      }
      for (size_t i = 0; i < component->NumChildren(); ++i) {
        if (auto* child = dynamic_cast<UiComponent*>(component->GetChildAt(i))) pending.push_back(child);
      }
    }
    if (lists.empty()) return false;
    lists.front()->TurnPages(press.key == KeyPress::Key::PageDown ? 1 : -1);
    return true;
  }
  const std::optional<Vec2> step = StepOf(press.key);
  if (!step && press.key != KeyPress::Key::Tab && press.key != KeyPress::Key::Select) return false;
  UiObject* current = FocusedObject();
  if (press.key == KeyPress::Key::Select) {
    if (current == nullptr) return false;
    const Vec2 centre = CentreOf(*current);
    // Sends an ordinary press and release at the centre, so the keyboard takes the same path as a
    // touch. Focusables admits only objects whose centre a tap reaches.
    PointerDown(centre);
    PointerUp(centre);
    return true;
  }
  const std::vector<UiObject*> objects = Focusables(*scope);
  if (objects.empty()) return false;
  const auto at = std::find(objects.begin(), objects.end(), current);
  // Without a current stop the first key only makes the ring appear: on the last object for
  // Shift+Tab, otherwise on the first.
  if (at == objects.end()) {
    focusedObject_ = press.shift && press.key == KeyPress::Key::Tab ? objects.back() : objects.front();
  } else if (press.key == KeyPress::Key::Tab) {
    const auto index = static_cast<size_t>(at - objects.begin());
    const size_t count = objects.size();
    // Adding count - 1 steps back without going below zero: from index 0 of 5, (0 + 4) % 5 gives
    // 4.
    focusedObject_ = objects[(index + (press.shift ? count - 1 : 1)) % count];
  } else if (UiObject* next = Nearest(objects, *current, *step)) {
    focusedObject_ = next;
  }
  return true;
}

void UiRoot::DrawFocusRing(DisplayList& list) const {
  const UiObject* object = FocusedObject();
  if (object == nullptr) return;
  const Vec2 topLeft = object->LocalToGlobal({0, 0});
  const Vec2 bottomRight = object->LocalToGlobal({object->Width(), object->Height()});
  DrawItem ring;
  ring.kind = DrawItem::Kind::Shape;
  ring.shape = DrawItem::Shape::RoundRect;
  // The corners may come out swapped under a mirrored transform, hence the minimum and the
  // absolute size. An object of 200 by 60 gets a ring of 220 by 80 with a corner radius of 20.
  ring.rect = {std::min(topLeft.x, bottomRight.x) - kRingMargin,
               std::min(topLeft.y, bottomRight.y) - kRingMargin,
               std::fabs(bottomRight.x - topLeft.x) + 2 * kRingMargin,
               std::fabs(bottomRight.y - topLeft.y) + 2 * kRingMargin};
  ring.radius = std::min(ring.rect.width, ring.rect.height) / 4;
  ring.fill = Color{0, 0, 0, 0};
  ring.outline = kRingColor;
  ring.outlineWidth = kRingWidth;
  list.items.push_back(ring);
}

}  // namespace Platform

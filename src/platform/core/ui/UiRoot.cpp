/*
 * Owns the windows of the UI and turns pointer, key and wheel input into events on its objects.
 * PointerDown records what was pressed, PointerMove may turn that into a list drag, and PointerUp
 * ends it as a drag, a click or a scene touch. order_ holds the windows from back to front, for
 * drawing and, reversed, for hit tests. Disposed objects wait in a graveyard until EndFrame, so
 * event handlers may dispose what they are called on.
 */
#include "platform/UiRoot.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/Screen.h"
#include "platform/UiButton.h"
#include "platform/UiGraph.h"
#include "platform/UiList.h"
#include "platform/UiText.h"

namespace Platform {

namespace {

// How far the pointer moves before a press on a list becomes a drag of the list.
constexpr float kDragThreshold = 24;

Vec2 DesignToWorld(Vec2 design) {
  return Camera::Main().DesignToWorldPoint(design).XY();
}

template <class T>
T* NearestAncestor(UiObject* object) {
  for (UiObject* o = object; o != nullptr; o = o->Parent()) {
    if (auto* found = dynamic_cast<T*>(o)) return found;
  }
  return nullptr;
}

bool IsWithin(const UiObject* object, const UiObject* ancestor) {
  for (const UiObject* o = object; o != nullptr; o = o->Parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Calls `event` of the object and of each ancestor, innermost first.
template <class Event>
void Bubble(UiObject* initiator, Event event) {
  UiEventContext context;
  context.initiator = initiator;
  // The chain is recorded before the first call, since a handler may remove or destroy objects
  // further up.
  std::vector<WeakRef<UiObject>> chain;
  for (UiObject* o = initiator; o != nullptr; o = o->Parent()) chain.emplace_back(o);
  for (const auto& ref : chain) {
    UiObject* object = ref.Get();
    // A disposed object can still be in memory until EndFrame, so a live reference alone is not
    // enough.
    if (object == nullptr || object->IsDisposed()) continue;
    context.sender = object;
    event(*object, context);
  }
}

}  // namespace

UiRoot::UiRoot() {
  SetName("GRoot");
  MakeFullScreen();
}

UiRoot::~UiRoot() {
  Clear();
}

UiRoot& UiRoot::Get() {
  return Runtime::Current().Ui();
}

std::vector<UiWindow*> UiRoot::ShownWindows() const {
  std::vector<UiWindow*> shown;
  for (UiWindow* window : order_) {
    if (window->Visible()) shown.push_back(window);
  }
  return shown;
}

// The back of order_ is the front on the screen. A window not yet listed is simply added.
void UiRoot::BringToFront(UiWindow* window) {
  std::erase(order_, window);
  order_.push_back(window);
}

void UiRoot::DisposeWindow(UiWindow* window) {
  // order_ holds bare pointers, so the window leaves it before its ownership moves to the
  // graveyard.
  std::erase(order_, window);
  const auto it =
      std::find_if(windows_.begin(), windows_.end(), [window](const auto& w) { return w.get() == window; });
  if (it == windows_.end()) return;
  graveyard_.push_back(std::move(*it));
  windows_.erase(it);
}

void UiRoot::Keep(std::unique_ptr<UiObject> disposed) {
  if (disposed) graveyard_.push_back(std::move(disposed));
}

UiObject* UiRoot::HitTestGlobal(Vec2 design) {
  // Front to back, so the window drawn last is asked first; the root's own children come after all
  // windows.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    UiWindow* window = *it;
    UiObject* hit = window->HitTest(window->LocalTransform().Inverse().Apply(design));
    // A closing window still covers what lies below it, but its buttons no longer answer.
    if (hit != nullptr) return window->IsClosing() ? window : hit;
  }
  return UiComponent::HitTest(LocalTransform().Inverse().Apply(design));
}

void UiRoot::PointerDown(Vec2 design) {
  press_ = {};
  UiObject* hit = HitTestGlobal(design);
  // The keyboard goes to the input pressed last; a press anywhere else takes it away.
  if (focused_.Get() != hit) ReleaseFocus();
  focused_ = dynamic_cast<UiTextInput*>(hit);
  if (UiTextInput* input = focused_.Get()) input->SetFocused(true);
  // A press on a placeholder that shows scene nodes, or on nothing of the UI, goes to the scene.
  const auto* graph = dynamic_cast<UiGraph*>(hit);
  if (hit == nullptr || (graph != nullptr && graph->HostedNode() != nullptr)) {
    const SceneNode* within = graph != nullptr ? graph->HostedNode() : nullptr;
    press_.scene = sceneTouch_.Press(DesignToWorld(design), within);
    press_.last = design;
    // When the scene does not take the press, a placeholder goes on below as an ordinary UI
    // target; with nothing hit there is no target, so the press ends here.
    if (press_.scene || hit == nullptr) return;
  }
  press_.target = hit;
  press_.start = design;
  press_.list = NearestAncestor<UiList>(hit);
  if (UiButton* button = NearestAncestor<UiButton>(hit); button != nullptr && button->Enabled()) {
    button->SetPressed(true);
  }
  Bubble(hit, [](UiObject& o, UiEventContext& c) { o.onTouchBegin.Call(c); });
}

void UiRoot::PointerMove(Vec2 design) {
  press_.last = design;
  if (press_.scene) {
    sceneTouch_.Hold(DesignToWorld(design));
    return;
  }
  UiList* list = press_.list.Get();
  if (list == nullptr) return;
  // A move of exactly 24 is still a press, 25 starts the drag. The button is let go then, and
  // PointerUp will send no click.
  if (!press_.dragging && (design - press_.start).Length() > kDragThreshold) {
    press_.dragging = true;
    if (UiButton* button = NearestAncestor<UiButton>(press_.target.Get())) button->SetPressed(false);
    // The drag begins at the point of the press, so the list also catches up on the distance below
    // the threshold.
    list->BeginDrag(press_.start);
  }
  if (press_.dragging) list->Drag(design);
}

void UiRoot::PointerHeld() {
  // Repeats the last position, so that the scene learns of a finger that rests without moving.
  if (press_.scene) sceneTouch_.Hold(DesignToWorld(press_.last));
}

void UiRoot::PointerUp(Vec2 design) {
  if (press_.scene) {
    sceneTouch_.Release(DesignToWorld(design));
    press_ = {};
    return;
  }
  // Taken out before any handler runs, so that handlers find no press in progress.
  const Press press = std::exchange(press_, {});
  UiObject* target = press.target.Get();
  if (UiButton* button = NearestAncestor<UiButton>(target)) button->SetPressed(false);
  if (press.dragging) {
    if (UiList* list = press.list.Get()) list->EndDrag();
    return;
  }
  if (target == nullptr || target->IsDisposed()) return;
  Bubble(target, [](UiObject& o, UiEventContext& c) { o.onTouchEnd.Call(c); });
  // The handlers just called may have destroyed the target, which makes the plain pointer
  // unusable.
  if (press.target.Get() == nullptr) return;

  // A click: the release lands on the pressed object (or inside it).
  UiObject* released = HitTestGlobal(design);
  if (released == nullptr || !IsWithin(released, target)) return;
  bool buttonDone = false;
  Bubble(target, [&buttonDone](UiObject& o, UiEventContext& c) {
    // Only the innermost button is clicked; a button around it gets no event, while other
    // ancestors still get onClick.
    if (auto* button = dynamic_cast<UiButton*>(&o); button != nullptr && !buttonDone) {
      buttonDone = true;
      button->PerformClick(c);
    } else if (dynamic_cast<UiButton*>(&o) == nullptr) {
      o.onClick.Call(c);
    }
    if (auto* list = dynamic_cast<UiList*>(o.Parent())) {
      // The list learns which of its direct children was clicked through `data`, which is cleared
      // again before the event goes on to the next ancestor.
      c.data = &o;
      UiEventContext item = c;
      item.sender = list;
      list->onClickItem.Call(item);
      c.data = nullptr;
    }
  });
}

void UiRoot::TypeText(std::string_view text) {
  if (UiTextInput* input = focused_.Get()) input->Type(text);
}

void UiRoot::TypeBackspace() {
  if (UiTextInput* input = focused_.Get()) input->Backspace();
}

void UiRoot::ReleaseFocus() {
  if (UiTextInput* input = focused_.Get()) input->SetFocused(false);
  focused_ = nullptr;
}

void UiRoot::KeyDown(KeyPress press) {
  // Keys are dropped while the pointer is held, so they cannot interfere with a press in progress.
  if (!keyHandler_ || Input::IsPointerHeld()) return;
  // A text field keeps the keys that edit it; Esc and Tab leave it, so that a window with a field
  // can still be closed and gone round by keys.
  if (focused_.Get() != nullptr) {
    if (press.key != KeyPress::Key::Escape && press.key != KeyPress::Key::Tab) return;
    ReleaseFocus();
  }
  keyHandler_(press);
}

void UiRoot::Wheel(Vec2 design, float notches) {
  // The wheel goes to the innermost list under the pointer, whatever has the focus.
  if (UiList* list = NearestAncestor<UiList>(HitTestGlobal(design))) list->Wheel(notches);
}

bool UiRoot::Animating() const {
  return UiComponent::Animating() || focused_.Get() != nullptr ||
         std::any_of(order_.begin(), order_.end(),
                     [](const UiWindow* window) { return window->Animating(); });
}

void UiRoot::Advance(float dt) {
  UiComponent::Advance(dt);
  // Runs over a copy, because a window may reorder or dispose windows as it advances. One disposed
  // on the way stays in memory until EndFrame.
  for (UiWindow* window : std::vector(order_)) window->Advance(dt);
}

void UiRoot::EndFrame() {
  // Frees what was disposed during the frame, so it must not run while a handler of such an object
  // is still active.
  graveyard_.clear();
}

DisplayList UiRoot::BuildDisplayList() const {
  DisplayList list;
  // Drawn from back to front: the root's own tree, the windows in order, then the focus ring above
  // them all.
  Draw(list, {}, 1, false);
  for (const UiWindow* window : order_) window->Draw(list, {}, 1, false);
  DrawFocusRing(list);
  return list;
}

void UiRoot::Clear() {
  press_ = {};
  // The bare pointers go before the windows they point to. The graveyard is emptied last, to
  // include whatever the steps before it put there.
  order_.clear();
  windows_.clear();
  RemoveChildren();
  graveyard_.clear();
}

}  // namespace Platform

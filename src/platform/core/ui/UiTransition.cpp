/*
 * Plays timed changes of an owner's children, or of the owner itself, along one timeline. Play
 * resets the clock and applies time 0; Advance adds each frame's time and hands the stretch
 * covered to ApplyAt, which sets properties and runs label hooks. A round that was the last ends
 * in Complete, an early end goes through Stop. Hooks may stop the transition, so playing_ is
 * checked again after each ApplyAt that more work follows.
 */
#include "platform/UiTransition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/UiComponent.h"

namespace Platform {

bool UiTransition::EaseByName(std::string_view name, Ease& ease) {
  // The transparent comparison lets find take the string_view without building a string.
  static const std::map<std::string, Ease, std::less<>> eases = {
      {"linear", Ease::Linear},       {"quadOut", Ease::QuadOut}, {"quadIn", Ease::QuadIn},
      {"quadInOut", Ease::QuadInOut}, {"backOut", Ease::BackOut}, {"elasticOut", Ease::ElasticOut},
      {"sineInOut", Ease::SineInOut}};
  const auto found = eases.find(name);
  // An unknown name leaves the caller's ease as it was.
  if (found == eases.end()) return false;
  ease = found->second;
  return true;
}

float UiTransition::Eased(Ease ease, float t) {
  using E = UiTransition::Ease;
  switch (ease) {
    case E::Linear:
      return t;
    case E::QuadOut:
      return 1 - (1 - t) * (1 - t);
    case E::QuadIn:
      return t * t;
    case E::QuadInOut:
      // Two half parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case E::BackOut: {
      constexpr float s = 1.70158f;
      // The curve runs past the goal and comes back: it starts at 0, is already near 1.09 at t =
      // 0.5 and ends at 1.
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case E::ElasticOut: {
      // The ends are fixed because the formula only comes close to 1: at t = 1 it would give about
      // 1.0005.
      if (t <= 0 || t >= 1) return t;
      constexpr float period = 0.3f;
      return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * std::numbers::pi_v<float>) / period) +
             1;
    }
    case E::SineInOut:
      return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
  }
  return t;
}

UiTransition::UiTransition(UiComponent& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void UiTransition::AddItem(Item item) {
  items_.push_back(std::move(item));
}

void UiTransition::AddLabel(std::string label, float time) {
  labels_.push_back({std::move(label), time, nullptr});
  // Hooks run in list order, so labels are kept sorted by time; those at the same time stay in the
  // order they were added.
  std::stable_sort(labels_.begin(), labels_.end(),
                   [](const Label& a, const Label& b) { return a.time < b.time; });
}

float UiTransition::Duration() const {
  // Labels count as well: with items ending at 0.5 and a label at 0.8, a round lasts 0.8 and the
  // hook is still reached.
  float end = 0;
  for (const Item& item : items_) end = std::max(end, item.time + item.duration);
  for (const Label& label : labels_) end = std::max(end, label.time);
  return end;
}

float UiTransition::LabelTime(const std::string& label) const {
  for (const Label& l : labels_) {
    if (l.name == label) return l.time;
  }
  return -1;
}

void UiTransition::SetHook(const std::string& label, std::function<void()> callback) {
  // Every label of this name gets the hook, whereas LabelTime reports only the first.
  for (Label& l : labels_) {
    if (l.name == label) l.hook = callback;
  }
}

void UiTransition::ClearHooks() {
  for (Label& l : labels_) l.hook = nullptr;
}

UiObject* UiTransition::Target(const Item& item) const {
  if (item.target.empty()) return &owner_;
  return owner_.GetChild(item.target);
}

void UiTransition::Apply(const Item& item, float progress) const {
  UiObject* target = Target(item);
  if (target == nullptr) return;
  const float e = item.duration > 0 ? Eased(item.ease, progress) : 1;
  // The blend is not clamped, since backOut and elasticOut go beyond 1 on their way.
  const Vec2 v{LerpUnclamped(item.from.x, item.to.x, e), LerpUnclamped(item.from.y, item.to.y, e)};
  switch (item.property) {
    case Property::X:
      target->SetPosition({v.x, target->Y()});
      break;
    case Property::Y:
      // Properties with a single value keep it in x, even when it is a vertical position.
      target->SetPosition({target->X(), v.x});
      break;
    case Property::XY:
      target->SetPosition(v);
      break;
    case Property::Scale:
      target->SetScale(v);
      break;
    case Property::Alpha:
      target->SetAlpha(v.x);
      break;
    case Property::Rotation:
      target->SetRotation(v.x);
      break;
    case Property::Visible:
      // Visibility ignores easing: it holds the start value until the item is over, then switches
      // to the end value.
      target->SetVisible((progress >= 1 || item.duration <= 0 ? item.to.x : item.from.x) != 0);
      break;
  }
}

// Applies every item that is under way at `to`, finishes those that ended after `from`, and runs the
// hooks of the labels passed in (from, to].
void UiTransition::ApplyAt(float from, float to) {
  for (const Item& item : items_) {
    const float end = item.time + item.duration;
    // An item from 0.2 to 0.5 in the step from 0.45 to 0.6 is clamped to progress 1 and skipped in
    // later steps. One that ended exactly at `from` was finished in the step before. An item
    // without duration is applied once, in the step that passes its time.
    if (item.time > to || end < from || (end == from && item.duration > 0) ||
        (item.duration <= 0 && item.time <= from)) {
      continue;
    }
    const float progress = item.duration > 0 ? std::clamp((to - item.time) / item.duration, 0.0f, 1.0f) : 1;
    Apply(item, progress);
  }
  for (size_t i = 0; i < labels_.size(); ++i) {
    const Label& label = labels_[i];
    if (label.time > from && label.time <= to && label.hook) {
      // The hook runs from a copy because it may replace or clear the hooks, which would destroy
      // the function while it runs.
      const auto hook = label.hook;
      hook();
      if (!playing_) return;
    }
  }
}

void UiTransition::Play(std::function<void()> onComplete, int times, float delay) {
  // A restart first puts the old run into its end state and drops its completion callback
  // uncalled.
  if (playing_) Stop(true, false);
  onComplete_ = std::move(onComplete);
  timesLeft_ = times;
  delay_ = delay;
  elapsed_ = 0;
  playing_ = true;
  if (delay_ > 0) return;
  // Starting at -1 brings items and labels at time 0 into the half-open range.
  ApplyAt(-1, 0);
  if (playing_ && Duration() <= 0) Complete();
}

void UiTransition::Stop(bool setToEnd, bool processCallback) {
  if (!playing_) return;
  playing_ = false;
  if (setToEnd) {
    // Items are applied in order of their end times, so where several change the same property,
    // the one that ends last decides.
    std::vector<const Item*> ordered;
    for (const Item& item : items_) ordered.push_back(&item);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Item* a, const Item* b) {
      return a->time + a->duration < b->time + b->duration;
    });
    for (const Item* item : ordered) Apply(*item, 1);
  }
  // The callback is taken out before the call, so it may start the transition again with a new
  // one.
  auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  if (processCallback && callback) callback();
}

void UiTransition::Complete() {
  // Cleared before the callback, so that a Play from inside it starts afresh and does not stop
  // this run first.
  playing_ = false;
  auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  if (callback) callback();
}

void UiTransition::Advance(float dt) {
  if (!playing_) return;
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return;
    // The time left over after the delay counts for playing: with 0.1 of delay remaining and a
    // step of 0.25, the timeline advances by 0.15.
    dt = -delay_;
    delay_ = 0;
    ApplyAt(-1, 0);
    if (!playing_) return;
  }
  const float duration = Duration();
  float from = elapsed_;
  elapsed_ += dt;
  // One long step can cover several rounds. With duration 0.5, elapsed 0.4, a step of 0.7 and
  // rounds to spare, it finishes the first round, plays a whole second one and stops 0.1 into the
  // third.
  while (playing_) {
    if (elapsed_ < duration) {
      ApplyAt(from, elapsed_);
      return;
    }
    ApplyAt(from, duration);
    if (!playing_) return;
    // A negative count is never lowered and so repeats until stopped; 0 and 1 both play a single
    // round.
    if (timesLeft_ > 0) --timesLeft_;
    // Without the duration check, an endless transition of zero length would never leave this
    // loop.
    if (timesLeft_ == 0 || duration <= 0) {
      Complete();
      return;
    }
    // Another round: start again from the beginning with what is left of this frame.
    elapsed_ -= duration;
    from = -1;
    ApplyAt(-1, 0);
    // The labels at time 0 have just run; going on from 0 keeps them from running twice.
    from = 0;
  }
}

}  // namespace Platform

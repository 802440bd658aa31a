/*
 * Shows a value as a fraction of a maximum by narrowing the child "bar" and writing both numbers
 * into the child "title". TweenValue only records endpoints and time; Advance then moves the value
 * step by step, and Update redraws after each change.
 */
#include "platform/UiProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/UiText.h"

namespace Platform {

void UiProgressBar::SetValue(double value) {
  value_ = value;
  // A tween still running would overwrite the new value on the next Advance.
  tweenLeft_ = 0;
  Update();
}

void UiProgressBar::SetMax(double max) {
  max_ = max;
  Update();
}

void UiProgressBar::TweenValue(double value, float duration) {
  if (duration <= 0) {
    SetValue(value);
    return;
  }
  // Starting from the current value lets a tween replace a running one without a jump.
  tweenFrom_ = value_;
  tweenTo_ = value;
  tweenDuration_ = duration;
  tweenLeft_ = duration;
}

void UiProgressBar::Advance(float dt) {
  UiComponent::Advance(dt);
  if (tweenLeft_ <= 0) return;
  tweenLeft_ = std::max(0.0f, tweenLeft_ - dt);
  const double t = 1.0 - tweenLeft_ / tweenDuration_;
  value_ = tweenFrom_ + (tweenTo_ - tweenFrom_) * t;
  Update();
}

void UiProgressBar::Update() {
  if (UiObject* bar = GetChild("bar")) {
    // The full width is read once, before the first resize, since later widths are already shrunk.
    // With 200 as full width, 30 of 120 gives 50.
    if (barFullWidth_ < 0) barFullWidth_ = bar->Width();
    const double share = max_ > 0 ? std::clamp(value_ / max_, 0.0, 1.0) : 0.0;
    bar->SetSize({static_cast<float>(barFullWidth_ * share), bar->Height()});
  }
  if (auto* title = GetChildAs<UiText>("title")) {
    title->SetText(std::to_string(static_cast<long long>(std::llround(value_))) + "/" +
                   std::to_string(static_cast<long long>(std::llround(max_))));
  }
}

}  // namespace Platform

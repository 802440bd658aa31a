#pragma once

#include "platform/UiComponent.h"

namespace Platform {

// A progress bar: its child "bar" is as wide as the value's share of the maximum; its child "title",
// when present, shows "value/max".
class UiProgressBar : public UiComponent {
 public:
  double Value() const { return value_; }
  void SetValue(double value);
  double Max() const { return max_; }
  void SetMax(double max);
  // Moves the value to `value` over `duration` seconds.
  void TweenValue(double value, float duration);
  bool Tweening() const { return tweenLeft_ > 0; }

  void Advance(float dt) override;
  bool Animating() const override { return Tweening() || UiComponent::Animating(); }

 private:
  void Update();
  double value_ = 0;
  double max_ = 100;
  double tweenFrom_ = 0;
  double tweenTo_ = 0;
  float tweenDuration_ = 0;
  float tweenLeft_ = 0;
  float barFullWidth_ = -1;
};

}  // namespace Platform

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace Platform {

class UiComponent;
class UiObject;

// An animation of a component's children: keyframed properties on a time line, labels that code can
// hook, played once, a number of times or looping.
class UiTransition {
 public:
  enum class Property { X, Y, XY, Scale, Alpha, Rotation, Visible };
  enum class Ease { Linear, QuadOut, QuadIn, QuadInOut, BackOut, ElasticOut, SineInOut };

  // One change of one property of one target, starting at `time`; with no duration it is set at once.
  struct Item {
    std::string target;  // a child's name, or empty for the component itself
    Property property = Property::Alpha;
    float time = 0;
    float duration = 0;
    Vec2 from;
    Vec2 to;
    Ease ease = Ease::QuadOut;
  };

  // The ease of that name ("linear", "quadOut", "quadIn", "quadInOut", "backOut", "elasticOut",
  // "sineInOut"); false for a name it does not know.
  static bool EaseByName(std::string_view name, Ease& ease);
  // How far an eased change has come at `t`, the share of its time gone (0 to 1).
  static float Eased(Ease ease, float t);

  UiTransition(UiComponent& owner, std::string name);

  const std::string& Name() const { return name_; }
  void AddItem(Item item);
  void AddLabel(std::string label, float time);
  float Duration() const;
  float LabelTime(const std::string& label) const;

  // Plays `times` times (-1: until stopped); `onComplete` runs after the last play.
  void Play(std::function<void()> onComplete = nullptr, int times = 1, float delay = 0);
  // Stops; with `setToEnd` every item takes its end value; with `processCallback` the completion runs.
  void Stop(bool setToEnd = true, bool processCallback = false);
  bool Playing() const { return playing_; }
  // Runs `callback` whenever playback passes `label` (once per play).
  void SetHook(const std::string& label, std::function<void()> callback);
  void ClearHooks();
  // A hint that its targets change every frame while it plays; drawing here is never cached.
  void SetInvalidateEveryFrame(bool on) { invalidateEveryFrame_ = on; }

  // Advances playback by `dt` seconds.
  void Advance(float dt);

 private:
  struct Label {
    std::string name;
    float time;
    std::function<void()> hook;
  };

  UiObject* Target(const Item& item) const;
  void Apply(const Item& item, float progress) const;
  void ApplyAt(float from, float to);
  void Complete();

  UiComponent& owner_;
  std::string name_;
  std::vector<Item> items_;
  std::vector<Label> labels_;
  bool playing_ = false;
  int timesLeft_ = 0;
  float elapsed_ = 0;
  float delay_ = 0;
  std::function<void()> onComplete_;
  bool invalidateEveryFrame_ = false;
};

}  // namespace Platform

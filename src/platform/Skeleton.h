#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/UiTransition.h"

namespace Platform {

// How a skeleton is built and how it moves, as a template's "skeleton" member describes it; read once
// and shared by every copy. Lengths are in the node's units (y up), angles in degrees counter-clockwise.
// The member holds "bones" ({"name", "parent", "position", "rotation", "scale"}, parents first),
// "slots" ({"name", "bone", "image", "size", "pivot", "offset", "rotation", "color"}, back to front),
// "order", and "animations" by name: {"duration", "bones": {bone: {"position", "rotation", "scale"}},
// "slots": {slot: {"color", "image"}}, "events": [{"time", "name"}]}, where each track is an array of
// keys {"time", "value", "ease"} (the ease names of UiTransition, "linear" when absent). Animated
// values replace the setup values; the duration defaults to the last key or event.
struct SkeletonData {
  // A bone: its setup transform relative to its parent bone (or to the node for a root bone).
  struct Bone {
    std::string name;
    int parent = -1;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
  };
  // A slot: a picture carried by a bone, placed at `offset` and turned by `rotation` in the bone's
  // space; `pivot` is the point of the picture (fractions from its top-left corner) on that place.
  struct Slot {
    std::string name;
    int bone = 0;
    std::string image;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;
    float rotation = 0;
    Color color;
  };
  // A key of a track: the value at `time`, and the ease of the change towards the next key.
  template <class T>
  struct Key {
    float time = 0;
    T value{};
    UiTransition::Ease ease = UiTransition::Ease::Linear;
  };
  // Keys of one bone; a property without keys keeps its setup value.
  struct BoneTrack {
    int bone = 0;
    std::vector<Key<Vec2>> position;
    std::vector<Key<float>> rotation;
    std::vector<Key<Vec2>> scale;
  };
  // Keys of one slot: its colour (eased) and its picture (held until the next key; "" shows none).
  struct SlotTrack {
    int slot = 0;
    std::vector<Key<Color>> color;
    std::vector<Key<std::string>> image;
  };
  // A named moment of an animation that the game is told of.
  struct Event {
    float time = 0;
    std::string name;
  };
  struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTrack> bones;
    std::vector<SlotTrack> slots;
    // In time order.
    std::vector<Event> events;
  };

  // Parents before their children.
  std::vector<Bone> bones;
  // In drawing order, back to front.
  std::vector<Slot> slots;
  std::vector<Animation> animations;
  // The draw order of the skeleton's pictures among the other pictures of its node.
  int order = 0;

  // Reads the skeleton; fills `error` (saying where) and returns false when the JSON is malformed.
  bool Read(const Json& json, std::string_view baseFolder, std::string& error);
  const Animation* FindAnimation(std::string_view name) const;
};

// A skeletal animation on a scene node: one track (track 0) that plays a named animation once or
// looping, and reports its start, each completion (every pass of a looping one) and its events.
// Listeners may set another animation or replace themselves while they run.
class SkeletonAnimation : public CloneableBehaviour<SkeletonAnimation> {
 public:
  // What a slot shows in the current pose.
  struct SlotPose {
    const std::string* image = nullptr;
    Color color;
  };

  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data = nullptr);

  std::function<void(const std::string& animation)> onStart;
  std::function<void(const std::string& animation)> onComplete;
  std::function<void(const std::string& animation, const std::string& event)> onEvent;

  // Plays animation `name` on track 0 from its beginning in place of the one playing; its start is
  // reported with the next advance. An unknown name is logged and changes nothing.
  bool SetAnimation(const std::string& name, bool loop);
  // The animation on track 0 ("" before any) and its time within the current pass.
  const std::string& CurrentAnimation() const;
  float TrackTime() const { return time_; }
  // Advances track 0 by `dt` seconds, poses the skeleton and reports what happened on the way.
  void Advance(float dt);

  const SkeletonData& Data() const { return *data_; }
  // Each bone's transform to the node's space, in the current pose.
  const std::vector<Affine2D>& BoneTransforms() const { return world_; }
  const std::vector<SlotPose>& SlotPoses() const { return slotPoses_; }
  // The transform from a slot's picture (y up, origin at its pivot) to the node's space.
  Affine2D SlotTransform(size_t slot) const;

 protected:
  void Update() override;

 private:
  void Pose();
  // Reports the events of the current pass up to `time`; false when a listener changed the animation.
  bool ReportEvents(float time);
  bool Report(const std::function<void(const std::string&)>& listener);

  std::shared_ptr<const SkeletonData> data_;
  const SkeletonData::Animation* animation_ = nullptr;
  bool loop_ = false;
  bool startPending_ = false;
  bool completed_ = false;
  float time_ = 0;
  size_t nextEvent_ = 0;
  // Counts SetAnimation calls, so that a report can tell that its listener replaced the animation.
  unsigned generation_ = 0;
  std::vector<Affine2D> local_;
  std::vector<Affine2D> world_;
  std::vector<SlotPose> slotPoses_;
};

}  // namespace Platform

/*
 * Reads a skeleton from JSON and plays its animations on bones and slots. Read checks everything
 * once and turns names into indexes, and the playing code relies on those checks instead of
 * repeating them. SkeletonAnimation shares the data read-only and keeps its own clock and poses:
 * SetAnimation rewinds, Advance moves the clock, poses and calls the listeners, and SlotTransform
 * gives the result. A listener may start another animation in the middle of Advance; a change in
 * `generation_` tells the running code to stop.
 */
#include "platform/Skeleton.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Time.h"

namespace Platform {

namespace {

// Reads the members of a skeleton; each reader fills `error` and returns false on the first fault.
class Reader {
 public:
  Reader(std::string_view baseFolder, std::string& error) : baseFolder_(baseFolder), error_(error) {}

  // Returns false so that a reader can report and leave in one statement.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // An absent member is no fault and leaves `out` alone, so the default already in it stands.
  bool Number(const Json& json, const char* key, float& out) {
    if (!json.contains(key)) return true;
    if (!json[key].is_number()) return Fail(std::string("\"") + key + "\" must be a number");
    out = json[key].get<float>();
    return true;
  }

  bool Pair(const Json& value, const char* what, Vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
      return Fail(std::string("\"") + what + "\" must be [x, y]");
    }
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
  }

  bool OptionalPair(const Json& json, const char* key, Vec2& out) {
    return !json.contains(key) || Pair(json[key], key, out);
  }

  bool ColorValue(const Json& value, const char* what, Color& out) {
    // Only the type is checked here; reading the digits is left to FromHex.
    if (!value.is_string()) return Fail(std::string("\"") + what + "\" must be \"#rrggbb\" or \"#rrggbbaa\"");
    out = Color::FromHex(value.get<std::string>().c_str());
    return true;
  }

  bool Text(const Json& json, const char* key, std::string& out, bool required) {
    if (!json.contains(key)) return !required || Fail(std::string("needs a \"") + key + "\"");
    if (!json[key].is_string()) return Fail(std::string("\"") + key + "\" must be a string");
    out = json[key].get<std::string>();
    return true;
  }

  // An empty name stays empty instead of turning into the folder, so an image key of "" still
  // names no file. With the folder "art", "arm.png" becomes "art/arm.png".
  std::string ImagePath(const std::string& file) const {
    if (file.empty() || baseFolder_.empty()) return file;
    return std::string(baseFolder_) + "/" + file;
  }

  // The keys of one track, in time order; `value` reads one key's value.
  template <class T, class ReadValue>
  bool Keys(const Json& json, const char* key, std::vector<SkeletonData::Key<T>>& out, float& end,
            ReadValue value) {
    if (!json.contains(key)) return true;
    if (!json[key].is_array()) return Fail(std::string("\"") + key + "\" must be an array of keys");
    for (const Json& keyJson : json[key]) {
      // Keys are counted from 1 in messages.
      const std::string where = std::string("\"") + key + "\" key " + std::to_string(out.size() + 1) + ": ";
      SkeletonData::Key<T> k;
      if (!keyJson.is_object() || !keyJson.contains("time") || !keyJson.contains("value")) {
        return Fail(where + "a key is {\"time\", \"value\"}");
      }
      // The inner fault is put behind this key's place, and the callers add theirs in front,
      // giving for example: animation "run": bone "leg": "position" key 2: "time" must be a
      // number.
      if (!Number(keyJson, "time", k.time) || !value(keyJson["value"], k.value)) return Fail(where + error_);
      // Sample searches by time and needs this order. Equal times are allowed and make a jump:
      // with keys at 0, 1 and 1, the third holds from time 1 on.
      if (k.time < 0 || (!out.empty() && k.time < out.back().time))
        return Fail(where + "times must rise from 0");
      std::string ease = "linear";
      if (!Text(keyJson, "ease", ease, false)) return Fail(where + error_);
      if (!UiTransition::EaseByName(ease, k.ease)) return Fail(where + "unknown ease \"" + ease + "\"");
      // Shared by the tracks of an animation, so it ends up as the latest key time among them.
      end = std::max(end, k.time);
      out.push_back(std::move(k));
    }
    return true;
  }

 private:
  std::string_view baseFolder_;
  std::string& error_;
};

// A member that may be absent, or `absent` in its place.
const Json& MemberOr(const Json& json, const char* key, const Json& absent) {
  return json.contains(key) ? json[key] : absent;
}

// Gives -1 when the name is missing. Read refuses duplicate names of bones and slots, so for those
// the first match is the only one.
template <class Item>
int IndexByName(const std::vector<Item>& items, std::string_view name) {
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.name == name; });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// The value of a track at `time`: held before the first key and after the last, eased in between.
template <class T, class Mix>
T Sample(const std::vector<SkeletonData::Key<T>>& keys, float time, Mix mix) {
  // Finds the first key later than `time`. With linear keys 10 at 0 and 20 at 2, time 0.5 gives t
  // = 0.25 and the value 12.5.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const SkeletonData::Key<T>& key) { return t < key.time; });
  // The track must hold at least one key, since an empty one would be read past its end here; Pose
  // checks that first. The division below cannot be by zero, as `next` lies after `time` and
  // `from` does not.
  if (next == keys.begin()) return next->value;
  const auto& from = *(next - 1);
  if (next == keys.end()) return from.value;
  const float t = (time - from.time) / (next->time - from.time);
  return mix(from.value, next->value, UiTransition::Eased(from.ease, t));
}

Vec2 MixVec2(Vec2 a, Vec2 b, float t) {
  return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)};
}
float MixFloat(float a, float b, float t) {
  return LerpUnclamped(a, b, t);
}
Color MixColor(Color a, Color b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
          LerpUnclamped(a.a, b.a, t)};
}

}  // namespace

// Starts from empty data, so nothing of an earlier skeleton remains. On a fault it returns false
// with the reason in `error`, and the data holds what had been read up to that point.
bool SkeletonData::Read(const Json& json, std::string_view baseFolder, std::string& error) {
  *this = SkeletonData{};
  Reader reader(baseFolder, error);
  // Faults of a member are reported with the member's place in front.
  const auto at = [&](const std::string& where) { return reader.Fail(where + error); };
  if (!json.is_object()) return reader.Fail("\"skeleton\" must be an object");
  float order = 0;
  if (!reader.Number(json, "order", order)) return false;
  // The fraction is dropped: 2.7 becomes 2.
  this->order = static_cast<int>(order);

  if (!json.contains("bones") || !json["bones"].is_array() || json["bones"].empty()) {
    return reader.Fail("a skeleton needs an array of \"bones\"");
  }
  for (const Json& boneJson : json["bones"]) {
    const std::string where = "bone " + std::to_string(bones.size() + 1) + ": ";
    Bone bone;
    std::string parent;
    if (!boneJson.is_object()) return reader.Fail(where + "a bone is an object");
    if (!reader.Text(boneJson, "name", bone.name, true) || !reader.Text(boneJson, "parent", parent, false) ||
        !reader.OptionalPair(boneJson, "position", bone.position) ||
        !reader.Number(boneJson, "rotation", bone.rotation) ||
        !reader.OptionalPair(boneJson, "scale", bone.scale)) {
      return at(where);
    }
    // Parents, slots and tracks refer to bones by name, so a duplicate would make them ambiguous.
    if (IndexByName(bones, bone.name) >= 0) return reader.Fail("two bones named \"" + bone.name + "\"");
    if (!parent.empty()) {
      // Only the bones read so far are searched, so a parent has a lower index than its child.
      // Pose depends on this, and it also rules out loops and a bone that is its own parent.
      bone.parent = IndexByName(bones, parent);
      if (bone.parent < 0)
        return reader.Fail("bone \"" + bone.name + "\": its parent \"" + parent + "\" must come before it");
    }
    bones.push_back(std::move(bone));
  }

  if (json.contains("slots") && !json["slots"].is_array()) return reader.Fail("\"slots\" must be an array");
  for (const Json& slotJson : json.value("slots", Json::array())) {
    const std::string where = "slot " + std::to_string(slots.size() + 1) + ": ";
    Slot slot;
    std::string bone;
    std::string image;
    if (!slotJson.is_object()) return reader.Fail(where + "a slot is an object");
    if (!reader.Text(slotJson, "name", slot.name, true) || !reader.Text(slotJson, "bone", bone, true) ||
        !reader.Text(slotJson, "image", image, false) || !reader.OptionalPair(slotJson, "size", slot.size) ||
        !reader.OptionalPair(slotJson, "pivot", slot.pivot) ||
        !reader.OptionalPair(slotJson, "offset", slot.offset) ||
        !reader.Number(slotJson, "rotation", slot.rotation) ||
        (slotJson.contains("color") && !reader.ColorValue(slotJson["color"], "color", slot.color))) {
      return at(where);
    }
    if (IndexByName(slots, slot.name) >= 0) return reader.Fail("two slots named \"" + slot.name + "\"");
    // The bones are complete by now, so a slot may name any of them.
    slot.bone = IndexByName(bones, bone);
    if (slot.bone < 0) return reader.Fail("slot \"" + slot.name + "\": no bone \"" + bone + "\"");
    slot.image = reader.ImagePath(image);
    slots.push_back(std::move(slot));
  }

  if (json.contains("animations") && !json["animations"].is_object()) {
    return reader.Fail("\"animations\" must be an object of animations by name");
  }
  // These readers give Keys one way to read each kind of value. They report through the same
  // reader, so Keys can put its place in front of their message.
  const auto readVec2 = [&](const Json& v, Vec2& out) { return reader.Pair(v, "value", out); };
  const auto readFloat = [&](const Json& v, float& out) {
    if (!v.is_number()) return reader.Fail("\"value\" must be a number");
    out = v.get<float>();
    return true;
  };
  const auto readColor = [&](const Json& v, Color& out) { return reader.ColorValue(v, "value", out); };
  const auto readImage = [&](const Json& v, std::string& out) {
    if (!v.is_string()) return reader.Fail("\"value\" must be a file name or \"\"");
    out = reader.ImagePath(v.get<std::string>());
    return true;
  };
  // items() refers to the object it walks, and a temporary would be gone before the loop body ran,
  // so the empty fallback is static.
  static const Json kNone = Json::object();
  for (const auto& entry : MemberOr(json, "animations", kNone).items()) {
    const std::string& name = entry.key();
    const Json& animJson = entry.value();
    const std::string where = "animation \"" + name + "\": ";
    Animation animation;
    animation.name = name;
    float end = 0;
    if (!animJson.is_object()) return reader.Fail(where + "an animation is an object");
    // Checked before the tracks are walked, because items() on some other type would not give
    // entries by name.
    for (const char* member : {"bones", "slots"}) {
      if (animJson.contains(member) && !animJson[member].is_object()) {
        return reader.Fail(where + "\"" + member + "\" must be an object of tracks by name");
      }
    }
    for (const auto& boneEntry : MemberOr(animJson, "bones", kNone).items()) {
      const std::string& boneName = boneEntry.key();
      const Json& trackJson = boneEntry.value();
      BoneTrack track;
      track.bone = IndexByName(bones, boneName);
      const std::string trackWhere = where + "bone \"" + boneName + "\": ";
      // An unknown name is a fault rather than a skipped track, so each stored index is valid when
      // Pose uses it.
      if (track.bone < 0) return reader.Fail(where + "no bone \"" + boneName + "\"");
      if (!trackJson.is_object()) return reader.Fail(trackWhere + "a track is an object");
      if (!reader.Keys(trackJson, "position", track.position, end, readVec2) ||
          !reader.Keys(trackJson, "rotation", track.rotation, end, readFloat) ||
          !reader.Keys(trackJson, "scale", track.scale, end, readVec2)) {
        return at(trackWhere);
      }
      animation.bones.push_back(std::move(track));
    }
    for (const auto& slotEntry : MemberOr(animJson, "slots", kNone).items()) {
      const std::string& slotName = slotEntry.key();
      const Json& trackJson = slotEntry.value();
      SlotTrack track;
      track.slot = IndexByName(slots, slotName);
      const std::string trackWhere = where + "slot \"" + slotName + "\": ";
      if (track.slot < 0) return reader.Fail(where + "no slot \"" + slotName + "\"");
      if (!trackJson.is_object()) return reader.Fail(trackWhere + "a track is an object");
      if (!reader.Keys(trackJson, "color", track.color, end, readColor) ||
          !reader.Keys(trackJson, "image", track.image, end, readImage)) {
        return at(trackWhere);
      }
      animation.slots.push_back(std::move(track));
    }
    if (animJson.contains("events") && !animJson["events"].is_array()) {
      return reader.Fail(where + "\"events\" must be an array");
    }
    for (const Json& eventJson : animJson.value("events", Json::array())) {
      Event event;
      // The time is read before it is compared with 0. A fault in either member ends in the one
      // general message below.
      if (!eventJson.is_object() || !eventJson.contains("time") ||
          !reader.Number(eventJson, "time", event.time) ||
          !reader.Text(eventJson, "name", event.name, true) || event.time < 0) {
        return reader.Fail(where + "an event is {\"time\" of 0 or more, \"name\"}");
      }
      end = std::max(end, event.time);
      animation.events.push_back(std::move(event));
    }
    // Events, unlike keys, may be listed in any order, but ReportEvents walks them by time. The
    // stable sort keeps events at the same time in the order they were written.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    // Without a "duration" the animation ends at its last key or event. With the last key at 1.5,
    // a duration of 2 holds the final pose for half a second, while 1 is refused because that key
    // would not be reached.
    animation.duration = end;
    if (!reader.Number(animJson, "duration", animation.duration)) return at(where);
    if (animation.duration < end)
      return reader.Fail(where + "\"duration\" ends before its last key or event");
    animations.push_back(std::move(animation));
  }
  return true;
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
  const int index = IndexByName(animations, name);
  // Points into `animations`, so it holds only as long as that list is unchanged.
  return index < 0 ? nullptr : &animations[index];
}

// Null data is replaced by an empty skeleton, so the methods need no check for it. The pose arrays
// get their sizes here once, and Pose then writes them by index.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<const SkeletonData>()) {
  local_.resize(data_->bones.size());
  world_.resize(data_->bones.size());
  slotPoses_.resize(data_->slots.size());
  Pose();
}

const std::string& SkeletonAnimation::CurrentAnimation() const {
  static const std::string none;
  return animation_ != nullptr ? animation_->name : none;
}

// An unknown name leaves the current animation playing. The name that is already playing restarts
// from 0. The listeners are not called here; onStart comes with the next Advance.
bool SkeletonAnimation::SetAnimation(const std::string& name, bool loop) {
  const SkeletonData::Animation* animation = data_->FindAnimation(name);
  if (animation == nullptr) {
    Log::Write("The skeleton has no animation " + name);
    return false;
  }
  animation_ = animation;
  // A looping animation of length 0 would keep Advance subtracting nothing forever, so it plays
  // once instead.
  loop_ = loop && animation->duration > 0;
  startPending_ = true;
  completed_ = false;
  time_ = 0;
  nextEvent_ = 0;
  // Tells a Report or ReportEvents that is still on the stack that its animation was replaced.
  ++generation_;
  Pose();
  return true;
}

// False means that the listener started an animation. The caller must then leave at once, because
// the clock and the event index now belong to the new one.
bool SkeletonAnimation::Report(const std::function<void(const std::string&)>& listener) {
  if (!listener) return true;
  const unsigned generation = generation_;
  // A copy runs, so that the listener may replace itself.
  const auto call = listener;
  call(animation_->name);
  return generation == generation_;
}

bool SkeletonAnimation::ReportEvents(float time) {
  const auto& events = animation_->events;
  while (nextEvent_ < events.size() && events[nextEvent_].time <= time) {
    // The index moves on before the call, so an event is reported once per pass. It moves on
    // without a listener too, so one set later does not receive events already passed.
    const SkeletonData::Event& event = events[nextEvent_++];
    if (!onEvent) continue;
    const unsigned generation = generation_;
    const auto call = onEvent;
    // The event's name lives in the shared data, so it stays valid even if the listener changes
    // the animation.
    call(animation_->name, event.name);
    if (generation != generation_) return false;
  }
  return true;
}

// The order is start, passes completed by a loop, new pose, events up to the new time, then
// completion. A step of 0 after SetAnimation still reports the start and the events at time 0.
// After a completed single run, further calls do nothing until SetAnimation.
void SkeletonAnimation::Advance(float dt) {
  if (animation_ == nullptr || completed_) return;
  if (startPending_) {
    startPending_ = false;
    if (!Report(onStart)) return;
  }
  const float duration = animation_->duration;
  // A negative step counts as 0, so the clock does not run backwards.
  time_ += std::max(dt, 0.0f);
  if (loop_) {
    // Each pass ends with its events up to the end and a completion, then the next pass begins.
    while (time_ >= duration) {
      // With a duration of 1, a clock at 0.75 and a step of 1.5, the clock reads 2.25: two passes
      // complete and 0.25 remains. If a listener starts another animation, the rest of the step is
      // dropped.
      time_ -= duration;
      if (!ReportEvents(duration) || !Report(onComplete)) return;
      // The next pass reports its events again from the first.
      nextEvent_ = 0;
    }
  } else if (time_ >= duration) {
    // Stops exactly at the end, so the final pose and the last events are reached however large
    // the step was.
    time_ = duration;
    completed_ = true;
  }
  // Posed before the events, so listeners called below see the skeleton at the new time.
  Pose();
  if (!ReportEvents(time_)) return;
  if (completed_) Report(onComplete);
}

// Everything is rebuilt from the setup pose each time, so a bone or slot that the current
// animation does not key keeps nothing from the one before.
void SkeletonAnimation::Pose() {
  const SkeletonData& data = *data_;
  // The setup pose, with what the animation keys laid over it.
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const SkeletonData::Bone& bone = data.bones[i];
    local_[i] = Affine2D::Compose(bone.position, bone.rotation, bone.scale);
  }
  // Holds a pointer to the image name, not a copy. It points into the shared data, which `data_`
  // keeps alive.
  for (size_t i = 0; i < data.slots.size(); ++i) slotPoses_[i] = {&data.slots[i].image, data.slots[i].color};
  if (animation_ != nullptr) {
    for (const SkeletonData::BoneTrack& track : animation_->bones) {
      const SkeletonData::Bone& bone = data.bones[track.bone];
      // A keyed value replaces the setup value rather than adding to it. A part without keys falls
      // back to the setup, so a track may key the rotation alone.
      const Vec2 position = track.position.empty() ? bone.position : Sample(track.position, time_, MixVec2);
      const float rotation = track.rotation.empty() ? bone.rotation : Sample(track.rotation, time_, MixFloat);
      const Vec2 scale = track.scale.empty() ? bone.scale : Sample(track.scale, time_, MixVec2);
      local_[track.bone] = Affine2D::Compose(position, rotation, scale);
    }
    for (const SkeletonData::SlotTrack& track : animation_->slots) {
      SlotPose& pose = slotPoses_[track.slot];
      if (!track.color.empty()) pose.color = Sample(track.color, time_, MixColor);
      if (!track.image.empty()) {
        // Names cannot be blended, so the last key at or before the current time holds. Before the
        // first key the setup image stays, whereas Sample would already give the first key's
        // value.
        const auto next = std::upper_bound(track.image.begin(), track.image.end(), time_,
                                           [](float t, const auto& key) { return t < key.time; });
        if (next != track.image.begin()) pose.image = &(next - 1)->value;
      }
    }
  }
  // One forward pass is enough: a parent comes before its children in the list, so its world
  // transform is already up to date here.
  for (size_t i = 0; i < data.bones.size(); ++i) {
    const int parent = data.bones[i].parent;
    world_[i] = parent < 0 ? local_[i] : world_[parent] * local_[i];
  }
}

// Places the slot in the space of its bone as of the last Pose. Size and pivot are not part of the
// result, and `slot` must be below the number of slots.
Affine2D SkeletonAnimation::SlotTransform(size_t slot) const {
  const SkeletonData::Slot& s = data_->slots[slot];
  return world_[s.bone] * Affine2D::Compose(s.offset, s.rotation, {1, 1});
}

void SkeletonAnimation::Update() {
  Advance(Time::DeltaTime());
}

}  // namespace Platform

/*
 * Reads particle effect settings from JSON and simulates the particles they describe. Play resets
 * the effect, Simulate moves the living particles, removes the expired ones and emits new ones
 * from bursts and a steady rate, and ColorAt and SizeAt work out a particle's look from its age.
 * The simulation relies on what Read establishes: bursts sorted by time, at least one colour after
 * a colour list is read, and values within fixed limits.
 */
#include "platform/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/JsonInput.h"
#include "platform/Time.h"

namespace Platform {

namespace {

// The largest values an asset may ask for: particles alive at once and emitted per second or burst,
// so that no effect file can make a frame allocate or simulate without bound.
constexpr int kMaxParticles = 2000;
constexpr float kMaxRate = 10000;
// Lengths, speeds, angles and times beyond any effect on a 1080 by 1920 screen.
constexpr float kMaxMagnitude = 1e6f;
constexpr float kMaxSeconds = 3600;

// A number, or [min, max]; anything else is logged and leaves `out` as it was.
void ReadRange(const JsonInput& input, const Json& json, const char* key, Vec2& out, float low, float high) {
  const auto found = json.find(key);
  if (found == json.end()) return;
  const Json& value = *found;
  const std::string what = std::string("\"") + key + "\"";
  // The second number is checked only if the first passed, so a bad pair logs one line. The pair
  // is stored only when both are good.
  if (value.is_array() && value.size() == 2) {
    const std::optional<float> first = input.NumberValue(value[0], what, low, high);
    const std::optional<float> second = first ? input.NumberValue(value[1], what, low, high) : std::nullopt;
    if (first && second) out = {*first, *second};
    return;
  }
  // An array of any other length also arrives here and is rejected as not being a number.
  if (const std::optional<float> number = input.Number(json, key, low, high)) out = {*number, *number};
}

void ReadNumber(const JsonInput& input, const Json& json, const char* key, float& out, float low,
                float high) {
  out = input.Number(json, key, low, high).value_or(out);
}

}  // namespace

// Only a value that is not an object, or a missing image, makes this fail, and then no setting has
// changed. Other members that are absent or rejected mostly keep their present values.
bool ParticleSettings::Read(const Json& json, std::string_view baseFolder, const JsonInput& input,
                            std::string& error) {
  if (!json.is_object()) {
    error = "\"particles\" must be an object";
    return false;
  }
  const std::optional<std::string> picture = input.String(json, "image");
  if (!picture) {
    error = "particles need an \"image\"";
    return false;
  }
  // A base folder "fx" and the image "star.png" give "fx/star.png".
  image = (baseFolder.empty() ? "" : std::string(baseFolder) + "/") + *picture;
  ReadNumber(input, json, "duration", duration, 0, kMaxSeconds);
  ReadNumber(input, json, "rate", rate, 0, kMaxRate);
  maxParticles = input.Int(json, "maxParticles", 0, kMaxParticles).value_or(maxParticles);
  ReadRange(input, json, "lifetime", lifetime, 0, kMaxSeconds);
  ReadRange(input, json, "speed", speed, -kMaxMagnitude, kMaxMagnitude);
  ReadNumber(input, json, "direction", direction, -kMaxMagnitude, kMaxMagnitude);
  ReadNumber(input, json, "spread", spread, -kMaxMagnitude, kMaxMagnitude);
  ReadNumber(input, json, "radius", radius, 0, kMaxMagnitude);
  ReadNumber(input, json, "gravity", gravity, -kMaxMagnitude, kMaxMagnitude);
  ReadRange(input, json, "size", size, 0, kMaxMagnitude);
  ReadNumber(input, json, "sizeAtEnd", sizeAtEnd, 0, kMaxMagnitude);
  ReadRange(input, json, "rotation", rotation, -kMaxMagnitude, kMaxMagnitude);
  ReadRange(input, json, "angularVelocity", angularVelocity, -kMaxMagnitude, kMaxMagnitude);
  // Unlike the numbers around it, a missing loop flag goes back to false. The bursts below are
  // likewise emptied even when no list is given.
  loop = input.Bool(json, "loop").value_or(false);
  order = input.Int(json, "order", -1000, 1000).value_or(order);
  bursts.clear();
  if (const Json* list = input.Array(json, "bursts")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const JsonInput burst = input.Within("burst " + std::to_string(i));
      const std::optional<float> time = burst.Number((*list)[i], "time", 0, kMaxSeconds);
      const std::optional<int> count = burst.Int((*list)[i], "count", 0, kMaxParticles);
      // A burst without a readable count stays in the list but emits nothing; one without a time
      // is due at the start.
      bursts.push_back({time.value_or(0.0f), count.value_or(0)});
    }
  }
  // Simulate walks the bursts with a single index and stops at the first that is not yet due, so
  // they must be in time order.
  std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
  if (const Json* keys = input.Array(json, "colors")) {
    colors.clear();
    for (const Json& key : *keys) {
      if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_string()) {
        input.Reject("\"colors\"", "[time, \"#rrggbbaa\"] pairs");
        continue;
      }
      colors.emplace_back(key[0].get<float>(), Color::FromHex(key[1].get<std::string>().c_str()));
    }
    // ColorAt reads the first and last key without checking, so the list must not be left empty.
    if (colors.empty()) colors.emplace_back(0, Color{});
  }
  return true;
}

void ParticleEffect::Play() {
  particles_.clear();
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
  emitting_ = true;
  // A step of zero emits the bursts set at time 0, so they are there before the first Update.
  Simulate(0);
}

// Clears living particles at once. An effect that reaches its duration only stops emitting, and
// its particles live out their time.
void ParticleEffect::Stop() {
  emitting_ = false;
  particles_.clear();
}

bool ParticleEffect::IsPlaying() const {
  return emitting_ || !particles_.empty();
}

// The state must not be zero, since xorshift would then give zero for ever.
float ParticleEffect::Uniform(Vec2 range) {
  // xorshift: effects draw from a source of their own and leave the game's random numbers alone.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // The top 24 bits fit a float exactly, so t runs from 0 up to but not including 1. The range {2,
  // 6} with t = 0.5 gives 4.
  const float t = static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
  return range.x + (range.y - range.x) * t;
}

void ParticleEffect::Emit(int count) {
  constexpr float kDegrees = std::numbers::pi_v<float> / 180;
  // Particles beyond the maximum are dropped, not put off until there is room.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
    Particle p;
    // The spread is centred on the direction: direction 90 with spread 30 gives angles from 75 to
    // 105 degrees.
    const float angle =
        (settings.direction + Uniform({-settings.spread / 2, settings.spread / 2})) * kDegrees;
    const float at = Uniform({0, 2 * std::numbers::pi_v<float>});
    // The square root spreads the particles evenly over the disc; a plain uniform distance would
    // crowd them at the centre.
    const float distance = settings.radius * std::sqrt(Uniform({0, 1}));
    p.position = {distance * std::cos(at), distance * std::sin(at)};
    const float speed = Uniform(settings.speed);
    p.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    // The minimum keeps the lifetime above zero, as ColorAt and SizeAt divide by it.
    p.lifetime = std::max(0.01f, Uniform(settings.lifetime));
    p.size = Uniform(settings.size);
    p.rotation = Uniform(settings.rotation);
    p.spin = Uniform(settings.angularVelocity);
    particles_.push_back(p);
  }
}

void ParticleEffect::Simulate(float dt) {
  // Living particles move before new ones are emitted, so a new particle starts at age 0 in its
  // own emission spot.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= settings.gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  const float previous = time_;
  time_ += dt;
  while (nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= time_) {
    Emit(settings.bursts[nextBurst_++].count);
  }
  // Only the part of the step within the duration emits. With duration 1 and rate 50, a step from
  // 0.9 to 1.1 adds 0.1 * 50 = 5 particles.
  const float emitUntil = std::min(time_, settings.duration);
  if (settings.rate > 0 && emitUntil > previous) {
    // The fraction is carried to the next step. At rate 30 and 60 steps a second, each adds 0.5,
    // so a particle appears every second step instead of never.
    emitCarry_ += (emitUntil - previous) * settings.rate;
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
  }
  if (time_ >= settings.duration) {
    if (settings.loop && settings.duration > 0) {
      // The time past the end is kept, so a loop of 1 second that reaches 1.1 goes on from 0.1 and
      // does not drift.
      time_ -= settings.duration;
      nextBurst_ = 0;
    } else {
      emitting_ = false;
    }
  }
}

void ParticleEffect::Update() {
  Simulate(Time::DeltaTime());
}

// Time runs from 0 at birth to 1 at the end of life. Before the first key and after the last,
// their colours hold; between keys at 0 and 0.5, t = 0.25 mixes both equally.
Color ParticleEffect::ColorAt(const Particle& particle) const {
  const auto& keys = settings.colors;
  const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const auto& [t0, c0] = keys[i - 1];
      const auto& [t1, c1] = keys[i];
      // Two keys at the same time would divide by zero, so the later one's colour is taken.
      const float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
      return {LerpUnclamped(c0.r, c1.r, u), LerpUnclamped(c0.g, c1.g, u), LerpUnclamped(c0.b, c1.b, u),
              LerpUnclamped(c0.a, c1.a, u)};
    }
  }
  return keys.back().second;
}

float ParticleEffect::SizeAt(const Particle& particle) const {
  const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  // A size of 40 with sizeAtEnd 0.5 is scaled by 0.75 at half its life, which gives 30.
  return particle.size * LerpUnclamped(1, settings.sizeAtEnd, t);
}

}  // namespace Platform

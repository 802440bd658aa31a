#include "platform/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Time.h"

namespace Platform {

namespace {

bool ReadRange(const Json& json, const char* key, Vec2& out, std::string& error) {
  if (!json.contains(key)) return true;
  const Json& value = json[key];
  if (value.is_number()) {
    out = {value.get<float>(), value.get<float>()};
    return true;
  }
  if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
  }
  error = std::string("\"") + key + "\" must be a number or [min, max]";
  return false;
}

bool ReadNumber(const Json& json, const char* key, float& out, std::string& error) {
  if (!json.contains(key)) return true;
  if (!json[key].is_number()) {
    error = std::string("\"") + key + "\" must be a number";
    return false;
  }
  out = json[key].get<float>();
  return true;
}

}  // namespace

bool ParticleSettings::Read(const Json& json, std::string_view baseFolder, std::string& error) {
  if (!json.is_object()) {
    error = "\"particles\" must be an object";
    return false;
  }
  if (!json.contains("image") || !json["image"].is_string()) {
    error = "particles need an \"image\"";
    return false;
  }
  image = (baseFolder.empty() ? "" : std::string(baseFolder) + "/") + json["image"].get<std::string>();
  float count = static_cast<float>(maxParticles);
  if (!ReadNumber(json, "duration", duration, error) || !ReadNumber(json, "rate", rate, error) ||
      !ReadNumber(json, "maxParticles", count, error) || !ReadRange(json, "lifetime", lifetime, error) ||
      !ReadRange(json, "speed", speed, error) || !ReadNumber(json, "direction", direction, error) ||
      !ReadNumber(json, "spread", spread, error) || !ReadNumber(json, "radius", radius, error) ||
      !ReadNumber(json, "gravity", gravity, error) || !ReadRange(json, "size", size, error) ||
      !ReadNumber(json, "sizeAtEnd", sizeAtEnd, error) || !ReadRange(json, "rotation", rotation, error) ||
      !ReadRange(json, "angularVelocity", angularVelocity, error)) {
    return false;
  }
  maxParticles = static_cast<int>(count);
  loop = json.value("loop", false);
  order = json.value("order", order);
  bursts.clear();
  for (const Json& burst : json.value("bursts", Json::array())) {
    bursts.push_back({burst.value("time", 0.0f), burst.value("count", 0)});
  }
  std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
  if (json.contains("colors")) {
    colors.clear();
    for (const Json& key : json["colors"]) {
      if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_string()) {
        error = "\"colors\" holds [time, \"#rrggbbaa\"] pairs";
        return false;
      }
      colors.emplace_back(key[0].get<float>(), Color::FromHex(key[1].get<std::string>().c_str()));
    }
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
  Simulate(0);
}

void ParticleEffect::Stop() {
  emitting_ = false;
  particles_.clear();
}

bool ParticleEffect::IsPlaying() const { return emitting_ || !particles_.empty(); }

float ParticleEffect::Uniform(Vec2 range) {
  // xorshift: effects draw from a source of their own and leave the game's random numbers alone.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  const float t = static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
  return range.x + (range.y - range.x) * t;
}

void ParticleEffect::Emit(int count) {
  constexpr float kDegrees = std::numbers::pi_v<float> / 180;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
    Particle p;
    const float angle = (settings.direction + Uniform({-settings.spread / 2, settings.spread / 2})) * kDegrees;
    const float at = Uniform({0, 2 * std::numbers::pi_v<float>});
    const float distance = settings.radius * std::sqrt(Uniform({0, 1}));
    p.position = {distance * std::cos(at), distance * std::sin(at)};
    const float speed = Uniform(settings.speed);
    p.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    p.lifetime = std::max(0.01f, Uniform(settings.lifetime));
    p.size = Uniform(settings.size);
    p.rotation = Uniform(settings.rotation);
    p.spin = Uniform(settings.angularVelocity);
    particles_.push_back(p);
  }
}

void ParticleEffect::Simulate(float dt) {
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
  const float emitUntil = std::min(time_, settings.duration);
  if (settings.rate > 0 && emitUntil > previous) {
    emitCarry_ += (emitUntil - previous) * settings.rate;
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
  }
  if (time_ >= settings.duration) {
    if (settings.loop && settings.duration > 0) {
      time_ -= settings.duration;
      nextBurst_ = 0;
    } else {
      emitting_ = false;
    }
  }
}

void ParticleEffect::Update() { Simulate(Time::DeltaTime()); }

Color ParticleEffect::ColorAt(const Particle& particle) const {
  const auto& keys = settings.colors;
  const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const auto& [t0, c0] = keys[i - 1];
      const auto& [t1, c1] = keys[i];
      const float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
      return {LerpUnclamped(c0.r, c1.r, u), LerpUnclamped(c0.g, c1.g, u), LerpUnclamped(c0.b, c1.b, u),
              LerpUnclamped(c0.a, c1.a, u)};
    }
  }
  return keys.back().second;
}

float ParticleEffect::SizeAt(const Particle& particle) const {
  const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  return particle.size * LerpUnclamped(1, settings.sizeAtEnd, t);
}

}  // namespace Platform

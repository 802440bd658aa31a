/*
 * Builds clips as float samples: other sounds are mixed in at time offsets, then Finish filters,
 * fades and scales the sum. Nothing is limited while mixing, so samples may pass 1 until Finish
 * brings the peak to its level.
 */
#include "Clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"

namespace {

constexpr double kFadeInSeconds = 0.0015;
constexpr double kFadeOutSeconds = 0.012;
// Below anything a phone speaker plays; removes DC without touching the bass.
constexpr double kDcCutHz = 20.0;

}  // namespace

size_t Clip::Frames(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

Clip Clip::OneShot(double seconds) {
  return Clip(Frames(seconds), false);
}

Clip Clip::Loop(double seconds) {
  return Clip(Frames(seconds), true);
}

void Clip::Mix(const Clip& other, double atSeconds, double gain) {
  const size_t start = Frames(atSeconds);
  for (size_t i = 0; i < other.Size(); ++i) {
    size_t at = start + i;
    if (at >= Size()) {
      if (!loop_) break;
      // In a 22050-sample loop, a sound starting at 22000 puts its sample 50 at index 0; the
      // modulo also covers sounds longer than the loop.
      at %= Size();
    }
    samples_[at] += static_cast<float>(other[i] * gain);
  }
}

double Clip::Peak() const {
  double peak = 0.0;
  for (float sample : samples_) peak = std::max(peak, static_cast<double>(std::fabs(sample)));
  return peak;
}

void Clip::FadeEnds() {
  const size_t in = std::min(Size(), Frames(kFadeInSeconds));
  const size_t out = std::min(Size(), Frames(kFadeOutSeconds));
  for (size_t i = 0; i < in; ++i) {
    samples_[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
  }
  for (size_t i = 0; i < out; ++i) {
    samples_[Size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
  }
}

void Clip::Finish(double peakDb) {
  // The filter goes first because it would disturb faded ends, and the peak is measured last
  // because both steps change it.
  Biquad::HighPass(kDcCutHz).Apply(*this);
  if (!loop_) FadeEnds();
  const double peak = Peak();
  // A silent or empty clip has no peak to divide by.
  if (peak <= 0.0) return;
  const double gain = std::pow(10.0, peakDb / 20.0) / peak;
  for (float& sample : samples_) sample = static_cast<float>(sample * gain);
}

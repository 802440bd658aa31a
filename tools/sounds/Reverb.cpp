#include "Reverb.h"

#include "Clip.h"

namespace {

// Mutually prime delay lengths, in samples at 22050 Hz, so the echoes do not ring at one pitch.
constexpr size_t kCombLengths[] = {557, 593, 641, 677, 709, 751};
constexpr size_t kAllPassLengths[] = {277, 211, 163};
constexpr double kAllPassGain = 0.5;
// The combs' sum is loud; this brings the wet signal back near the dry level.
constexpr double kWetScale = 0.12;

}  // namespace

Reverb::Reverb(double size, double damping) : feedback_(0.70 + 0.26 * size), damping_(damping) {
  for (size_t length : kCombLengths) combs_.push_back({std::vector<float>(length, 0.0f)});
  for (size_t length : kAllPassLengths) allPasses_.push_back({std::vector<float>(length, 0.0f)});
}

double Reverb::Step(double x) {
  double sum = 0.0;
  for (Line& comb : combs_) {
    const double delayed = comb.buffer[comb.position];
    comb.lowPass = delayed * (1.0 - damping_) + comb.lowPass * damping_;
    comb.buffer[comb.position] = static_cast<float>(x + comb.lowPass * feedback_);
    comb.position = (comb.position + 1) % comb.buffer.size();
    sum += delayed;
  }
  double y = sum * kWetScale;
  for (Line& allPass : allPasses_) {
    const double delayed = allPass.buffer[allPass.position];
    allPass.buffer[allPass.position] = static_cast<float>(y + delayed * kAllPassGain);
    allPass.position = (allPass.position + 1) % allPass.buffer.size();
    y = delayed - y * kAllPassGain;
  }
  return y;
}

void Reverb::Apply(Clip& clip, double wet) {
  if (clip.IsLoop()) {
    for (size_t i = 0; i < clip.Size(); ++i) Step(clip[i]);
  }
  for (size_t i = 0; i < clip.Size(); ++i) clip[i] = static_cast<float>(clip[i] + wet * Step(clip[i]));
}

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Noise.h"
#include "Reverb.h"
#include "Sounds.h"
#include "Voices.h"

namespace Sounds {

Clip Slide() {
  constexpr double kSeconds = 0.5;
  Clip clip = Clip::Loop(kSeconds);
  Noise noise(7);
  // The grain of the wood: a slow wobble of the rubbing, in whole cycles per loop so it repeats seamlessly.
  constexpr double kGrainCycles[] = {9, 14, 23};
  constexpr double kGrainDepth[] = {0.18, 0.12, 0.06};
  for (size_t i = 0; i < clip.Size(); ++i) {
    const double t = static_cast<double>(i) / Clip::kSampleRate;
    double grain = 0.7;
    for (int k = 0; k < 3; ++k) {
      grain += kGrainDepth[k] * std::sin(2.0 * std::numbers::pi * kGrainCycles[k] * t / kSeconds + k);
    }
    clip[i] = static_cast<float>(grain * noise.Next());
  }
  Biquad::BandPass(600, 0.8).Apply(clip);
  Biquad::LowPass(1600).Apply(clip);
  // Now and then the block catches on the board: tiny knocks of its wooden body.
  constexpr double kCatches[] = {0.03, 0.11, 0.19, 0.26, 0.34, 0.43};
  for (double at : kCatches) {
    clip.Mix(Voices::Struck(260 + 400 * noise.Uniform(), {{1.0, 1.0, 0.008}, {2.7, 0.4, 0.004}}, 0.001, 0.05),
             at, 0.05);
  }
  clip.Finish(kSoftDb);
  return clip;
}

Clip Land() {
  Clip clip = Clip::OneShot(0.32);
  clip.Mix(Voices::Struck(300, {{1.0, 1.0, 0.04}, {2.32, 0.5, 0.022}, {4.1, 0.25, 0.011}, {6.3, 0.1, 0.006}},
                          0.001, 0.3));
  clip.Mix(Voices::Glide(150, 90, 0.05, 0.04, 0.3), 0.0, 0.6);
  clip.Mix(Voices::Tap(1500, 1.2, 0.004, 0.05, 8), 0.0, 0.4);
  Biquad::LowPass(3000).Apply(clip);
  Reverb(0.15, 0.6).Apply(clip, 0.1);
  clip.Finish(kEffectDb);
  return clip;
}

}  // namespace Sounds

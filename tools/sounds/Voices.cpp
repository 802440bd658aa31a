/*
 * Synthesises single notes and gestures, sample by sample, each into a one-shot clip of its own.
 * Struck sums dying sines, and the bell, mallet, pluck and coin voices are just mode tables handed
 * to it; the sustained and gliding voices run their own oscillators, and the noise voices pass
 * seeded noise through a band-pass filter. Rise and Hold shape the starts and releases so that
 * notes do not click. No state is kept between calls, so equal arguments give equal clips.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Noise.h"

namespace Voices {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Partials are kept clear of the Nyquist frequency so nothing folds back as an alias.
constexpr double kHighestHz = 0.42 * Clip::kSampleRate;

double Time(size_t frame) {
  return static_cast<double>(frame) / Clip::kSampleRate;
}

// A raised-cosine rise from 0 to 1 over `seconds`: smooth at both ends, so it never clicks.
double Rise(double t, double seconds) {
  // A rise of zero length counts as complete, which also keeps the division below from dividing by
  // zero.
  if (seconds <= 0.0 || t >= seconds) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

// 1 while a note is held, then a raised-cosine fall to 0 over `release` seconds.
double Hold(double t, double held, double release) {
  // With a release of 0 these two tests cover all times, so the division by `release` is not
  // reached. For held 1.0 and release 0.2, the level at 1.1 s is 0.5.
  if (t <= held) return 1.0;
  if (t >= held + release) return 0.0;
  return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - held) / release);
}

}  // namespace

double NoteHz(double note) {
  // Twelve semitones double the frequency: note 81 gives 880 Hz and note 60 about 261.6 Hz.
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Clip Struck(double hz, std::initializer_list<Mode> modes, double attack, double seconds) {
  Clip clip = Clip::OneShot(seconds);
  for (const Mode& mode : modes) {
    const double f = hz * mode.ratio;
    // Skips just this mode and goes on, because the modes need not be listed in rising order.
    if (f >= kHighestHz) continue;
    // A damped sine by rotation: one complex multiply per sample instead of a sine and an exponential.
    const double w = kTwoPi * f / Clip::kSampleRate;
    // The shrink factor for one sample; after `decay` seconds' worth of samples the product
    // reaches 1/e.
    const double r = std::exp(-1.0 / (mode.decay * Clip::kSampleRate));
    const double c = r * std::cos(w), s = r * std::sin(w);
    // The output is the imaginary part, which starts at 0, so the mode begins as a sine without a
    // jump.
    double re = mode.level, im = 0.0;
    for (size_t i = 0; i < clip.Size(); ++i) {
      clip[i] += static_cast<float>(im * Rise(Time(i), attack));
      // The old `re` is still needed for `im`, so the new value waits in `next`.
      const double next = re * c - im * s;
      im = re * s + im * c;
      re = next;
    }
  }
  return clip;
}

// Decay times scale with `seconds`, so a longer bell rings longer instead of ending in silence.
// The fundamental's is 0.3 of the length, which leaves about 4% of its level at the end; higher
// modes die sooner.
Clip Bell(double hz, double seconds) {
  return Struck(hz,
                {{1.0, 1.0, 0.9 * seconds / 3.0},
                 {2.0, 0.35, 0.5 * seconds / 3.0},
                 {3.01, 0.12, 0.3 * seconds / 3.0},
                 {4.17, 0.08, 0.16 * seconds / 3.0},
                 {5.43, 0.04, 0.1 * seconds / 3.0}},
                0.002, seconds);
}

Clip Mallet(double hz, double seconds) {
  return Struck(hz, {{1.0, 1.0, seconds / 4.0}, {3.93, 0.18, seconds / 14.0}, {9.2, 0.04, seconds / 30.0}},
                0.003, seconds);
}

Clip Pluck(double hz, double seconds) {
  return Struck(hz, {{1.0, 1.0, seconds / 3.5}, {2.0, 0.12, seconds / 8.0}, {5.9, 0.06, seconds / 20.0}},
                0.0015, seconds);
}

Clip Coin(double hz, double seconds) {
  return Struck(hz,
                {{1.0, 1.0, seconds / 3.0},
                 {1.47, 0.55, seconds / 4.0},
                 {2.09, 0.3, seconds / 6.0},
                 {2.56, 0.18, seconds / 9.0}},
                0.001, seconds);
}

Clip Arpeggio(Clip (*voice)(double hz, double seconds), std::initializer_list<double> notes, double step,
              double seconds) {
  // Needs at least one note, as the length runs from the first note's start to the last one's end:
  // three notes with step 0.07 and 0.85 s each give 0.99 s.
  Clip clip = Clip::OneShot(step * static_cast<double>(notes.size() - 1) + seconds);
  double start = 0.0;
  for (double note : notes) {
    clip.Mix(voice(NoteHz(note), seconds), start);
    start += step;
  }
  return clip;
}

Clip Keys(double hz, double held, double release) {
  Clip clip = Clip::OneShot(held + release);
  for (size_t i = 0; i < clip.Size(); ++i) {
    const double t = Time(i);
    // Frequency modulation at the note's own pitch: bright at the strike, mellowing as it sounds.
    const double index = 1.1 * std::exp(-t / 0.35) + 0.12;
    // Carrier and modulator share this phase, so the overtones fall on whole multiples of `hz`.
    const double phase = kTwoPi * hz * t;
    const double level = Rise(t, 0.004) * std::exp(-t / 1.4) * Hold(t, held, release);
    clip[i] = static_cast<float>(level * std::sin(phase + index * std::sin(phase)));
  }
  return clip;
}

Clip Pad(double hz, double held, double attack, double release) {
  Clip clip = Clip::OneShot(held + release);
  constexpr int kHarmonics = 7;
  constexpr double kDetuneCents[] = {-4.0, 4.0};
  for (double cents : kDetuneCents) {
    // There are 1200 cents to an octave, so at 440 Hz the two voices lie near 439 and 441 Hz and
    // beat about twice a second.
    const double f0 = hz * std::pow(2.0, cents / 1200.0);
    for (int n = 1; n <= kHarmonics; ++n) {
      const double f = f0 * n;
      // Harmonics rise with `n`, so once one is too high the rest are too.
      if (f >= kHighestHz) break;
      // Harmonics fall steeply and fade further above 1.5 kHz: a warm, filtered tone.
      const double level = std::pow(n, -1.7) / (1.0 + f / 1500.0);
      const double w = kTwoPi * f / Clip::kSampleRate;
      // Unlike in Struck there is no shrink factor: the rotation keeps its size, and the envelope
      // alone shapes the level.
      const double c = std::cos(w), s = std::sin(w);
      // The two voices start in different phases so they do not begin as one.
      double re = level * std::cos(cents * n), im = level * std::sin(cents * n);
      for (size_t i = 0; i < clip.Size(); ++i) {
        const double t = Time(i);
        clip[i] += static_cast<float>(im * Rise(t, attack) * Hold(t, held, release));
        const double next = re * c - im * s;
        im = re * s + im * c;
        re = next;
      }
    }
  }
  return clip;
}

Clip Lead(double hz, double held, double release) {
  Clip clip = Clip::OneShot(held + release);
  double phase = 0.0;
  for (size_t i = 0; i < clip.Size(); ++i) {
    const double t = Time(i);
    // The vibrato sine starts from 0 at 0.25 s, so the pitch does not jump. It swings 5 times a
    // second, by at most 0.3%, about 5 cents.
    const double vibrato =
        1.0 + 0.003 * Rise(t, 0.6) * (t > 0.25 ? std::sin(kTwoPi * 5.0 * (t - 0.25)) : 0.0);
    // The phase is summed step by step because the pitch varies; multiplying the current pitch by
    // `t` would bend the tone wrongly.
    phase += kTwoPi * hz * vibrato / Clip::kSampleRate;
    const double tone = std::sin(phase) + 0.18 * std::sin(2.0 * phase) + 0.05 * std::sin(3.0 * phase);
    const double level = Rise(t, 0.07) * (0.8 + 0.2 * std::exp(-t / 0.3)) * Hold(t, held, release);
    clip[i] = static_cast<float>(level * tone);
  }
  return clip;
}

Clip Glide(double fromHz, double toHz, double glide, double decay, double seconds) {
  Clip clip = Clip::OneShot(seconds);
  double phase = 0.0;
  for (size_t i = 0; i < clip.Size(); ++i) {
    const double t = Time(i);
    const double progress = std::min(1.0, t / glide);
    // Equal times cover equal musical intervals: halfway from 110 to 220 Hz is about 155.6 Hz, not
    // 165. Both frequencies must be above zero. After `glide` seconds the pitch stays at `toHz`.
    const double hz = fromHz * std::pow(toHz / fromHz, progress);
    phase += kTwoPi * hz / Clip::kSampleRate;
    clip[i] = static_cast<float>(Rise(t, 0.002) * std::exp(-t / decay) * std::sin(phase));
  }
  return clip;
}

Clip Swish(double fromHz, double toHz, double q, double rise, double fall, uint32_t seed) {
  Clip clip = Clip::OneShot(rise + fall);
  Noise noise(seed);
  Biquad band = Biquad::BandPass(fromHz, q);
  constexpr size_t kRetuneEvery = 32;
  for (size_t i = 0; i < clip.Size(); ++i) {
    const double t = Time(i);
    // Retuning every 32 samples saves work while the steps stay small. The sweep spans the whole
    // clip, rise and fall together.
    if (i % kRetuneEvery == 0) band.Tune(fromHz * std::pow(toHz / fromHz, t / (rise + fall)), q);
    // Both branches meet at 1 when `t` reaches `rise`, so the swell passes into the fade without a
    // step.
    const double level = t < rise ? Rise(t, rise) : Hold(t, rise, fall);
    clip[i] = static_cast<float>(level * band.Step(noise.Next()));
  }
  return clip;
}

Clip Tap(double hz, double q, double decay, double seconds, uint32_t seed) {
  Clip clip = Clip::OneShot(seconds);
  Noise noise(seed);
  Biquad band = Biquad::BandPass(hz, q);
  for (size_t i = 0; i < clip.Size(); ++i) {
    const double t = Time(i);
    // The 0.5 ms rise softens the first contact, and the exponential then ends the burst: with
    // decay 0.001 it is down to 1/e after 1 ms.
    clip[i] = static_cast<float>(Rise(t, 0.0005) * std::exp(-t / decay) * band.Step(noise.Next()));
  }
  return clip;
}

}  // namespace Voices

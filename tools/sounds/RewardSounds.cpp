/*
 * Builds the reward clips by layering voices into a one-shot at set start times and levels. The
 * order matters: the dry layers go in first, then any low-pass and the shared room, and Finish
 * comes last with the target level, because the filter and the echo both change the peak. Where a
 * room follows, the clip is longer than its last note, so the echo has time to fade. The random
 * parts use fixed seeds, so each run places and tunes their notes the same way.
 */
#include "Biquad.h"
#include "Noise.h"
#include "Reverb.h"
#include "Sounds.h"
#include "Voices.h"

namespace Sounds {

namespace {

// The small room every reward sound shares, so they sound as if played in one place.
void Room(Clip& clip, double wet) {
  // A new Reverb for each call starts with silent delay lines, so no echo of one clip leaks into
  // the next.
  Reverb(0.3, 0.5).Apply(clip, wet);
}

// A high, quiet glitter of bell notes from the C major pentatonic scale at scattered times.
Clip Shimmer(int count, double from, double to, uint32_t seed) {
  constexpr double kNotes[] = {91, 93, 96, 98, 100};
  Clip clip = Clip::OneShot(to + 0.4);
  Noise noise(seed);
  for (int i = 0; i < count; ++i) {
    // Each note takes three draws in a fixed order: time, pitch, level. Adding or swapping a draw
    // changes the notes that follow for the same seed.
    const double at = from + (to - from) * noise.Uniform();
    // Uniform stays below 1, so the index stays within 0 to 4: a draw of 0.79 gives 3.95, which is
    // cut to 3 and picks note 98.
    const double note = kNotes[static_cast<int>(noise.Uniform() * 5)];
    clip.Mix(Voices::Bell(Voices::NoteHz(note), 0.4), at, 0.5 + 0.5 * noise.Uniform());
  }
  return clip;
}

// A star chime on `note`: a bell with its octave above and a warm mallet an octave below.
Clip StarChime(double note, double seconds) {
  Clip clip = Clip::OneShot(seconds + 0.2);
  clip.Mix(Voices::Bell(Voices::NoteHz(note), seconds));
  clip.Mix(Voices::Bell(Voices::NoteHz(note + 12), seconds * 0.6), 0.02, 0.25);
  clip.Mix(Voices::Mallet(Voices::NoteHz(note - 12), seconds * 0.7), 0.0, 0.3);
  return clip;
}

// A plink on `note` with a faint octave.
Clip Plink(double note) {
  Clip clip = Clip::OneShot(0.45);
  clip.Mix(Voices::Pluck(Voices::NoteHz(note), 0.35));
  clip.Mix(Voices::Pluck(Voices::NoteHz(note + 12), 0.2), 0.0, 0.15);
  Room(clip, 0.15);
  clip.Finish(kEffectDb);
  return clip;
}

}  // namespace

Clip Taken() {
  Clip clip = Clip::OneShot(1.05);
  clip.Mix(Voices::Arpeggio(Voices::Bell, {76, 79, 84}, 0.07, 0.85));
  clip.Mix(Voices::Mallet(Voices::NoteHz(60), 0.6), 0.0, 0.3);
  Room(clip, 0.25);
  clip.Finish(kEffectDb);
  return clip;
}

Clip Unlock() {
  Clip clip = Clip::OneShot(1.35);
  clip.Mix(Voices::Arpeggio(Voices::Bell, {72, 76, 79, 84, 88}, 0.045, 0.8), 0.0, 0.7);
  clip.Mix(Shimmer(10, 0.12, 0.6, 5), 0.0, 0.12);
  clip.Mix(Voices::Swish(1500, 6000, 1.0, 0.15, 0.3, 5), 0.0, 0.08);
  Room(clip, 0.3);
  clip.Finish(kEffectDb);
  return clip;
}

Clip StarOne() {
  Clip clip = StarChime(76, 1.0);
  Room(clip, 0.3);
  clip.Finish(kEffectDb);
  return clip;
}

Clip StarTwo() {
  Clip clip = StarChime(79, 1.0);
  Room(clip, 0.3);
  clip.Finish(kEffectDb);
  return clip;
}

Clip StarThree() {
  // The last star rings a little longer and brighter: the result is complete.
  Clip clip = StarChime(84, 1.2);
  // The glitter is over by 0.8 s (0.4 plus a 0.4 s bell), well inside the 1.4 s clip that
  // StarChime returns here.
  clip.Mix(Shimmer(5, 0.08, 0.4, 15), 0.0, 0.1);
  Room(clip, 0.3);
  clip.Finish(kEffectDb);
  return clip;
}

Clip StepTick() {
  // No room is applied: the mallet note fills the whole 0.09 s, which leaves no time for an echo.
  Clip clip = Clip::OneShot(0.09);
  clip.Mix(Voices::Mallet(Voices::NoteHz(91), 0.09));
  clip.Mix(Voices::Tap(3000, 1.5, 0.001, 0.02, 16), 0.0, 0.2);
  clip.Finish(kSoftDb);
  return clip;
}

Clip PlinkOne() {
  return Plink(79);
}

Clip PlinkTwo() {
  return Plink(84);
}

Clip PlinkThree() {
  return Plink(88);
}

Clip CoinSpill() {
  Clip clip = Clip::OneShot(1.0);
  clip.Mix(Voices::Swish(600, 3000, 0.8, 0.12, 0.45, 20), 0.0, 0.5);
  Noise noise(20);
  constexpr int kCoins = 9;
  for (int i = 0; i < kCoins; ++i) {
    // The random shift is smaller than the 0.065 s step, so the coins keep their order and start
    // at least 0.035 s apart. The last starts by 0.59 s and ends by 0.84 s, before the clip does.
    const double at = 0.04 + 0.065 * i + 0.03 * noise.Uniform();
    // Later coins are quieter: the level falls from 0.35 for the first to 0.182 for the ninth.
    clip.Mix(Voices::Coin(1800 + 800 * noise.Uniform(), 0.25), at, 0.35 * (1.0 - 0.06 * i));
  }
  Biquad::LowPass(7000).Apply(clip);
  Room(clip, 0.2);
  clip.Finish(kEffectDb);
  return clip;
}

Clip CoinClink() {
  Clip clip = Clip::OneShot(0.22);
  clip.Mix(Voices::Coin(Voices::NoteHz(96), 0.2));
  clip.Mix(Voices::Coin(Voices::NoteHz(103), 0.12), 0.012, 0.3);
  Biquad::LowPass(6000).Apply(clip);
  clip.Finish(kSoftDb);
  return clip;
}

Clip Collect() {
  Clip clip = Clip::OneShot(0.7);
  clip.Mix(Voices::Arpeggio(Voices::Bell, {91, 95, 98}, 0.05, 0.5));
  clip.Mix(Voices::Swish(3000, 7000, 1.0, 0.05, 0.2, 22), 0.0, 0.06);
  Room(clip, 0.2);
  clip.Finish(kEffectDb);
  return clip;
}

Clip Complete() {
  Clip clip = Clip::OneShot(1.55);
  clip.Mix(Voices::Arpeggio(Voices::Mallet, {72, 76, 79}, 0.11, 0.4), 0.0, 0.8);
  clip.Mix(Voices::Arpeggio(Voices::Bell, {84, 88}, 0.015, 1.0), 0.36, 0.7);
  // A step of 0 strikes both notes at once, as a chord under the bells that enter at the same 0.36
  // s.
  clip.Mix(Voices::Arpeggio(Voices::Mallet, {60, 67}, 0.0, 0.9), 0.36, 0.4);
  Room(clip, 0.25);
  clip.Finish(kEffectDb);
  return clip;
}

Clip RouletteTick() {
  Clip clip = Clip::OneShot(0.05);
  clip.Mix(Voices::Struck(1250, {{1.0, 1.0, 0.004}, {2.4, 0.4, 0.002}}, 0.0003, 0.05));
  clip.Mix(Voices::Tap(2500, 1.0, 0.001, 0.02, 24), 0.0, 0.3);
  clip.Finish(kSoftDb);
  return clip;
}

Clip WheelStop() {
  Clip clip = Clip::OneShot(1.5);
  clip.Mix(Voices::Bell(Voices::NoteHz(81), 1.3));
  clip.Mix(Voices::Bell(Voices::NoteHz(88), 0.9), 0.0, 0.3);
  clip.Mix(Voices::Mallet(Voices::NoteHz(69), 0.8), 0.0, 0.3);
  Room(clip, 0.3);
  clip.Finish(kEffectDb);
  return clip;
}

Clip ChestAppear() {
  Clip clip = Clip::OneShot(1.6);
  clip.Mix(Voices::Swish(300, 1800, 0.7, 0.25, 0.35, 26), 0.0, 0.5);
  clip.Mix(Voices::Glide(110, 220, 0.3, 0.25, 0.7), 0.0, 0.5);
  // The bells enter at 0.25 s, just as the swish reaches its peak. The last one ends at 0.25 +
  // 0.09 + 1.1 = 1.44 s, leaving 0.16 s for the echo.
  clip.Mix(Voices::Arpeggio(Voices::Bell, {72, 79, 84, 88}, 0.03, 1.1), 0.25, 0.4);
  Room(clip, 0.35);
  clip.Finish(kEffectDb);
  return clip;
}

Clip CardFlip() {
  Clip clip = Clip::OneShot(0.4);
  clip.Mix(Voices::Swish(1200, 3500, 1.1, 0.03, 0.09, 27), 0.0, 0.6);
  clip.Mix(Voices::Pluck(Voices::NoteHz(79), 0.3), 0.04, 0.5);
  Room(clip, 0.15);
  clip.Finish(kEffectDb);
  return clip;
}

Clip CardReveal() {
  Clip clip = Clip::OneShot(1.25);
  clip.Mix(Voices::Swish(900, 4000, 0.9, 0.05, 0.2, 28), 0.0, 0.5);
  clip.Mix(Voices::Arpeggio(Voices::Bell, {84, 88, 91, 96}, 0.04, 0.9), 0.05, 0.6);
  clip.Mix(Shimmer(6, 0.2, 0.6, 28), 0.0, 0.1);
  Room(clip, 0.3);
  clip.Finish(kEffectDb);
  return clip;
}

}  // namespace Sounds

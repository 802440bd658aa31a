/*
 * Synthesises the short sounds of the interface by layering or arranging voices and, for some,
 * adding a filter or reverb. Finish comes last in each, because it scales the result to a fixed
 * peak; the gains before it therefore set only the balance between layers, not the loudness.
 */
#include "Biquad.h"
#include "Reverb.h"
#include "Sounds.h"
#include "Voices.h"

namespace Sounds {

Clip Click() {
  Clip clip = Clip::OneShot(0.07);
  clip.Mix(Voices::Struck(1900, {{1.0, 1.0, 0.006}, {2.3, 0.3, 0.003}}, 0.0004, 0.07));
  // A rounder body under the snap, so the click is felt rather than only heard.
  clip.Mix(Voices::Struck(820, {{1.0, 0.8, 0.014}}, 0.0008, 0.07));
  clip.Mix(Voices::Tap(4000, 1.0, 0.0015, 0.02, 1), 0.0, 0.5);
  clip.Finish(kClickDb);
  return clip;
}

Clip Swish() {
  // The voice returns a whole clip, so there is no silent one-shot to mix into; the level the
  // low-pass takes away is made up by Finish.
  Clip clip = Voices::Swish(700, 2400, 1.4, 0.06, 0.16, 2);
  Biquad::LowPass(3500).Apply(clip);
  clip.Finish(kSoftDb);
  return clip;
}

Clip Pop() {
  Clip clip = Clip::OneShot(0.3);
  clip.Mix(Voices::Glide(380, 780, 0.05, 0.05, 0.25));
  clip.Mix(Voices::Swish(900, 2600, 1.0, 0.05, 0.12, 3), 0.0, 0.35);
  Reverb(0.2, 0.5).Apply(clip, 0.15);
  clip.Finish(kSoftDb);
  return clip;
}

Clip Tap() {
  Clip clip = Clip::OneShot(0.15);
  clip.Mix(Voices::Mallet(Voices::NoteHz(79), 0.15));
  clip.Mix(Voices::Tap(2500, 1.5, 0.002, 0.02, 6), 0.0, 0.3);
  clip.Finish(kEffectDb);
  return clip;
}

Clip Tock() {
  Clip clip = Clip::OneShot(0.18);
  clip.Mix(Voices::Mallet(Voices::NoteHz(67), 0.18));
  clip.Mix(Voices::Tap(1200, 2.0, 0.002, 0.02, 9), 0.0, 0.3);
  clip.Finish(kEffectDb);
  return clip;
}

Clip Notice() {
  Clip clip = Clip::OneShot(0.8);
  clip.Mix(Voices::Arpeggio(Voices::Bell, {81, 76}, 0.13, 0.6));
  Reverb(0.3, 0.5).Apply(clip, 0.2);
  clip.Finish(kEffectDb);
  return clip;
}

Clip Toggle() {
  Clip clip = Voices::Arpeggio(Voices::Mallet, {79, 84}, 0.06, 0.16);
  clip.Finish(kEffectDb);
  return clip;
}

// The two notes of Toggle in reverse order, so the pitch falls from 84 to 79 instead of rising.
Clip Back() {
  Clip clip = Voices::Arpeggio(Voices::Mallet, {84, 79}, 0.06, 0.16);
  clip.Finish(kEffectDb);
  return clip;
}

}  // namespace Sounds

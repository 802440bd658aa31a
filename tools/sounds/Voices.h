#pragma once

#include <cstdint>
#include <initializer_list>

#include "Clip.h"

// The instruments the clips are made of. Each returns one note or gesture starting at time zero, to be
// mixed into a clip.
namespace Voices {

// The frequency in Hz of a MIDI note number (69 = A4 = 440 Hz; fractions are allowed).
double NoteHz(double note);

// One vibration mode of a struck body: frequency as a multiple of the fundamental, level, and the time in
// seconds in which it dies away to 1/e.
struct Mode {
  double ratio;
  double level;
  double decay;
};

// A struck body: its modes start together after a soft `attack` and ring out; modes above the highest
// frequency a clip can hold are left out.
Clip Struck(double hz, std::initializer_list<Mode> modes, double attack, double seconds);
// A clear glassy bell, for chimes and dings.
Clip Bell(double hz, double seconds);
// A soft mallet on a wooden bar (marimba-like), for ticks and warm notes.
Clip Mallet(double hz, double seconds);
// A plucked metal tine (kalimba-like), for plinks.
Clip Pluck(double hz, double seconds);
// A small coin ringing: a few bright, inharmonic modes that die away fast.
Clip Coin(double hz, double seconds);
// A mellow electric-piano note held for `held` seconds and then released.
Clip Keys(double hz, double held, double release);
// A warm, slowly swelling pad note (two slightly detuned voices).
Clip Pad(double hz, double held, double attack, double release);
// A soft, rounded lead note with a gentle late vibrato.
Clip Lead(double hz, double held, double release);
// The notes (MIDI numbers) struck one after another every `step` seconds on `voice`, each ringing for
// `seconds`, at equal level.
Clip Arpeggio(Clip (*voice)(double hz, double seconds), std::initializer_list<double> notes, double step,
              double seconds);
// A sine whose pitch glides from `fromHz` to `toHz` in `glide` seconds while it dies away in `decay`.
Clip Glide(double fromHz, double toHz, double glide, double decay, double seconds);
// A band of noise whose centre moves from `fromHz` to `toHz`; it swells for `rise` seconds and fades
// for `fall`.
Clip Swish(double fromHz, double toHz, double q, double rise, double fall, uint32_t seed);
// A very short burst of band-passed noise: the contact of a tap, a knock or a tick.
Clip Tap(double hz, double q, double decay, double seconds, uint32_t seed);

}  // namespace Voices

#include <array>

#include "Reverb.h"
#include "Sounds.h"
#include "Voices.h"

namespace Sounds {

namespace {

// 75 beats a minute, eight bars of four beats: a 25.6 s loop.
constexpr double kBeat = 0.8;
constexpr int kBeats = 32;

// A chord of the progression: where it starts and how long it lasts in beats, its bass note and its
// four pad notes (MIDI numbers), in F major.
struct Chord {
  double start;
  double beats;
  int bass;
  std::array<int, 4> tones;
};

constexpr Chord kChords[] = {
    {0, 4, 41, {53, 57, 60, 64}},   // Fmaj7
    {4, 4, 38, {53, 57, 60, 62}},   // Dm7
    {8, 4, 46, {53, 57, 58, 62}},   // Bbmaj7
    {12, 4, 48, {55, 60, 62, 64}},  // Cadd9
    {16, 4, 41, {53, 57, 60, 64}},  // Fmaj7
    {20, 4, 45, {52, 55, 57, 60}},  // Am7
    {24, 4, 46, {53, 57, 58, 62}},  // Bbmaj7
    {28, 2, 48, {55, 60, 65, 67}},  // Csus4
    {30, 2, 48, {55, 60, 64, 67}},  // C, which leads back to the first Fmaj7
};

// A melody note: start and length in beats, MIDI number.
struct Note {
  double start;
  double beats;
  int pitch;
};

constexpr Note kMelody[] = {
    {0, 1.5, 69},  {1.5, 0.5, 72},  {2, 2, 76},                                   //
    {4, 1.5, 74},  {5.5, 0.5, 72},  {6, 2, 69},                                   //
    {8, 1, 70},    {9, 1, 74},      {10, 1.5, 77}, {11.5, 0.5, 76},               //
    {12, 2, 74},   {14, 2, 67},                                                   //
    {16, 1.5, 69}, {17.5, 0.5, 72}, {18, 2, 77},                                  //
    {20, 1.5, 76}, {21.5, 0.5, 74}, {22, 2, 72},                                  //
    {24, 1, 74},   {25, 1, 72},     {26, 1, 70},   {27, 1, 69},     {28, 3, 67},  //
};

// Which pad note each eighth of a bar plays in the arpeggio, an octave above the pad.
constexpr int kArpeggio[] = {0, 2, 1, 3, 2, 1, 3, 2};

const Chord& ChordAt(double beat) {
  for (const Chord& chord : kChords) {
    if (beat < chord.start + chord.beats) return chord;
  }
  return kChords[0];
}

}  // namespace

Clip Music() {
  Clip music = Clip::Loop(kBeats * kBeat);
  for (const Chord& chord : kChords) {
    const double start = chord.start * kBeat, held = chord.beats * kBeat;
    for (int tone : chord.tones) music.Mix(Voices::Pad(Voices::NoteHz(tone), held, 0.5, 0.9), start, 0.11);
    music.Mix(Voices::Keys(Voices::NoteHz(chord.bass), held - 0.1, 0.4), start, 0.3);
  }
  for (int eighth = 0; eighth < kBeats * 2; ++eighth) {
    const double beat = eighth * 0.5;
    const int pitch = ChordAt(beat).tones[kArpeggio[eighth % 8]] + 12;
    // Gentle accents on the beats keep the arpeggio from sounding mechanical.
    const double accent = eighth % 2 == 0 ? 1.0 : 0.75;
    music.Mix(Voices::Keys(Voices::NoteHz(pitch), 0.35, 0.5), beat * kBeat, 0.16 * accent);
  }
  for (const Note& note : kMelody) {
    music.Mix(Voices::Lead(Voices::NoteHz(note.pitch + 12), note.beats * kBeat - 0.05, 0.35),
              note.start * kBeat, 0.12);
  }
  Reverb(0.6, 0.5).Apply(music, 0.35);
  music.Finish(kMusicDb);
  return music;
}

}  // namespace Sounds

#pragma once

class Clip;

// A second-order filter (the common "cookbook" low-pass, high-pass and band-pass) that can be retuned
// while it runs, for sweeps.
class Biquad {
 public:
  // The response of the filter.
  enum class Kind { LowPass, HighPass, BandPass };

  Biquad(Kind kind, double hz, double q);
  static Biquad LowPass(double hz, double q = 0.7071) { return Biquad(Kind::LowPass, hz, q); }
  static Biquad HighPass(double hz, double q = 0.7071) { return Biquad(Kind::HighPass, hz, q); }
  static Biquad BandPass(double hz, double q) { return Biquad(Kind::BandPass, hz, q); }

  // Moves the corner or centre frequency and the resonance, keeping the filter's state.
  void Tune(double hz, double q);
  // Filters one sample.
  double Step(double x);
  // Filters a clip in place. A loop is first run through once to settle the filter, so the filtered loop
  // still joins seamlessly.
  void Apply(Clip& clip);

 private:
  Kind kind_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

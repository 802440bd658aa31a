/*
 * Computes the coefficients of a second-order recursive filter and runs samples through it; Step
 * carries the last two inputs and outputs from call to call, and so from one Apply to the next.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Clip.h"

Biquad::Biquad(Kind kind, double hz, double q) : kind_(kind) {
  Tune(hz, q);
}

void Biquad::Tune(double hz, double q) {
  // The upper clamp, 9922.5 Hz at this sample rate, keeps w below pi, so alpha stays positive for
  // a positive q.
  const double w =
      2.0 * std::numbers::pi * std::clamp(hz, 10.0, 0.45 * Clip::kSampleRate) / Clip::kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  const double a0 = 1.0 + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = (1.0 - c) / 2.0;
      b1_ = 1.0 - c;
      b2_ = b0_;
      break;
    case Kind::HighPass:
      b0_ = (1.0 + c) / 2.0;
      b1_ = -(1.0 + c);
      b2_ = b0_;
      break;
    case Kind::BandPass:
      b0_ = alpha;
      b1_ = 0.0;
      b2_ = -alpha;
      break;
  }
  // Dividing by a0 here saves Step the division.
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.0 * c / a0;
  a2_ = (1.0 - alpha) / a0;
}

double Biquad::Step(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void Biquad::Apply(Clip& clip) {
  if (clip.IsLoop()) {
    for (size_t i = 0; i < clip.Size(); ++i) Step(clip[i]);
  }
  for (size_t i = 0; i < clip.Size(); ++i) clip[i] = static_cast<float>(Step(clip[i]));
}

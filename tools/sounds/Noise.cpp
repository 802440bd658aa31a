#include "Noise.h"

Noise::Noise(uint32_t seed) {
  // Spread small neighbouring seeds far apart; xorshift must never hold zero.
  uint32_t z = seed + 0x9E3779B9u;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  z ^= z >> 16;
  state_ = z != 0 ? z : 0x6D2B79F5u;
}

double Noise::Uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return (state_ >> 8) * (1.0 / 16777216.0);
}

double Noise::Next() {
  return Uniform() * 2.0 - 1.0;
}

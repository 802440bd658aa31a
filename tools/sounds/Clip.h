#pragma once

#include <cstddef>
#include <vector>

// A mono sound being synthesised: float samples in [-1, 1] at one common rate, either a one-shot or a loop
// whose end runs straight into its start.
class Clip {
 public:
  // Samples per second of every clip; the game's sounds have nothing above 11 kHz, so this keeps files small.
  static constexpr int kSampleRate = 22050;

  // The number of samples in a stretch of time.
  static size_t Frames(double seconds);
  // A silent one-shot of the given length: sound mixed past its end is cut off.
  static Clip OneShot(double seconds);
  // A silent loop of the given length: sound mixed past its end continues at its start.
  static Clip Loop(double seconds);

  size_t Size() const { return samples_.size(); }
  double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  bool IsLoop() const { return loop_; }
  float& operator[](size_t i) { return samples_[i]; }
  float operator[](size_t i) const { return samples_[i]; }
  const std::vector<float>& Samples() const { return samples_; }

  // Adds `other` times `gain`, starting `atSeconds` into this clip.
  void Mix(const Clip& other, double atSeconds = 0.0, double gain = 1.0);
  // Largest absolute sample value.
  double Peak() const;
  // Readies the clip for writing: removes DC, gives a one-shot silent ends (a loop keeps its seam) and
  // scales it so that its loudest sample sits at `peakDb` dBFS.
  void Finish(double peakDb);

 private:
  Clip(size_t frames, bool loop) : samples_(frames, 0.0f), loop_(loop) {}
  // Smooths the first and last milliseconds of a one-shot to zero so playback neither starts nor stops
  // with a click.
  void FadeEnds();

  std::vector<float> samples_;
  bool loop_;
};

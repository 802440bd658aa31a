#pragma once

#include <cstdint>
#include <string_view>

namespace Platform {

// What the header of a PCM WAV file says about its sound, for backends that need a clip's length
// before (or without) decoding it.
class WavFile {
 public:
  // Reads the "fmt " and "data" chunks of `bytes`; a file without them reads as a short clip of
  // unknown rate.
  explicit WavFile(std::string_view bytes);

  // Samples per second, or 0 when the header does not say.
  uint32_t SampleRate() const { return sampleRate_; }
  double DurationSeconds() const { return duration_; }

  // The length given to a clip whose header says nothing.
  static constexpr double UnknownDuration = 0.2;

 private:
  uint32_t sampleRate_ = 0;
  double duration_ = UnknownDuration;
};

}  // namespace Platform

#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "Clip.h"

namespace {

// WAV is little-endian whatever the machine is.
void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WavWriter::Write(const std::filesystem::path& path, const Clip& clip) {
  constexpr uint32_t bytesPerSample = 2;
  const uint32_t dataBytes = static_cast<uint32_t>(clip.Size() * bytesPerSample);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, Clip::kSampleRate, 4);
  Put(out, Clip::kSampleRate * bytesPerSample, 4);
  Put(out, bytesPerSample, 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, dataBytes, 4);
  for (float sample : clip.Samples()) {
    // Full scale is kept out of reach even for a sample that rounds up to it.
    const long value = std::clamp(std::lround(sample * 32767.0), -32766L, 32766L);
    Put(out, static_cast<uint32_t>(static_cast<int32_t>(value)), 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

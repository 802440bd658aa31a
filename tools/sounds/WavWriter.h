#pragma once

#include <filesystem>

class Clip;

// Writes clips as 16-bit PCM mono WAV files, the format every audio backend of the game reads.
class WavWriter {
 public:
  // Writes `clip` to `path`; false when the file cannot be written.
  static bool Write(const std::filesystem::path& path, const Clip& clip);
};

/*
 * Builds WAV files byte by byte in memory and checks the sample rate and duration read from them.
 * Nested helpers produce the RIFF layout of tagged, length-prefixed chunks, and damaged variants
 * must yield the unknown duration.
 */
#include "platform/core/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Platform::WavFile;

// Least significant byte first, as RIFF requires: 8000 (0x1f40) becomes 40 1f 00 00.
void Put32(std::string& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::string Chunk(const std::string& id, const std::string& content) {
  std::string chunk = id;
  Put32(chunk, static_cast<uint32_t>(content.size()));
  chunk += content;
  // Chunks start at even offsets. The pad byte is not counted in the size field: "abc" records 3
  // but takes 4 bytes after its header.
  if (content.size() % 2 == 1) chunk += '\0';
  return chunk;
}

// A PCM file of `frames` silent frames, with `before` placed ahead of its format chunk.
std::string Wav(uint32_t rate, uint16_t channels, uint32_t frames, const std::string& before = "") {
  // Two bytes per 16-bit sample, so 2 for mono and 4 for stereo.
  const uint16_t blockAlign = channels * 2;
  std::string format;
  // The explicit length keeps the zero byte, which would otherwise end the string.
  format += std::string("\x01\x00", 2);
  format += static_cast<char>(channels);
  format += '\0';
  Put32(format, rate);
  Put32(format, rate * blockAlign);
  format += static_cast<char>(blockAlign);
  format += '\0';
  format += std::string("\x10\x00", 2);
  const std::string body =
      "WAVE" + before + Chunk("fmt ", format) + Chunk("data", std::string(frames * blockAlign, '\0'));
  std::string file = "RIFF";
  Put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

TEST(WavFileTest, ReadsRateAndLengthFromTheHeader) {
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t rate;
    double seconds;
  };
  const Case cases[] = {
      {"mono", Wav(8000, 1, 8000), 8000, 1.0},
      {"stereo", Wav(44100, 2, 22050), 44100, 0.5},
      {"after an odd-sized chunk", Wav(22050, 1, 2205, Chunk("LIST", "abc")), 22050, 0.1},
  };
  for (const Case& c : cases) {
    const WavFile file(c.bytes);
    EXPECT_EQ(file.SampleRate(), c.rate) << c.what;
    EXPECT_DOUBLE_EQ(file.DurationSeconds(), c.seconds) << c.what;
  }
}

TEST(WavFileTest, AnythingElseIsAShortClipOfUnknownRate) {
  std::string hugeChunk = Wav(8000, 1, 10).substr(0, 12) + "JUNK";
  // A 32-bit offset would wrap here: 20 bytes of headers plus 0xfffffff0 comes to 4 modulo 2^32,
  // back inside the file.
  Put32(hugeChunk, 0xfffffff0u);
  const std::string inputs[] = {"", "RIFF", "not a wave file at all, only text",
                                Wav(8000, 1, 10).substr(0, 30), hugeChunk};
  for (const std::string& bytes : inputs) {
    const WavFile file(bytes);
    EXPECT_DOUBLE_EQ(file.DurationSeconds(), WavFile::UnknownDuration) << bytes.size() << " bytes";
  }
  EXPECT_EQ(WavFile("RIFF....WAVE").SampleRate(), 0u);
}

}  // namespace

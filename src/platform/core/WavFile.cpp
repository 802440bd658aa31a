#include "platform/core/WavFile.h"

#include <cstring>

namespace Platform {

namespace {

uint32_t Read32(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

}  // namespace

WavFile::WavFile(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return;
  uint32_t byteRate = 0;
  size_t offset = 12;
  while (offset + 8 <= bytes.size()) {
    const uint32_t size = Read32(bytes, offset + 4);
    const std::string_view id = bytes.substr(offset, 4);
    if (id == "fmt " && offset + 20 <= bytes.size()) {
      sampleRate_ = Read32(bytes, offset + 12);
      byteRate = Read32(bytes, offset + 16);
    } else if (id == "data" && byteRate > 0) {
      duration_ = static_cast<double>(size) / byteRate;
      return;
    }
    // Chunks are padded to an even length; the size is checked so that a huge one cannot wrap.
    if (size > bytes.size()) return;
    offset += 8 + size + (size & 1);
  }
}

}  // namespace Platform

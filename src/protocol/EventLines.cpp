/*
 * Checks that a line of bytes is strict UTF-8 with no control character but the tab, decoding one
 * sequence at a time.
 */
#include "protocol/EventLines.h"

#include <cstdint>

namespace Kestrune::Zentavo::Protocol {

bool IsEventLineText(std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && byte != '\t') || byte == 0x7f) return false;
      ++i;
      continue;
    }
    // Zero marks a byte that cannot lead a sequence: a continuation byte, or C0 and C1, which
    // begin only overlong forms.
    const std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc2 ? 2 : 0;
    if (length == 0 || byte > 0xf4 || i + length > line.size()) return false;
    // E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    std::uint32_t code = byte & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(line[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
    i += length;
  }
  return true;
}

}  // namespace Kestrune::Zentavo::Protocol

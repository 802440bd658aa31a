/*
 * Puts text in quotes for display, escaping quotes, backslashes and control characters so that
 * they show as visible text. The limit counts bytes of the input, not of the longer escaped
 * output, and a cut is noted after the closing quote with the full size.
 */
#include "platform/PrintableText.h"

#include <algorithm>
#include <cstdio>

namespace Platform {

std::string PrintableText::Quote(std::string_view text, std::size_t limit) {
  std::string quoted = "\"";
  std::size_t shown = std::min(text.size(), limit);
  // The cut falls between characters, never inside one.
  while (shown > 0 && shown < text.size() && (static_cast<unsigned char>(text[shown]) & 0xc0) == 0x80)
    --shown;
  for (std::size_t i = 0; i < shown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < shown ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
      // The control characters U+0080 to U+009F, which some terminals also obey.
      quoted += "\\u00";
      quoted += "0123456789abcdef"[next >> 4];
      quoted += "0123456789abcdef"[next & 0xf];
      ++i;
    } else if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      // Room for four characters and the closing zero, as in \x1b.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      quoted += escaped;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  quoted += '"';
  if (shown < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes in all)";
  return quoted;
}

}  // namespace Platform

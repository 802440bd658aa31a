#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// Outside text made safe to print in a message or a log line: control characters are escaped, so
// that no terminal escape code passes through, and long values are cut.
class PrintableText {
 public:
  static constexpr std::size_t kDefaultLimit = 80;

  // The text in double quotes, with control characters, quotes and backslashes escaped; text
  // beyond `limit` bytes is cut and the cut says how long the whole was.
  static std::string Quote(std::string_view text, std::size_t limit = kDefaultLimit);
};

}  // namespace Platform

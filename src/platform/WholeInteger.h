#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Platform {

// The one reading of a whole string as a decimal integer, for everything that comes from outside:
// an optional minus sign and digits, nothing before or after (no plus sign, no spaces).
class WholeInteger {
 public:
  // The value when the whole text is such an integer within [low, high]; empty otherwise.
  static std::optional<int64_t> Parse(std::string_view text,
                                      int64_t low = std::numeric_limits<int64_t>::min(),
                                      int64_t high = std::numeric_limits<int64_t>::max());
  // The same, for values that must fit an int.
  static std::optional<int> ParseInt(std::string_view text, int low = std::numeric_limits<int>::min(),
                                     int high = std::numeric_limits<int>::max());
};

}  // namespace Platform

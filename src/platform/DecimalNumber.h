#pragma once

#include <optional>
#include <string_view>

namespace Platform {

// The one reading of a whole string as a decimal number, for settings and markup that come from
// outside: an optional minus sign, digits with at most one decimal point, nothing before or after
// (no exponent, no spaces). Read by hand, since not every standard library parses floating-point
// numbers with std::from_chars.
class DecimalNumber {
 public:
  // The value when the whole text is such a number within [low, high]; empty otherwise.
  static std::optional<double> Parse(std::string_view text, double low, double high);
};

}  // namespace Platform

#include "platform/DecimalNumber.h"

namespace Platform {

std::optional<double> DecimalNumber::Parse(std::string_view text, double low, double high) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Digits are gathered as a whole number and divided once at the end, so that a short decimal
  // reads as the nearest double ("0.1" as 0.1, not as a sum of rounded tenths).
  double digitsValue = 0;
  double divisor = 1;
  bool point = false;
  bool digits = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      digitsValue = digitsValue * 10 + (c - '0');
      if (point) divisor *= 10;
    } else {
      return std::nullopt;
    }
  }
  double value = digitsValue / divisor;
  if (negative) value = -value;
  if (!digits || !(value >= low && value <= high)) return std::nullopt;
  return value;
}

}  // namespace Platform

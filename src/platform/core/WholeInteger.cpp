/*
 * Parses text as a decimal integer, giving a value only when the whole text is one number within
 * the inclusive bounds.
 */
#include "platform/WholeInteger.h"

#include <charconv>

namespace Platform {

std::optional<int64_t> WholeInteger::Parse(std::string_view text, int64_t low, int64_t high) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars reports overflow in `error` and stops at the first foreign character, so "12x"
  // fails on `stop`.
  if (text.empty() || error != std::errc{} || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<int> WholeInteger::ParseInt(std::string_view text, int low, int high) {
  const std::optional<int64_t> value = Parse(text, low, high);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace Platform

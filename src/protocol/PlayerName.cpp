/*
 * Checks a name's length, then each of its bytes.
 */
#include "protocol/PlayerName.h"

#include <algorithm>

namespace Kestrune::Zentavo::Protocol {

bool PlayerName::IsAcceptable(std::string_view name) {
  // std::all_of is true for an empty range, so emptiness is tested here.
  if (name.empty() || name.size() > kMaxLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

}  // namespace Kestrune::Zentavo::Protocol

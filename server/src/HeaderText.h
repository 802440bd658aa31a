#pragma once

#include <string_view>

namespace Kestrune::Zentavo::Server {

// A header value's item without the spaces and tabs around it.
inline std::string_view TrimHeaderSpace(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace Kestrune::Zentavo::Server

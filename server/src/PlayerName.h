#pragma once

#include <string_view>

namespace Kestrune::Zentavo::Server {

// The rule the game applies while a name is typed, applied again here because the server stores what
// it accepts: 1 to 12 characters, each an ASCII letter, digit, '-' or '_'.
class PlayerName {
 public:
  static constexpr std::size_t kMaxLength = 12;
  // Whether `name` keeps the rule.
  static bool IsAcceptable(std::string_view name);
};

}  // namespace Kestrune::Zentavo::Server

#pragma once

#include <cstddef>
#include <string_view>

namespace Kestrune::Zentavo::Protocol {

// The rule of a player's name, which the game applies while a name is typed, the server to what it
// stores and the game again to the copy it takes back: 1 to 12 characters, each an ASCII letter,
// digit, '-' or '_'.
class PlayerName {
 public:
  static constexpr std::size_t kMaxLength = 12;
  // The name the server gives a player whose first upload carries none that keeps the rule.
  static constexpr const char* kDefault = "Player";
  // Whether `name` keeps the rule.
  static bool IsAcceptable(std::string_view name);
};

}  // namespace Kestrune::Zentavo::Protocol

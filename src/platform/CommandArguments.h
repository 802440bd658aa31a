#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// One argument of a GNU-style command line: "--name=value" is the option "--name" with its value
// attached, so that it reads the same as "--name value"; any other argument stands as it is.
struct CommandArgument {
  std::string name;
  std::optional<std::string> attached;

  static CommandArgument Split(const std::string& argument);
};

// What a program prints after a command-line error, in place of the whole help:
// "Try 'PROGRAM --help' for more information.\n".
std::string TryHelpLine(std::string_view program);

}  // namespace Platform

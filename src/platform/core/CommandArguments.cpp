/*
 * Cuts "--size=3" at its first '=' into "--size" and "3"; other arguments stay whole without a
 * value, while "--size=" has an empty one.
 */
#include "platform/CommandArguments.h"

namespace Platform {

CommandArgument CommandArgument::Split(const std::string& argument) {
  const size_t equals = argument.find('=');
  if (!argument.starts_with("--") || equals == std::string::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

std::string TryHelpLine(std::string_view program) {
  return "Try '" + std::string(program) + " --help' for more information.\n";
}

}  // namespace Platform

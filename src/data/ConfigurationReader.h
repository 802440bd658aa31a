#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kestrune::Zentavo {

// Reads text files that ship inside the app package.
class ConfigurationReader {
 public:
  // The whole text of `fileName` (a path below the assets folder, such as "LanguageText/en.json");
  // nothing, and one log line, when it cannot be read.
  static std::optional<std::string> GetConfigFile(std::string_view fileName);
};

}  // namespace Kestrune::Zentavo

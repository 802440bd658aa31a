/*
 * Reads a packaged text file through the platform resources; a failure is logged and handed on as
 * an empty optional for callers to check.
 */
#include "data/ConfigurationReader.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Kestrune::Zentavo {

std::optional<std::string> ConfigurationReader::GetConfigFile(std::string_view fileName) {
  auto text = Platform::Resources::ReadText(fileName);
  if (!text)
    Platform::Log::Write("GetConfigFile: " + std::string(fileName) + " cannot be read from the assets");
  return text;
}

}  // namespace Kestrune::Zentavo

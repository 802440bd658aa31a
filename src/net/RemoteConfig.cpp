#include "net/RemoteConfig.h"

#include "data/ConfigurationReader.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "protocol/JsonParser.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// Whether `answer` is a readable configuration that the server did not mark as failed.
bool IsServed(const Json& answer) {
  const auto code = JsonParser::Get_code(answer);
  return code && *code != Protocol::kFailureCode && Protocol::ConfigDocument::Read(answer);
}

}  // namespace

void RemoteConfig::Choose(const std::string& answer, const std::string& cachedConfigPath) {
  getConfigJson = JsonParser::Parse(answer);
  isNetWork = IsServed(getConfigJson);
  if (!isNetWork) {
    getConfigJson = JsonParser::Parse(DataFolder::Get().Read(cachedConfigPath).value_or(""));
    if (Document()) return;
    // A cache that is damaged, or that could never be written, leaves the packaged configuration,
    // taken in memory: the cache stays as it is for the next answer of the server to replace.
    getConfigJson = JsonParser::Parse(ConfigurationReader::GetConfigFile("InitAppTextData.txt").value_or(""));
    Log::Write("The cached configuration cannot be read; this run uses the packaged one");
    return;
  }
  // The answer is kept as the server sent it; it has just been read as this very document.
  if (!DataFolder::Get().Write(cachedConfigPath, answer)) Log::Write("The configuration cannot be cached");
}

std::optional<int> RemoteConfig::Refresh(const std::string& answer) {
  getConfigJson = JsonParser::Parse(answer);
  if (!IsServed(getConfigJson)) return std::nullopt;
  return Document()->time;
}

std::optional<Protocol::ConfigDocument> RemoteConfig::Document() const {
  return Protocol::ConfigDocument::Read(getConfigJson);
}

}  // namespace Kestrune::Zentavo

/*
 * Makes sure both start-up files exist and fills the cached configuration if it is empty. Create
 * must run before SeedCachedConfig, which ends at once while initAppPath is empty. The progress
 * file is left empty here; JsonHelper::InitData turns it into a fresh document.
 */
#include "data/LocalFiles.h"

#include <optional>

#include "data/ConfigurationReader.h"
#include "data/JsonHelper.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void LocalFiles::Create() {
  DataFolder& folder = DataFolder::Get();
  initAppPath = folder.Path() + "InitAppData.json";
  if (!folder.Exists(initAppPath)) {
    Log::Write("File.Create(initAppPath);");
    folder.CreateEmpty(initAppPath);
  }
  path = JsonHelper::path();
  if (!folder.Exists(path)) {
    Log::Write("File.Create(path);");
    folder.CreateEmpty(path);
  }
}

Sequence LocalFiles::SeedCachedConfig() {
  if (initAppPath.empty()) co_return;
  // A file that cannot be read is left alone rather than replaced by the default.
  const std::optional<std::string> cached = DataFolder::Get().Read(initAppPath);
  // Goes on only when the file was read and is empty, so a configuration cached earlier is kept.
  if (!cached || !cached->empty()) co_return;
  const std::optional<std::string> text = ConfigurationReader::GetConfigFile("InitAppTextData.txt");
  co_await NextFrame{};
  if (!text) co_return;
  if (DataFolder::Get().Write(initAppPath, *text)) Log::Write("Write InitAppData");
}

}  // namespace Kestrune::Zentavo

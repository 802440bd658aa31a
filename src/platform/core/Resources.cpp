/*
 * Finds and reads asset files by paths relative to the asset roots in the runtime's settings. The
 * roots are searched in order and the first match wins, so a file in an earlier root hides one of
 * the same path in a later root. A Runtime must exist, since the roots come from it.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Runtime.h"

namespace Platform {

namespace fs = std::filesystem;

fs::path Resources::Locate(std::string_view relativePath) {
  for (const fs::path& root : Runtime::Current().Settings().assetRoots) {
    fs::path candidate = root / fs::path(relativePath);
    std::error_code error;
    // With the error code passed in, a path that cannot be examined counts as no match instead of
    // throwing.
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  // An empty path means that no root has the file.
  return {};
}

std::optional<std::string> Resources::ReadText(std::string_view relativePath) {
  const fs::path path = Locate(relativePath);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::optional<std::string> Resources::LoadTextResource(std::string_view path) {
  // If both files exist, the .json one is used.
  for (const char* extension : {".json", ".txt"}) {
    if (auto text = ReadText(std::string(path) + extension)) return text;
  }
  return std::nullopt;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder, std::string_view extension) {
  std::vector<std::string> files;
  for (const fs::path& root : Runtime::Current().Settings().assetRoots) {
    std::error_code error;
    // A root without this folder sets the error code and yields no entries, so the search goes on
    // with the next root.
    for (const auto& entry : fs::directory_iterator(root / fs::path(folder), error)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || !name.ends_with(extension)) continue;
      std::string relative = std::string(folder) + "/" + name;
      // A name found in several roots is listed once; ReadText then takes it from the earliest.
      if (std::find(files.begin(), files.end(), relative) == files.end())
        files.push_back(std::move(relative));
    }
  }
  // Directory order is unspecified, so sorting keeps the result the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace Platform

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The app's packaged resources: files below the assets folders (the shipped one, then the one
// the build generates).
class Resources {
 public:
  // The whole text of a file, by its path relative to the assets root; nothing when it cannot be read.
  static std::optional<std::string> ReadText(std::string_view relativePath);
  // A text resource by its path without extension ("Texts/Map" finds Texts/Map.json or Texts/Map.txt).
  static std::optional<std::string> LoadTextResource(std::string_view path);
  // The files of a folder that end in `extension`, as paths relative to the assets root, sorted by name.
  static std::vector<std::string> ListFolder(std::string_view folder, std::string_view extension);
  // The file system path of a resource file, or an empty path when it does not exist.
  static std::filesystem::path Locate(std::string_view relativePath);
};

}  // namespace Platform

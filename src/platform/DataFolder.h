#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The app's persistent data folder and its files. Paths are full paths as built from Path().
class DataFolder {
 public:
  virtual ~DataFolder() = default;
  static DataFolder& Get();

  // The folder's path, ending with a separator so that a file name can be appended directly.
  virtual std::string Path() const = 0;
  virtual bool Exists(std::string_view path) const = 0;
  // Creates an empty file; false (and a log line) when it cannot.
  virtual bool CreateEmpty(std::string_view path) = 0;
  // The whole content, or nothing (and a log line) when the file cannot be read.
  virtual std::optional<std::string> Read(std::string_view path) const = 0;
  // Replaces the whole content at once: a crash leaves either the old or the new content.
  virtual bool Write(std::string_view path, std::string_view content) = 0;
};

}  // namespace Platform

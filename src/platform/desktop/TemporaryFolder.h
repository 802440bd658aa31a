#pragma once

#include <filesystem>

namespace Platform {

// A new empty folder under the system's temporary folder, removed with everything in it when this
// goes: the data folder of a run that must leave no trace.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace Platform

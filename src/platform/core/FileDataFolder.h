#pragma once

#include <filesystem>
#include <string>

#include "platform/DataFolder.h"

namespace Platform {

// Writes a file's whole new content beside it and then puts it in place with one rename, so that a
// crash at any point leaves either the old or the new content.
class AtomicFileWrite {
 public:
  explicit AtomicFileWrite(std::filesystem::path target);
  ~AtomicFileWrite();
  AtomicFileWrite(const AtomicFileWrite&) = delete;
  AtomicFileWrite& operator=(const AtomicFileWrite&) = delete;

  // Writes and flushes the content to a temporary file in the target's folder.
  bool Stage(std::string_view content);
  // Renames the staged file over the target and flushes the folder.
  bool Commit();
  const std::string& Error() const { return error_; }

  // The prefix of temporary files, so that leftovers of an interrupted write can be recognised.
  static constexpr std::string_view TemporaryMarker = ".partial-";

 private:
  std::filesystem::path target_;
  std::filesystem::path staged_;
  std::string error_;
};

// The persistent data folder on the local file system.
class FileDataFolder : public DataFolder {
 public:
  // Creates the folder when needed and removes leftovers of interrupted writes.
  explicit FileDataFolder(std::filesystem::path folder);

  std::string Path() const override;
  bool Exists(std::string_view path) const override;
  bool CreateEmpty(std::string_view path) override;
  std::optional<std::string> Read(std::string_view path) const override;
  bool Write(std::string_view path, std::string_view content) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace Platform

#pragma once

#include <string>

#include "platform/DataFolder.h"
#include "platform/core/MemoryPreferences.h"

namespace Platform {

// Preferences kept in one JSON file of the data folder: every value in memory, and the whole store
// written again (atomically, as the data folder writes) after each change. The store of a backend
// without a database of its own, so that a second start finds what the first one stored.
class FilePreferences : public MemoryPreferences {
 public:
  // Reads `file` (a path in `folder`); a file that cannot be read as a store is kept aside, never
  // overwritten, and the store starts empty.
  FilePreferences(DataFolder& folder, std::string file);

  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void WriteTogether(const std::function<void()>& writes) override;

 private:
  void Save();

  DataFolder& folder_;
  std::string file_;
  // Inside WriteTogether, nested or not, the file is written once, at the end of the outermost.
  int deferredDepth_ = 0;
};

}  // namespace Platform

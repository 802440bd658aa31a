#pragma once

#include <memory>

#include "platform/DataFolder.h"
#include "platform/core/StorageSyncSchedule.h"

namespace Platform {

// The data folder of a page: files live in the page's memory file system, mounted over IndexedDB
// before the program starts, and every change is copied to IndexedDB at the end of the frame that
// made it, and at once when the page is hidden or closed, so that a closed tab loses nothing.
class SyncedDataFolder : public DataFolder {
 public:
  explicit SyncedDataFolder(std::unique_ptr<DataFolder> folder);
  ~SyncedDataFolder() override;
  SyncedDataFolder(const SyncedDataFolder&) = delete;
  SyncedDataFolder& operator=(const SyncedDataFolder&) = delete;

  std::string Path() const override { return folder_->Path(); }
  bool Exists(std::string_view path) const override { return folder_->Exists(path); }
  bool CreateEmpty(std::string_view path) override;
  std::optional<std::string> Read(std::string_view path) const override { return folder_->Read(path); }
  bool Write(std::string_view path, std::string_view content) override;

  // The page's script reports the timer, the page going away and the end of a copy.
  void TimerFired() { Do(schedule_.TimerFired()); }
  void PageHidden() { Do(schedule_.PageHidden()); }
  void Synced(bool ok);

 private:
  void Changed();
  void Do(StorageSyncSchedule::Action action);

  std::unique_ptr<DataFolder> folder_;
  StorageSyncSchedule schedule_;
  // False when the folder lives in memory only.
  bool persistent_ = false;
  bool failing_ = false;
};

}  // namespace Platform

/*
 * Forwards file operations to the wrapped folder and, after a successful change, lets the sync
 * schedule choose between setting a timer, starting a copy and doing nothing. The page's script
 * answers through the exported C functions, which find the object through pageFolder and feed the
 * same schedule. Without persistent storage the object never registers itself and changes stay in
 * memory.
 */
#include "platform/web/SyncedDataFolder.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace Platform {

namespace {

// The folder of the page, for the script's callbacks.
SyncedDataFolder* pageFolder = nullptr;

// clang-format off
EM_JS(int, StorageIsPersistent, (), {
  return Module.zentavoStorage && Module.zentavoStorage.persistent ? 1 : 0;
});

// The string is allocated on the C heap and the caller must free it.
EM_JS(char*, StorageUnavailableReason, (), {
  return allocateUTF8(Module.zentavoStorage ? Module.zentavoStorage.reason : "the folder was not mounted");
});

// Even a zero delay waits until the running frame callback returns, so the timer cannot fire
// between two writes of one frame.
EM_JS(void, StorageSetTimer, (), {
  setTimeout(() => _zentavo_storage_timer(), 0);
});

// False selects the direction from memory to IndexedDB; true would load the stored files over the
// ones in memory. The result arrives later, in Synced().
EM_JS(void, StorageStartSync, (), {
  FS.syncfs(false, error => _zentavo_storage_synced(error ? 0 : 1));
});

// A hidden page may be closed without another event, so hiding copies as closing does.
EM_JS(void, StorageWatchPage, (), {
  if (typeof window === "undefined") return;
  const hidden = () => _zentavo_storage_hidden();
  window.addEventListener("pagehide", hidden);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") hidden();
  });
});
// clang-format on

}  // namespace

// The page's listeners are never removed and a timer or copy may still be pending, so these calls
// can outlive the folder; pageFolder is then null.
extern "C" EMSCRIPTEN_KEEPALIVE void zentavo_storage_timer() {
  if (pageFolder != nullptr) pageFolder->TimerFired();
}

extern "C" EMSCRIPTEN_KEEPALIVE void zentavo_storage_hidden() {
  if (pageFolder != nullptr) pageFolder->PageHidden();
}

extern "C" EMSCRIPTEN_KEEPALIVE void zentavo_storage_synced(int ok) {
  if (pageFolder != nullptr) pageFolder->Synced(ok != 0);
}

SyncedDataFolder::SyncedDataFolder(std::unique_ptr<DataFolder> folder)
    : folder_(std::move(folder)), persistent_(StorageIsPersistent() != 0) {
  if (!persistent_) {
    char* reason = StorageUnavailableReason();
    Log::Write(std::string("The browser keeps no data for this page (") + reason +
               "); progress and settings last until the page is closed");
    std::free(reason);
    return;
  }
  pageFolder = this;
  StorageWatchPage();
}

SyncedDataFolder::~SyncedDataFolder() {
  if (pageFolder == this) pageFolder = nullptr;
}

bool SyncedDataFolder::CreateEmpty(std::string_view path) {
  const bool ok = folder_->CreateEmpty(path);
  if (ok) Changed();
  return ok;
}

bool SyncedDataFolder::Write(std::string_view path, std::string_view content) {
  const bool ok = folder_->Write(path, content);
  if (ok) Changed();
  return ok;
}

void SyncedDataFolder::Changed() {
  if (persistent_) Do(schedule_.Written());
}

void SyncedDataFolder::Do(StorageSyncSchedule::Action action) {
  switch (action) {
    case StorageSyncSchedule::Action::None:
      break;
    case StorageSyncSchedule::Action::ScheduleSync:
      StorageSetTimer();
      break;
    case StorageSyncSchedule::Action::StartSync:
      StorageStartSync();
      break;
  }
}

void SyncedDataFolder::Synced(bool ok) {
  // One line when copies start failing and one when they work again, not one per copy.
  if (!ok && !failing_)
    Log::Write("The data folder cannot be stored in the browser; changes wait for the next copy");
  if (ok && failing_) Log::Write("The data folder is stored in the browser again");
  failing_ = !ok;
  // The schedule hears of failures too, and its answer may start the next step.
  Do(schedule_.Finished(ok));
}

}  // namespace Platform

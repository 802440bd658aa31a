#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/PlayerDataKey.h"
#include "platform/DataFolder.h"
#include "platform/SceneManager.h"
#include "platform/SceneNode.h"
#include "shell/MainUI.h"

namespace ServerTesting {

// A data folder that several runs of one test share, as starts of one installation do.
class SharedDataFolder {
 public:
  SharedDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentavo-starts-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot create a temporary data folder");
    path_ = pattern;
  }
  ~SharedDataFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  SharedDataFolder(const SharedDataFolder&) = delete;
  SharedDataFolder& operator=(const SharedDataFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The main scene's controller, created as the main scene creates it.
inline Kestrune::Zentavo::MainUI& CreateMainUI() {
  return *Platform::SceneManager::Get().CreateNode("MainUI")->AddBehaviour<Kestrune::Zentavo::MainUI>();
}

// The player, as the start-up loads one without a server: returning when a level is stored, else new.
inline void LoadPlayer(Kestrune::Zentavo::MainUI& mainUI) {
  using Kestrune::Zentavo::MainUI;
  if (MainUI::GetIntByKey(Kestrune::Zentavo::PlayerDataKey::totalLevelNum) != 0) {
    mainUI.InitOldPlayerLocal();
    mainUI.InitOldPlayer();
  } else {
    mainUI.InitNewPlayer();
  }
}

// Where the start-up keeps the last configuration document.
inline std::string CachedConfigPath() {
  return Platform::DataFolder::Get().Path() + "InitAppData.json";
}

}  // namespace ServerTesting

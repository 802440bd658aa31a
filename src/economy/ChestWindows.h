#pragma once

#include <string_view>

namespace Kestrune::Zentavo {

class MainUI;
class MyWindow;
class OpenChestScene;
struct PlayerProfile;

// The main page's two chests: the level chest, which opens at a threshold level, and the star chest,
// which opens full (ChestRules). A tap on a chest that can open starts the open-chest scene and moves
// the chest on; one that cannot shows the chest's tip window.
class ChestWindows {
 public:
  ChestWindows(PlayerProfile& profile, OpenChestScene& scene, MainUI& ui)
      : profile(profile), scene(scene), ui(ui) {}

  // Bring a chest button up to date: its "status" page and its looping hints.
  void SetBoxLevelStatus();
  void SetBoxStarStatus();
  void BtnLevelChest_OnClick();
  void BtnStarChest_OnClick();
  // Adds the won stars (MainUI's deltaStarNum) to the stars and to the star chest.
  void ChangeStarNum();

 private:
  // A chest whose scene was quit before its prize can be opened again.
  bool WaitsToBeOpened(bool levelChest) const;
  // The tip of a chest that cannot be opened yet.
  void ShowTipWin(bool starChest);
  // Shows a chest button's page and starts or stops its transition and the main page's `hitName`.
  void SetChestButtonStatus(std::string_view buttonName, std::string_view hitName, bool canOpen);

  PlayerProfile& profile;
  OpenChestScene& scene;
  MainUI& ui;
  MyWindow* tipWin = nullptr;
};

}  // namespace Kestrune::Zentavo

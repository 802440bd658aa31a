#pragma once

#include "platform/Sequence.h"
#include "platform/UiButton.h"
#include "shell/MyWindow.h"

namespace Kestrune::Zentavo {

class MainUI;
enum class MainPageTab;

// The pause window of the game screen: the music and sound switches and the ways out.
class PauseWindow {
 public:
  explicit PauseWindow(MainUI& ui) : ui(ui) {}

  // Builds the window on its first showing; the switches show the stored settings.
  void Show();
  void Switch01_OnClick();
  void Switch02_OnClick();
  void Contact_OnClick();
  void HomePage_OnClick();
  void LevelList_OnClick();
  // Leaves the game: the game screen goes and the main page shows `tab`.
  Platform::Sequence EnterHomePage(MainPageTab tab);

 private:
  void Build();

  MainUI& ui;
  MyWindow* window = nullptr;
  Platform::UiButton* btnSwitch01 = nullptr;
  Platform::UiButton* btnSwitch02 = nullptr;
  Platform::UiButton* btnContact = nullptr;
  Platform::UiButton* btnHomePage = nullptr;
  Platform::UiButton* btnLevelList = nullptr;
};

}  // namespace Kestrune::Zentavo

#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace Kestrune::Zentavo {

// The one controller of the main page and of every pop-up window; it holds the player's profile.
// Its operations belong to many subsystems, and its sources are split among their folders.
class MainUI : public Platform::Behaviour {
 public:
  static MainUI* Instance();

  // The level being played or last started (from 1).
  int LevelNum() const { return levelNum; }
  // Starts level `level`: loads the game scene afresh.
  void StartGame(int level);

  // The result of a won level: records its stars and opens the next level.
  void ChangeLevelList(int level, int starNum);
  // Opens the game-over window of a won level with `starNum` stars.
  void ShowGameOver(int starNum);

  // Sound switches, stored in the preferences.
  bool isMusicOn = false;
  bool isSoundOn = false;
  void PlayButtonClip();
  void ChangeMusic(bool isOn);
  void ChangeSound(bool isOn);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int levelNum = 1;
};

}  // namespace Kestrune::Zentavo

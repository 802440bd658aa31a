/*
 * Plays the button sound and carries the player's music and sound choices to the profile and the
 * SoundManager.
 */
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"

namespace Kestrune::Zentavo {

void MainUI::PlayButtonClip() {
  SoundManager::Instance()->PlayButtonClip(ResourceManager::GetClip(1));
}

void MainUI::ChangeMusic(bool isOn) {
  Change([isOn](PlayerProfile& p) { p.isMusicOn = isOn; });
  // SoundManager has its own flag, which must follow the profile's.
  SoundManager::Instance()->isMusicOn = isOn;
  SoundManager::Instance()->PlayMusic();
}

void MainUI::ChangeSound(bool isOn) {
  Change([isOn](PlayerProfile& p) { p.isSoundOn = isOn; });
  SoundManager::Instance()->isSoundOn = isOn;
}

}  // namespace Kestrune::Zentavo

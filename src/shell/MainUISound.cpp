/*
 * Keeps the music and sound switches the same in the members, the saved preferences and the
 * SoundManager, and plays the button click.
 */
#include "data/PlayerDataKey.h"
#include "platform/Preferences.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"

namespace Kestrune::Zentavo {

void MainUI::PlayButtonClip() {
  SoundManager::Instance()->PlayButtonClip(ResourceManager::GetClip(1));
}

void MainUI::ChangeMusic(bool isOn) {
  isMusicOn = isOn;
  Platform::Preferences::Get().SetInt(PlayerDataKey::isMusicOn, isOn ? 1 : 0);
  SoundManager::Instance()->isMusicOn = isOn;
  // Called after the flag is set, so that it runs with the new state.
  SoundManager::Instance()->PlayMusic();
}

void MainUI::ChangeSound(bool isOn) {
  isSoundOn = isOn;
  Platform::Preferences::Get().SetInt(PlayerDataKey::isSoundOn, isOn ? 1 : 0);
  SoundManager::Instance()->isSoundOn = isOn;
}

}  // namespace Kestrune::Zentavo

#pragma once

#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/Sequence.h"
#include "shell/SceneSingleton.h"

namespace Kestrune::Zentavo {

// The one sound service: five channels (effects, music, button clicks, the dragged block's slide
// and the roulette tick) that honour the music and sound switches.
class SoundManager : public SceneSingleton<SoundManager> {
 public:
  using Clip = std::shared_ptr<const Platform::AudioClip>;

  bool isMusicOn = false;
  bool isSoundOn = false;

  // One effect at a time on the effect channel; a new one cuts the one before.
  void PlayOneClip(Clip clip, bool isLoop);
  // The game's clip `number` (ResourceManager::GetClip), once, on the effect channel.
  void PlayEffect(int number);
  // Starts the music from its beginning when the switch is on; stops it otherwise.
  void PlayMusic();
  void PlayButtonClip(Clip clip);
  // Starts the looping slide sound, or stops it (a stop works whatever the switch says).
  void PlayBallMusic(Clip clip, bool isPlay);
  bool IsBallPlaying() const;
  // Starts the roulette tick, repeated every 0.14 s, or stops it.
  void PlayRouletteMusic(Clip clip, bool isPlay);
  // Enables or silences every channel (while an advertisement is on screen).
  void SetAudioStatus(bool isOpen);

 protected:
  void SingletonAwake() override;

 private:
  Platform::Sequence PlayRouletteLoop();

  std::unique_ptr<Platform::AudioChannel> soundSource;
  std::unique_ptr<Platform::AudioChannel> musicSource;
  std::unique_ptr<Platform::AudioChannel> buttonSource;
  std::unique_ptr<Platform::AudioChannel> ballSource;
  std::unique_ptr<Platform::AudioChannel> rouletteSource;
  std::vector<Platform::AudioChannel*> audios;
  bool isRouletteStop = false;
  Platform::SequenceHandle rouletteLoop;
};

}  // namespace Kestrune::Zentavo

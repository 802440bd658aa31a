/*
 * Plays the app's sounds on five channels created when the service wakes. The play methods look at
 * the switches isSoundOn and isMusicOn at the moment of the call, while SetAudioStatus acts on the
 * channels themselves and leaves the switches as they are. The roulette tick is a sequence that
 * runs for as long as its flag holds.
 */
#include "shell/SoundManager.h"

#include "shell/ResourceManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void SoundManager::SingletonAwake() {
  AudioDevice& device = AudioDevice::Get();
  soundSource = device.CreateChannel();
  musicSource = device.CreateChannel();
  // Clip 0 is set once here, so PlayMusic only has to start or stop the channel.
  musicSource->SetClip(ResourceManager::GetClip(0));
  musicSource->SetLoop(true);
  buttonSource = device.CreateChannel();
  ballSource = device.CreateChannel();
  rouletteSource = device.CreateChannel();
  // These are plain pointers to channels owned by the members above; replacing a channel means
  // rebuilding this list.
  audios = {soundSource.get(), musicSource.get(), buttonSource.get(), ballSource.get(), rouletteSource.get()};
}

void SoundManager::PlayOneClip(Clip clip, bool isLoop) {
  if (!isSoundOn) return;
  soundSource->SetClip(std::move(clip));
  soundSource->SetLoop(isLoop);
  soundSource->Play();
}

void SoundManager::PlayEffect(int number) {
  PlayOneClip(ResourceManager::GetClip(number), false);
}

void SoundManager::PlayMusic() {
  if (isMusicOn) {
    musicSource->Play();
  } else {
    musicSource->Stop();
  }
}

void SoundManager::PlayButtonClip(Clip clip) {
  if (!isSoundOn) return;
  buttonSource->SetClip(std::move(clip));
  buttonSource->SetLoop(false);
  buttonSource->Play();
}

void SoundManager::PlayBallMusic(Clip clip, bool isPlay) {
  // The stop comes before the switch test, so a slide loop begun with sound on can still be ended
  // after it is turned off.
  if (!isPlay) {
    ballSource->Stop();
    return;
  }
  if (!isSoundOn) return;
  ballSource->SetClip(std::move(clip));
  ballSource->SetLoop(true);
  ballSource->Play();
}

bool SoundManager::IsBallPlaying() const {
  return ballSource->IsPlaying();
}

void SoundManager::PlayRouletteMusic(Clip clip, bool isPlay) {
  if (!isSoundOn) return;
  // Despite its name, the flag is true while the tick should run. It must be set before the
  // sequence starts, because the loop tests it first.
  isRouletteStop = isPlay;
  if (!isPlay) {
    rouletteSource->Stop();
    return;
  }
  rouletteSource->SetClip(std::move(clip));
  rouletteSource->SetLoop(false);
  // A second start while the wheel spins would tick twice as often.
  rouletteLoop.Stop();
  rouletteLoop = StartSequence(PlayRouletteLoop());
}

Sequence SoundManager::PlayRouletteLoop() {
  // The flag is read again after each wait, so a stopped loop ends by itself within about 0.14 s.
  while (isRouletteStop) {
    rouletteSource->Play();
    co_await WaitSeconds{0.14};
  }
}

void SoundManager::SetAudioStatus(bool isOpen) {
  for (AudioChannel* channel : audios) channel->SetEnabled(isOpen);
}

}  // namespace Kestrune::Zentavo

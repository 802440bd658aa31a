#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace Platform {

// Audio through SDL_mixer: every channel of the game is a mixer channel of its own.
class SdlAudio : public AudioDevice {
 public:
  // Opens the audio device; false when there is none (the caller then plays silently).
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;

  std::vector<std::shared_ptr<const AudioClip>> LoadFolder(std::string_view folder) override;
  std::unique_ptr<AudioChannel> CreateChannel() override;
  // Pauses every channel where it is (the window is out of sight) or resumes them all.
  void SetPaused(bool paused);
  bool Paused() const;

 private:
  SdlAudio() = default;
  int nextChannel_ = 0;
  // Shared with the channels, which start no effect while it is set.
  std::shared_ptr<bool> paused_ = std::make_shared<bool>(false);
};

}  // namespace Platform

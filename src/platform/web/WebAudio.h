#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace Platform {

// Sound through Web Audio. The clips are files of the site beside the program, fetched and decoded
// once the game's first screen is up; a clip asked for before it has come is not heard. The page's
// audio context starts on the player's first touch or key, as browsers require. A single clip asked
// to play before that is skipped, a loop (the music) starts with the sound. A hidden page is silent
// until it shows again.
class WebAudio : public AudioDevice {
 public:
  WebAudio();

  std::vector<std::shared_ptr<const AudioClip>> LoadFolder(std::string_view folder) override;
  std::unique_ptr<AudioChannel> CreateChannel() override;

 private:
  int nextClip_ = 1;
  int nextChannel_ = 1;
};

}  // namespace Platform

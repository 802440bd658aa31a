#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace Platform {

// Audio output that plays nothing but records what it was asked to play, and when.
class RecordingAudio : public AudioDevice {
 public:
  struct Event {
    enum class Kind { Play, Stop };
    Kind kind;
    int channel;
    std::string clip;
    bool loop;
    uint64_t frame;
  };

  std::vector<std::shared_ptr<const AudioClip>> LoadFolder(std::string_view folder) override;
  std::unique_ptr<AudioChannel> CreateChannel() override;

  // Plays that were actually heard: on an enabled channel.
  std::vector<Event> events;
  // The names of the clips heard, in order.
  std::vector<std::string> PlayedClips() const;

 private:
  int nextChannel_ = 0;
};

}  // namespace Platform

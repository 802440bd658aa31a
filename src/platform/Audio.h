#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A loaded sound clip.
class AudioClip {
 public:
  virtual ~AudioClip() = default;
  virtual const std::string& Name() const = 0;
  virtual double DurationSeconds() const = 0;
};

// One audio channel: plays one clip at a time; a new play cuts the one before. A new channel is
// silent until started; a disabled channel stays silent whatever it is told.
class AudioChannel {
 public:
  virtual ~AudioChannel() = default;
  virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
  virtual const AudioClip* Clip() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual bool Loop() const = 0;
  // Starts the clip from its beginning.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
};

// Audio output: clips from resource folders and channels to play them on.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  static AudioDevice& Get();

  // Every clip of a resource folder, named after its file without the extension.
  virtual std::vector<std::shared_ptr<const AudioClip>> LoadFolder(std::string_view folder) = 0;
  virtual std::unique_ptr<AudioChannel> CreateChannel() = 0;
};

}  // namespace Platform

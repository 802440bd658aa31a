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
// silent until started; a disabled channel stays silent whatever it is told, and disabling one
// stops what it plays. The rule lives here once; a backend only starts, stops and watches its sound.
class AudioChannel {
 public:
  virtual ~AudioChannel() = default;
  // The clip the next play starts; a change leaves what already plays alone.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const AudioClip* Clip() const;
  // Whether the next play repeats its clip until stopped.
  void SetLoop(bool loop);
  bool Loop() const;
  // Starts the clip from its beginning, when the channel is enabled and has a clip.
  void Play();
  void Stop();
  // Whether the last play is still heard: a loop until stopped, a single clip until its end.
  bool IsPlaying() const;
  void SetEnabled(bool enabled);
  bool IsEnabled() const;

 protected:
  // Starts `clip` from its beginning in place of whatever this channel's sound was.
  virtual void StartSound(const AudioClip& clip, bool loop) = 0;
  // Silences the sound last started; called only after a start.
  virtual void StopSound() = 0;
  // Whether the sound last started still runs (a single clip that reached its end does not); asked
  // only between a start and the stop after it.
  virtual bool IsSoundRunning() const = 0;

 private:
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  bool enabled_ = true;
  // A sound was started and neither stopped nor silenced since.
  bool started_ = false;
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

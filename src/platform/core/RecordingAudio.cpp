/*
 * Stands in for sound output by keeping a list of play and stop events. LoadFolder makes clips
 * that carry just a name and a length, and CreateChannel makes numbered channels that add their
 * events to the device's shared list. Whether a sound still runs is worked out from the running
 * time and the clip's length, as nothing is really played.
 */
#include "platform/core/RecordingAudio.h"

#include <filesystem>

#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/core/WavFile.h"

namespace Platform {

namespace {

class NamedClip : public AudioClip {
 public:
  NamedClip(std::string name, double duration) : name_(std::move(name)), duration_(duration) {}
  const std::string& Name() const override { return name_; }
  double DurationSeconds() const override { return duration_; }

 private:
  std::string name_;
  double duration_;
};

// Remembers the sound it started, so that a later change of the channel's clip or loop flag does
// not change what it reports of that sound.
class RecordingChannel : public AudioChannel {
 public:
  // The channel keeps a reference to the device and writes to its list, so the device must outlive
  // its channels.
  RecordingChannel(RecordingAudio& device, int id) : device_(device), id_(id) {}

 protected:
  void StartSound(const AudioClip& clip, bool loop) override {
    clip_ = clip.Name();
    duration_ = clip.DurationSeconds();
    loop_ = loop;
    startedAt_ = Time::RunningTime();
    Record(RecordingAudio::Event::Kind::Play);
  }
  // A single clip that already ended is not stopped again.
  void StopSound() override {
    if (IsSoundRunning()) Record(RecordingAudio::Event::Kind::Stop);
  }
  // A loop never runs out by itself. A single clip of 2 seconds started at 5 runs until the
  // running time reaches 7. Before any sound has started, the zero duration gives false.
  bool IsSoundRunning() const override { return loop_ || Time::RunningTime() - startedAt_ < duration_; }

 private:
  void Record(RecordingAudio::Event::Kind kind) {
    device_.events.push_back({kind, id_, clip_, loop_, Time::FrameCount()});
  }

  RecordingAudio& device_;
  int id_;
  std::string clip_;
  double duration_ = 0;
  bool loop_ = false;
  double startedAt_ = 0;
};

}  // namespace

std::vector<std::shared_ptr<const AudioClip>> RecordingAudio::LoadFolder(std::string_view folder) {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const std::string& file : Resources::ListFolder(folder, ".wav")) {
    // The clip is named after its file without folder or extension: "sounds/coin.wav" becomes
    // "coin".
    const std::string name = std::filesystem::path(file).stem().string();
    // A file that cannot be read is passed on as empty data, so its clip still joins the list.
    clips.push_back(
        std::make_shared<NamedClip>(name, WavFile(Resources::ReadText(file).value_or("")).DurationSeconds()));
  }
  return clips;
}

// Channels are numbered from 0 in the order they are created, which tells their events apart.
std::unique_ptr<AudioChannel> RecordingAudio::CreateChannel() {
  return std::make_unique<RecordingChannel>(*this, nextChannel_++);
}

// A clip played twice appears twice; stops are left out.
std::vector<std::string> RecordingAudio::PlayedClips() const {
  std::vector<std::string> names;
  for (const Event& event : events) {
    if (event.kind == Event::Kind::Play) names.push_back(event.clip);
  }
  return names;
}

}  // namespace Platform

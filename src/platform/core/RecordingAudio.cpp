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

class RecordingChannel : public AudioChannel {
 public:
  RecordingChannel(RecordingAudio& device, int id) : device_(device), id_(id) {}

  void SetClip(std::shared_ptr<const AudioClip> clip) override { clip_ = std::move(clip); }
  const AudioClip* Clip() const override { return clip_.get(); }
  void SetLoop(bool loop) override { loop_ = loop; }
  bool Loop() const override { return loop_; }
  void Play() override {
    if (!enabled_ || !clip_) return;
    playing_ = true;
    startedAt_ = Time::RunningTime();
    device_.events.push_back(
        {RecordingAudio::Event::Kind::Play, id_, clip_->Name(), loop_, Time::FrameCount()});
  }
  void Stop() override {
    if (!IsPlaying()) return;
    playing_ = false;
    device_.events.push_back(
        {RecordingAudio::Event::Kind::Stop, id_, clip_ ? clip_->Name() : "", loop_, Time::FrameCount()});
  }
  bool IsPlaying() const override {
    if (!playing_ || !enabled_ || !clip_) return false;
    return loop_ || Time::RunningTime() - startedAt_ < clip_->DurationSeconds();
  }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsEnabled() const override { return enabled_; }

 private:
  RecordingAudio& device_;
  int id_;
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  bool enabled_ = true;
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace

std::vector<std::shared_ptr<const AudioClip>> RecordingAudio::LoadFolder(std::string_view folder) {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const std::string& file : Resources::ListFolder(folder, ".wav")) {
    const std::string name = std::filesystem::path(file).stem().string();
    clips.push_back(
        std::make_shared<NamedClip>(name, WavFile(Resources::ReadText(file).value_or("")).DurationSeconds()));
  }
  return clips;
}

std::unique_ptr<AudioChannel> RecordingAudio::CreateChannel() {
  return std::make_unique<RecordingChannel>(*this, nextChannel_++);
}

std::vector<std::string> RecordingAudio::PlayedClips() const {
  std::vector<std::string> names;
  for (const Event& event : events) {
    if (event.kind == Event::Kind::Play) names.push_back(event.clip);
  }
  return names;
}

}  // namespace Platform

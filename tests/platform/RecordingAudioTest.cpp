/*
 * Checks which play and stop events RecordingAudio notes for a channel, using clips of a fixed
 * half second. Time moves only when a test steps the HeadlessApp, so the ends of clips are
 * predictable.
 */
#include "platform/core/RecordingAudio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;

class HalfSecondClip : public AudioClip {
 public:
  explicit HalfSecondClip(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const override { return name_; }
  double DurationSeconds() const override { return 0.5; }

 private:
  std::string name_;
};

class RecordingAudioTest : public ::testing::Test {
 protected:
  // The clip and loop flag are set first, since a sound keeps those it was started with.
  void Play(const std::string& clip, bool loop) {
    channel->SetClip(std::make_shared<HalfSecondClip>(clip));
    channel->SetLoop(loop);
    channel->Play();
  }
  const std::vector<RecordingAudio::Event>& Events() const { return app.Audio().events; }

  // Declared before `channel`, whose initializer uses it; the channel is also destroyed first.
  HeadlessApp app;
  std::unique_ptr<AudioChannel> channel = app.Audio().CreateChannel();
};

TEST_F(RecordingAudioTest, AStopNamesTheSoundThatWasStartedEvenAfterTheClipChanged) {
  Play("music", true);
  channel->SetClip(std::make_shared<HalfSecondClip>("click"));
  channel->SetLoop(false);
  // Twice the length of a clip, so a sound that had lost its loop would be over.
  app.RunSeconds(1);
  EXPECT_TRUE(channel->IsPlaying()) << "the loop goes on whatever the channel is set to next";
  channel->Stop();
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[1].kind, RecordingAudio::Event::Kind::Stop);
  EXPECT_EQ(Events()[1].clip, "music");
  EXPECT_TRUE(Events()[1].loop);
}

TEST_F(RecordingAudioTest, DisablingWhilePlayingIsAStopThatEnablingDoesNotUndo) {
  Play("music", true);
  channel->SetEnabled(false);
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[1].kind, RecordingAudio::Event::Kind::Stop);
  channel->SetEnabled(true);
  // Enabling neither resumes the sound nor adds an event: the list stays at one play and one stop.
  EXPECT_FALSE(channel->IsPlaying());
  EXPECT_EQ(Events().size(), 2u);
}

TEST_F(RecordingAudioTest, ASingleClipPlaysForItsDurationAndIsNotStoppedAfterIt) {
  Play("tick", false);
  app.Step();
  EXPECT_TRUE(channel->IsPlaying());
  app.RunSeconds(0.5);
  EXPECT_FALSE(channel->IsPlaying());
  // A clip that runs out leaves no event, and stopping a silent channel adds none.
  channel->Stop();
  EXPECT_EQ(Events().size(), 1u) << "only the play: the clip had already ended";
}

}  // namespace

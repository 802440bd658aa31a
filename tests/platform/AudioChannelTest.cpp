/*
 * Checks the rule in AudioChannel that decides when a backend is asked to start or stop a sound. A
 * counting backend stands in for a real one: the tests drive the public calls, and the rule
 * reaches the backend through StartSound, StopSound and IsSoundRunning. The table plays short
 * series of steps and compares the totals, and the last test looks at which clip and loop setting
 * a sound was started with.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Audio.h"

namespace {

using namespace Platform;

class FixedClip : public AudioClip {
 public:
  explicit FixedClip(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const override { return name_; }
  double DurationSeconds() const override { return 1; }

 private:
  std::string name_;
};

// A backend that counts what the shared rule asks of it; its sound runs until stopped or until a
// test lets it end.
class CountingChannel : public AudioChannel {
 public:
  int starts = 0;
  int stops = 0;
  // Public so that a test can end the sound from outside, as a one-shot does when it runs out,
  // without adding to stops.
  bool running = false;
  std::string startedClip;
  bool startedLoop = false;

 protected:
  void StartSound(const AudioClip& clip, bool loop) override {
    ++starts;
    running = true;
    // Copied at the start, so a later change of the channel's clip or loop does not show here.
    startedClip = clip.Name();
    startedLoop = loop;
  }
  void StopSound() override {
    ++stops;
    running = false;
  }
  bool IsSoundRunning() const override { return running; }
};

enum class ChannelStep { SetClip, ClearClip, Play, Stop, Disable, Enable, SoundEnds };

struct ChannelCase {
  const char* name;
  std::vector<ChannelStep> steps;
  int starts;
  int stops;
  bool playing;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChannelCase; failures then print the case's name.
void PrintTo(const ChannelCase& c, std::ostream* out) {
  *out << c.name;
}

class AudioChannelRule : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(AudioChannelRule, AsksTheBackendOnlyForWhatIsHeard) {
  CountingChannel channel;
  for (ChannelStep step : GetParam().steps) {
    switch (step) {
      case ChannelStep::SetClip:
        channel.SetClip(std::make_shared<FixedClip>("tick"));
        break;
      case ChannelStep::ClearClip:
        channel.SetClip(nullptr);
        break;
      case ChannelStep::Play:
        channel.Play();
        break;
      case ChannelStep::Stop:
        channel.Stop();
        break;
      case ChannelStep::Disable:
        channel.SetEnabled(false);
        break;
      case ChannelStep::Enable:
        channel.SetEnabled(true);
        break;
      case ChannelStep::SoundEnds:
        channel.running = false;
        break;
    }
  }
  EXPECT_EQ(channel.starts, GetParam().starts);
  EXPECT_EQ(channel.stops, GetParam().stops);
  EXPECT_EQ(channel.IsPlaying(), GetParam().playing);
}

std::vector<ChannelCase> ChannelCases() {
  using enum ChannelStep;
  // The numbers are starts, stops and whether the channel plays at the end. A replay counts two
  // starts and no stop, so a backend's StartSound has to replace the running sound itself. Stop
  // and Disable reach the backend only while a sound runs. In the last row the second Play finds
  // no clip and leaves the first sound running.
  return {
      {"ANewChannelIsSilent", {SetClip}, 0, 0, false},
      {"PlayWithoutClip", {Play}, 0, 0, false},
      {"PlayWhenDisabled", {SetClip, Disable, Play}, 0, 0, false},
      {"PlayAfterEnablingAgain", {SetClip, Disable, Enable, Play}, 1, 0, true},
      {"DisableWhilePlayingStopsAndEnablingDoesNotResume", {SetClip, Play, Disable, Enable}, 1, 1, false},
      {"DisableAfterStopAsksNothingMore", {SetClip, Play, Stop, Disable}, 1, 1, false},
      {"StopBeforeAnyPlayAsksNothing", {SetClip, Stop}, 0, 0, false},
      {"StopTwiceStopsOnce", {SetClip, Play, Stop, Stop}, 1, 1, false},
      {"ReplayStartsAgainInPlaceOfThePrevious", {SetClip, Play, Play}, 2, 0, true},
      {"OneShotThatRanOutIsNotPlaying", {SetClip, Play, SoundEnds}, 1, 0, false},
      {"ClearingTheClipLeavesTheSoundOnAndThePlayUnheard", {SetClip, Play, ClearClip, Play}, 1, 0, true},
  };
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioChannelRule, ::testing::ValuesIn(ChannelCases()),
                         [](const ::testing::TestParamInfo<ChannelCase>& info) {
                           // GoogleTest makes this part of the test's name, so case names must be
                           // unique and consist of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST(AudioChannelTest, ASoundKeepsTheClipAndLoopItWasStartedWith) {
  CountingChannel channel;
  channel.SetClip(std::make_shared<FixedClip>("music"));
  channel.SetLoop(true);
  channel.Play();
  channel.SetClip(std::make_shared<FixedClip>("click"));
  channel.SetLoop(false);
  EXPECT_EQ(channel.starts, 1) << "changing the clip or loop starts nothing";
  EXPECT_EQ(channel.startedClip, "music");
  EXPECT_TRUE(channel.startedLoop);
  EXPECT_TRUE(channel.IsPlaying());
  EXPECT_EQ(channel.Clip()->Name(), "click");
  EXPECT_FALSE(channel.Loop());
  // Playing again is what takes over the new clip and loop setting.
  channel.Play();
  EXPECT_EQ(channel.startedClip, "click");
  EXPECT_FALSE(channel.startedLoop);
}

}  // namespace

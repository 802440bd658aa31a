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
  bool running = false;
  std::string startedClip;
  bool startedLoop = false;

 protected:
  void StartSound(const AudioClip& clip, bool loop) override {
    ++starts;
    running = true;
    startedClip = clip.Name();
    startedLoop = loop;
  }
  void StopSound() override {
    ++stops;
    running = false;
  }
  bool IsSoundRunning() const override { return running; }
};

enum class Step { SetClip, ClearClip, Play, Stop, Disable, Enable, SoundEnds };

struct Case {
  const char* name;
  std::vector<Step> steps;
  int starts;
  int stops;
  bool playing;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class AudioChannelRule : public ::testing::TestWithParam<Case> {};

TEST_P(AudioChannelRule, AsksTheBackendOnlyForWhatIsHeard) {
  CountingChannel channel;
  for (Step step : GetParam().steps) {
    switch (step) {
      case Step::SetClip:
        channel.SetClip(std::make_shared<FixedClip>("tick"));
        break;
      case Step::ClearClip:
        channel.SetClip(nullptr);
        break;
      case Step::Play:
        channel.Play();
        break;
      case Step::Stop:
        channel.Stop();
        break;
      case Step::Disable:
        channel.SetEnabled(false);
        break;
      case Step::Enable:
        channel.SetEnabled(true);
        break;
      case Step::SoundEnds:
        channel.running = false;
        break;
    }
  }
  EXPECT_EQ(channel.starts, GetParam().starts);
  EXPECT_EQ(channel.stops, GetParam().stops);
  EXPECT_EQ(channel.IsPlaying(), GetParam().playing);
}

using enum Step;
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioChannelRule,
    ::testing::Values(Case{"ANewChannelIsSilent", {SetClip}, 0, 0, false},
                      Case{"PlayWithoutClip", {Play}, 0, 0, false},
                      Case{"PlayWhenDisabled", {SetClip, Disable, Play}, 0, 0, false},
                      Case{"PlayAfterEnablingAgain", {SetClip, Disable, Enable, Play}, 1, 0, true},
                      Case{"DisableWhilePlayingStopsAndEnablingDoesNotResume",
                           {SetClip, Play, Disable, Enable},
                           1,
                           1,
                           false},
                      Case{"DisableAfterStopAsksNothingMore", {SetClip, Play, Stop, Disable}, 1, 1, false},
                      Case{"StopBeforeAnyPlayAsksNothing", {SetClip, Stop}, 0, 0, false},
                      Case{"StopTwiceStopsOnce", {SetClip, Play, Stop, Stop}, 1, 1, false},
                      Case{"ReplayStartsAgainInPlaceOfThePrevious", {SetClip, Play, Play}, 2, 0, true},
                      Case{"OneShotThatRanOutIsNotPlaying", {SetClip, Play, SoundEnds}, 1, 0, false},
                      Case{"ClearingTheClipLeavesTheSoundOnAndThePlayUnheard",
                           {SetClip, Play, ClearClip, Play},
                           1,
                           0,
                           true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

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
  channel.Play();
  EXPECT_EQ(channel.startedClip, "click");
  EXPECT_FALSE(channel.startedLoop);
}

}  // namespace

/*
 * Drives SoundManager, directly and through the switches of MainUI, on a headless app, and judges
 * it by the play and stop events the app's audio recorder collected. Each test has its own
 * fixture, so its recording begins empty. Events pile up during a test, so a count taken late
 * includes the earlier plays, and several tests compare counts before and after a step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/SceneManager.h"
#include "platform/core/RecordingAudio.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
using Event = RecordingAudio::Event;

// The channels in the order the sound service makes them.
enum Channel { Effects = 0, Music = 1, Buttons = 2, Drag = 3, Roulette = 4 };

class SoundTest : public ::testing::Test {
 protected:
  // The app is built in the initialiser list, so it is up before the body adds MainUI. The
  // SoundManager is looked up last, once MainUI is there; both pointers are borrowed.
  SoundTest()
      : app([] {
          HeadlessApp::Options options;
          options.extraAssetRoots = {TEST_DATA};
          return options;
        }()) {
    mainUI = SceneManager::Get().CreateNode("MainUI")->AddBehaviour<MainUI>();
    sound = SoundManager::Instance();
  }

  std::vector<Event> On(Channel channel, Event::Kind kind) const {
    std::vector<Event> found;
    for (const Event& e : app.Audio().events) {
      if (e.channel == channel && e.kind == kind) found.push_back(e);
    }
    return found;
  }
  static SoundManager::Clip Clip(int index) { return ResourceManager::GetClip(index); }

  HeadlessApp app;
  MainUI* mainUI = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(SoundTest, NothingPlaysUntilTheSwitchesAreApplied) {
  sound->PlayOneClip(Clip(8), false);
  sound->PlayButtonClip(Clip(1));
  sound->PlayMusic();
  EXPECT_TRUE(app.Audio().events.empty());
}

TEST_F(SoundTest, MusicStopsAtOnceAndStartsAgainFromTheBeginning) {
  mainUI->ChangeMusic(true);
  app.Step(30);
  mainUI->ChangeMusic(false);
  mainUI->ChangeMusic(true);
  const auto plays = On(Music, Event::Kind::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].clip, Clip(0)->Name());
  EXPECT_TRUE(plays[1].loop);
  EXPECT_EQ(On(Music, Event::Kind::Stop).size(), 1u);
  EXPECT_EQ(Preferences::Get().GetInt("isMusicOn"), 1);
  mainUI->ChangeMusic(false);
  // The default of 7 tells a stored 0 from a missing key, which would give 7 and fail.
  EXPECT_EQ(Preferences::Get().GetInt("isMusicOn", 7), 0);
}

TEST_F(SoundTest, WithSoundOffEffectsAreSkippedButTheDragSoundStillStops) {
  mainUI->ChangeSound(true);
  sound->PlayBallMusic(Clip(7), true);
  EXPECT_TRUE(sound->IsBallPlaying());
  mainUI->ChangeSound(false);
  EXPECT_TRUE(sound->IsBallPlaying()) << "switching off stops nothing that plays";
  sound->PlayOneClip(Clip(8), false);
  sound->PlayButtonClip(Clip(1));
  EXPECT_TRUE(On(Effects, Event::Kind::Play).empty());
  EXPECT_TRUE(On(Buttons, Event::Kind::Play).empty());
  // The flag chooses between start and stop: true started the drag loop above, false ends it even
  // with the sound off. The single Stop event counted below also shows that ChangeSound(false)
  // sent none.
  sound->PlayBallMusic(Clip(7), false);
  EXPECT_FALSE(sound->IsBallPlaying());
  EXPECT_EQ(On(Drag, Event::Kind::Stop).size(), 1u);
}

TEST_F(SoundTest, TwoEffectsCutEachOtherWhileAClickPlaysBeside) {
  mainUI->ChangeSound(true);
  mainUI->PlayButtonClip();
  sound->PlayOneClip(Clip(13), false);
  sound->PlayOneClip(Clip(14), false);
  const auto effects = On(Effects, Event::Kind::Play);
  ASSERT_EQ(effects.size(), 2u) << "one channel: the second replaces the first";
  EXPECT_EQ(effects[1].clip, Clip(14)->Name());
  EXPECT_EQ(On(Buttons, Event::Kind::Play).size(), 1u) << "the click has a channel of its own";
}

TEST_F(SoundTest, TheRouletteTicksEveryFourteenHundredthsUntilStopped) {
  mainUI->ChangeSound(true);
  sound->PlayRouletteMusic(Clip(24), true);
  app.RunSeconds(1);
  auto ticks = On(Roulette, Event::Kind::Play);
  ASSERT_GE(ticks.size(), 6u);
  for (size_t i = 1; i < ticks.size(); ++i) {
    // Frames become seconds at 60 a second. 0.14 s is 8.4 frames, so 8 frames (0.133 s) is too
    // early, 9 (0.15 s) fits, and 10 (0.167 s) is too late.
    const double gap = static_cast<double>(ticks[i].frame - ticks[i - 1].frame) / 60;
    EXPECT_GE(gap, 0.14 - 1e-9);
    EXPECT_LE(gap, 0.14 + 1.0 / 60 + 1e-9) << "0.14 s plus at most a frame";
  }
  sound->PlayRouletteMusic(Clip(24), false);
  // The count is taken after the stop, so one more tick in the next second would make it differ.
  // The part with the sound off compares with the same number.
  const size_t stopped = On(Roulette, Event::Kind::Play).size();
  app.RunSeconds(1);
  EXPECT_EQ(On(Roulette, Event::Kind::Play).size(), stopped);

  mainUI->ChangeSound(false);
  sound->PlayRouletteMusic(Clip(24), true);
  app.RunSeconds(0.5);
  EXPECT_EQ(On(Roulette, Event::Kind::Play).size(), stopped) << "no tick with the sound off";
}

TEST_F(SoundTest, SilencingAllChannelsStopsTheMusicAndEveryEffect) {
  mainUI->ChangeMusic(true);
  mainUI->ChangeSound(true);
  sound->SetAudioStatus(false);
  // These three calls must leave no trace on the music and effects channels: music stays at the
  // one play that ChangeMusic(true) caused.
  sound->PlayOneClip(Clip(8), false);
  sound->PlayButtonClip(Clip(1));
  sound->PlayMusic();
  EXPECT_EQ(On(Music, Event::Kind::Play).size(), 1u) << "only the play before the silence";
  EXPECT_TRUE(On(Effects, Event::Kind::Play).empty());
  sound->SetAudioStatus(true);
  sound->PlayMusic();
  EXPECT_EQ(On(Music, Event::Kind::Play).size(), 2u) << "the music starts again afterwards";
}

TEST_F(SoundTest, ClipsAreFoundByTheNumberAtTheStartOfTheirNames) {
  ASSERT_NE(Clip(31), nullptr);
  EXPECT_EQ(Clip(31)->Name(), "31_word");
  ASSERT_NE(Clip(32), nullptr);
  EXPECT_EQ(Clip(32)->Name(), "32");
  // Two test clips carry the number 33; the lookup gives "33_first", and the clash is logged
  // instead of failing.
  EXPECT_EQ(Clip(33)->Name(), "33_first");
  EXPECT_TRUE(app.Logged("Two sound clips numbered 33"));
  EXPECT_TRUE(app.Logged("Sound clip bell does not begin with its number"));
  for (int index = 0; index <= 28; ++index) EXPECT_NE(Clip(index), nullptr) << index;
  EXPECT_EQ(Clip(99), nullptr);
}

}  // namespace

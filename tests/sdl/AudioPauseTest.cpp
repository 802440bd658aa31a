#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/headless/HeadlessApp.h"
#include "platform/sdl/SdlAudio.h"

namespace {

using namespace Platform;

// While the window is out of sight the mixer is paused: what plays waits where it is, no effect
// starts, and music started meanwhile waits paused; all of it sounds again once the window is back.
void PlayThroughAPause() {
  HeadlessApp app;  // the resource folders the clips are read from
  std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
  ASSERT_NE(audio, nullptr);
  const auto clips = audio->LoadFolder("Music");
  ASSERT_GE(clips.size(), 2u);
  auto music = audio->CreateChannel();
  music->SetClip(clips[0]);
  music->SetLoop(true);
  music->Play();
  ASSERT_TRUE(music->IsPlaying());

  audio->SetPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 1) << "the music waits where it is";
  auto effect = audio->CreateChannel();
  effect->SetClip(clips[1]);
  effect->Play();
  EXPECT_FALSE(effect->IsPlaying()) << "an effect of a moment nobody hears is not played later";
  auto laterMusic = audio->CreateChannel();
  laterMusic->SetClip(clips[0]);
  laterMusic->SetLoop(true);
  laterMusic->Play();
  EXPECT_EQ(Mix_Paused(-1), 2) << "music started meanwhile waits paused";

  audio->SetPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(laterMusic->IsPlaying());
  effect->Play();
  EXPECT_TRUE(effect->IsPlaying());
}

TEST(SdlAudioPauseTest, OutOfSightTheSoundWaitsAndNoEffectStarts) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  PlayThroughAPause();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

/*
 * Plays WAV clips through SDL_mixer. Open starts the device, LoadFolder turns files into clips
 * that own their samples, and CreateChannel hands out mixer channels by number. The device and its
 * channels share one pause flag: SetPaused writes it and halts or resumes what is sounding, while
 * a channel reads it when a sound starts.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Platform {

namespace {

constexpr int kChannels = 16;

class ChunkClip : public AudioClip {
 public:
  ChunkClip(std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk) {}
  ~ChunkClip() override { Mix_FreeChunk(chunk_); }
  const std::string& Name() const override { return name_; }
  // SDL_mixer converts samples to the device's format on loading, so the byte length is divided by
  // the device's bytes per second. At 44100 Hz, stereo, 16 bit, 176400 bytes last one second. With
  // no open device the frequency stays 0 and so does the result.
  double DurationSeconds() const override {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return frequency > 0 ? static_cast<double>(chunk_->alen) / (frequency * channels * bytesPerSample) : 0;
  }
  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  std::string name_;
  Mix_Chunk* chunk_;
};

class MixerChannel : public AudioChannel {
 public:
  MixerChannel(int channel, std::shared_ptr<const bool> paused)
      : channel_(channel), paused_(std::move(paused)) {}
  ~MixerChannel() override { Mix_HaltChannel(channel_); }

 protected:
  // While the device is paused an effect of the moment is not played at all, and a loop (the music)
  // starts paused, so that it sounds once the device resumes.
  void StartSound(const AudioClip& clip, bool loop) override {
    if (*paused_ && !loop) return;
    // The cast requires a clip that came from LoadFolder. A loop count of -1 repeats until halted,
    // 0 plays once.
    Mix_PlayChannel(channel_, static_cast<const ChunkClip&>(clip).Chunk(), loop ? -1 : 0);
    if (*paused_) Mix_Pause(channel_);
  }
  void StopSound() override { Mix_HaltChannel(channel_); }
  // Mix_Playing also counts paused channels, so a loop that waits for the device to resume is
  // reported as running.
  bool IsSoundRunning() const override { return Mix_Playing(channel_) != 0; }

 private:
  int channel_;
  std::shared_ptr<const bool> paused_;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Write(std::string("No audio device (") + SDL_GetError() + "); the game plays silently");
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
}

std::vector<std::shared_ptr<const AudioClip>> SdlAudio::LoadFolder(std::string_view folder) {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const std::string& file : Resources::ListFolder(folder, ".wav")) {
    const std::filesystem::path path = Resources::Locate(file);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
      Log::Write("Sound clip " + file + " cannot be read: " + Mix_GetError());
      continue;
    }
    clips.push_back(std::make_shared<ChunkClip>(path.stem().string(), chunk));
  }
  return clips;
}

std::unique_ptr<AudioChannel> SdlAudio::CreateChannel() {
  if (nextChannel_ >= kChannels) Log::Write("Out of audio channels");
  // Numbers run from 0 to 15 and then wrap: the seventeenth channel gets 0 again and shares it
  // with the first.
  return std::make_unique<MixerChannel>(nextChannel_++ % kChannels, paused_);
}

void SdlAudio::SetPaused(bool paused) {
  if (*paused_ == paused) return;
  *paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

bool SdlAudio::Paused() const {
  return *paused_;
}

}  // namespace Platform

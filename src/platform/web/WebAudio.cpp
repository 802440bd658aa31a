#include "platform/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/core/WavFile.h"

namespace Platform {

namespace {

// clang-format off
// The context is made (or resumed) inside an event that lets a page start sound; events that do not
// (a touch's pointerdown) are passed over so that the browser does not warn about them. A loop asked
// for while there is no sound (the music, before the first touch) starts with it; single clips of
// that time are gone. A play ends the channel's sound before it even when it cannot start itself
// (no running context, a clip not decoded yet), as on every other backend.
EM_JS(void, AudioSetUp, (), {
  const audio = Module.zentavoAudio = { context: null, buffers: new Map(), channels: new Map(), waiting: new Map() };
  audio.stop = channel => {
    const playing = audio.channels.get(channel);
    audio.channels.delete(channel);
    audio.waiting.delete(channel);
    if (playing) playing.stop();
  };
  audio.play = (channel, clip, loop) => {
    audio.stop(channel);
    const buffer = audio.buffers.get(clip);
    if (!audio.context || audio.context.state !== "running") {
      if (loop) audio.waiting.set(channel, clip);
      return;
    }
    if (!buffer) return;
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(audio.context.destination);
    source.onended = () => {
      if (audio.channels.get(channel) === source) audio.channels.delete(channel);
    };
    audio.channels.set(channel, source);
    source.start();
  };
  if (typeof window === "undefined") return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  const events = ["pointerdown", "pointerup", "mousedown", "touchend", "keydown", "click"];
  const started = () => {
    if (audio.context.state !== "running") return;
    events.forEach(name => window.removeEventListener(name, unlock, true));
    const waiting = Array.from(audio.waiting);
    audio.waiting.clear();
    waiting.forEach(([channel, clip]) => audio.play(channel, clip, true));
  };
  const unlock = () => {
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    if (!audio.context) {
      audio.context = new Context();
      audio.context.onstatechange = started;
    }
    if (audio.context.state !== "running") audio.context.resume().catch(() => {});
    started();
  };
  events.forEach(name => window.addEventListener(name, unlock, true));
  document.addEventListener("visibilitychange", () => {
    if (!audio.context) return;
    const change = document.visibilityState === "hidden" ? audio.context.suspend() : audio.context.resume();
    change.catch(() => {});
  });
});

// Decoded without the page's context, which may not exist yet, at the file's own rate.
EM_JS(int, AudioDecode, (int clip, const char* bytes, int size, int sampleRate), {
  const Offline = typeof window !== "undefined" && (window.OfflineAudioContext || window.webkitOfflineAudioContext);
  if (!Offline) return 0;
  const audio = Module.zentavoAudio;
  const data = HEAPU8.slice(bytes, bytes + size).buffer;
  new Offline(1, 1, sampleRate || 44100).decodeAudioData(data)
    .then(buffer => audio.buffers.set(clip, buffer))
    .catch(e => console.warn("Sound clip " + clip + " cannot be decoded: " + e));
  return 1;
});

EM_JS(void, AudioForget, (int clip), {
  Module.zentavoAudio.buffers.delete(clip);
});

EM_JS(void, AudioPlay, (int channel, int clip, int loop), {
  Module.zentavoAudio.play(channel, clip, loop !== 0);
});

EM_JS(void, AudioStop, (int channel), {
  Module.zentavoAudio.stop(channel);
});

EM_JS(int, AudioIsPlaying, (int channel), {
  return Module.zentavoAudio.channels.has(channel) ? 1 : 0;
});
// clang-format on

class WebClip : public AudioClip {
 public:
  WebClip(int id, std::string name, double duration) : id_(id), name_(std::move(name)), duration_(duration) {}
  ~WebClip() override { AudioForget(id_); }
  const std::string& Name() const override { return name_; }
  double DurationSeconds() const override { return duration_; }
  int Id() const { return id_; }

 private:
  int id_;
  std::string name_;
  double duration_;
};

class WebChannel : public AudioChannel {
 public:
  explicit WebChannel(int id) : id_(id) {}
  ~WebChannel() override { AudioStop(id_); }

 protected:
  void StartSound(const AudioClip& clip, bool loop) override {
    AudioPlay(id_, static_cast<const WebClip&>(clip).Id(), loop ? 1 : 0);
  }
  void StopSound() override { AudioStop(id_); }
  bool IsSoundRunning() const override { return AudioIsPlaying(id_) != 0; }

 private:
  int id_;
};

}  // namespace

WebAudio::WebAudio() {
  AudioSetUp();
}

std::vector<std::shared_ptr<const AudioClip>> WebAudio::LoadFolder(std::string_view folder) {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  bool decoding = true;
  for (const std::string& file : Resources::ListFolder(folder, ".wav")) {
    const std::optional<std::string> bytes = Resources::ReadText(file);
    if (!bytes) {
      Log::Write("Sound clip " + file + " cannot be read");
      continue;
    }
    const WavFile header(*bytes);
    const int id = nextClip_++;
    decoding = AudioDecode(id, bytes->data(), static_cast<int>(bytes->size()),
                           static_cast<int>(header.SampleRate())) != 0;
    clips.push_back(
        std::make_shared<WebClip>(id, std::filesystem::path(file).stem().string(), header.DurationSeconds()));
  }
  if (!decoding) Log::Write("The browser cannot decode sound; the game plays silently");
  return clips;
}

std::unique_ptr<AudioChannel> WebAudio::CreateChannel() {
  return std::make_unique<WebChannel>(nextChannel_++);
}

}  // namespace Platform

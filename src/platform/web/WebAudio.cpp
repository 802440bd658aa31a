#include "platform/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace Platform {

namespace {

// clang-format off
// The context is made (or resumed) inside an event that lets a page start sound; events that do not
// (a touch's pointerdown) are passed over so that the browser does not warn about them. A loop asked
// for while there is no sound (the music, before the first touch) starts with it; single clips of
// that time are gone. A play ends the channel's sound before it even when it cannot start itself
// (no running context, a clip not decoded yet), as on every other backend.
EM_JS(void, AudioSetUp, (), {
  const audio = Module.zentavoAudio = { context: null, buffers: new Map(), channels: new Map(), waiting: new Map(), listed: [], loaded: false };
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
    if (audio.startLoading) audio.startLoading();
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

// The clips of a folder as the site lists them (window.zentavoFiles.sounds, scripts/web-site.py):
// each is fetched as Ogg Opus where the browser plays it, as WAV where it does not. The fetches wait
// until the game's first screen is up (the first touch or key, or the page's first idle moment two
// seconds on), and for what the page asks them to wait for (Module.zentavoLater: the service worker
// that keeps them), so that they never hold the start; they go one at a time, shortest first, so the
// long music comes last. A decoded clip is cut (or filled out) to the length it was made with: the
// codec's padding and its resampling would put a gap or a click into a loop.
EM_JS(int, AudioListFolder, (const char* folderName, int firstClip), {
  const audio = Module.zentavoAudio;
  const listed = (window.zentavoFiles && window.zentavoFiles.sounds) || {};
  const clips = listed[UTF8ToString(folderName)] || [];
  const probe = typeof Audio === "function" ? new Audio() : null;
  const kind = probe && probe.canPlayType('audio/ogg; codecs="opus"') !== "" ? "opus" : "wav";
  audio.listed = clips.map((clip, index) => Object.assign({}, clip, { id: firstClip + index, url: clip[kind] }));
  return audio.listed.length;
});

EM_JS(char*, AudioListedName, (int index), {
  return allocateUTF8(Module.zentavoAudio.listed[index].name);
});

EM_JS(double, AudioListedSeconds, (int index), {
  const clip = Module.zentavoAudio.listed[index];
  return clip.frames / clip.rate;
});

EM_JS(int, AudioFetchListed, (), {
  const Offline = typeof window !== "undefined" && (window.OfflineAudioContext || window.webkitOfflineAudioContext);
  const audio = Module.zentavoAudio;
  const queue = audio.listed.slice().sort((a, b) => a.frames / a.rate - b.frames / b.rate);
  audio.listed = [];
  if (!Offline) return 0;
  const decode = async clip => {
    const answer = await fetch(clip.url, { priority: "low" });
    if (!answer.ok) throw new Error("HTTP " + answer.status);
    const context = new Offline(1, 1, clip.rate);
    const decoded = await context.decodeAudioData(await answer.arrayBuffer());
    if (decoded.length === clip.frames) return decoded;
    const cut = context.createBuffer(decoded.numberOfChannels, clip.frames, decoded.sampleRate);
    for (let c = 0; c < decoded.numberOfChannels; ++c) cut.copyToChannel(decoded.getChannelData(c).subarray(0, clip.frames), c);
    return cut;
  };
  const fetchAll = async () => {
    for (const clip of queue) {
      try {
        audio.buffers.set(clip.id, await decode(clip));
      } catch (e) {
        console.warn("Sound clip " + clip.name + " cannot be loaded: " + e);
      }
    }
    audio.loaded = true;
  };
  let started = false;
  const start = () => {
    if (started) return;
    started = true;
    Promise.resolve(Module.zentavoLater).then(fetchAll);
  };
  audio.startLoading = start;
  const idle = window.requestIdleCallback || (callback => setTimeout(callback, 0));
  setTimeout(() => idle(start, { timeout: 1000 }), 2000);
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
  const int count = AudioListFolder(std::string(folder).c_str(), nextClip_);
  for (int index = 0; index < count; ++index) {
    char* name = AudioListedName(index);
    clips.push_back(std::make_shared<WebClip>(nextClip_++, name, AudioListedSeconds(index)));
    free(name);
  }
  if (AudioFetchListed() == 0) Log::Write("The browser cannot decode sound; the game plays silently");
  return clips;
}

std::unique_ptr<AudioChannel> WebAudio::CreateChannel() {
  return std::make_unique<WebChannel>(nextChannel_++);
}

}  // namespace Platform

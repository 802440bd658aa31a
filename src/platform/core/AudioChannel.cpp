/*
 * Keeps the clip, loop and enabled state of one sound channel and leaves the sounding itself to
 * StartSound, StopSound and IsSoundRunning.
 */
#include "platform/Audio.h"

#include <utility>

namespace Platform {

void AudioChannel::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
}

const AudioClip* AudioChannel::Clip() const {
  return clip_.get();
}

void AudioChannel::SetLoop(bool loop) {
  loop_ = loop;
}

bool AudioChannel::Loop() const {
  return loop_;
}

void AudioChannel::Play() {
  if (!enabled_ || !clip_) return;
  started_ = true;
  StartSound(*clip_, loop_);
}

void AudioChannel::Stop() {
  if (!started_) return;
  started_ = false;
  StopSound();
}

// A sound that ran out by itself leaves started_ set, so the running sound is asked as well.
bool AudioChannel::IsPlaying() const {
  return started_ && IsSoundRunning();
}

// Enabling again resumes nothing; it takes a new Play.
void AudioChannel::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) Stop();
}

bool AudioChannel::IsEnabled() const {
  return enabled_;
}

}  // namespace Platform

/*
 * Holds a source's settings and the ids of its voices, while the playback itself lives in
 * AudioMixer. The setters store a value for the next Play and pass it to the voice now playing;
 * stopping, disabling or destroying the source ends its main voice and its one-shots.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace engine {

void AudioSource::Awake() {
  world().GetSystem<AudioSystem>();  // the system that advances voices when there is no device
  if (playOnAwake) Play();
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  // Reaches the main voice only; one-shots keep the volume they started with.
  AudioMixer::SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool v) {
  loop_ = v;
  AudioMixer::SetLoop(voice_, v);
}

void AudioSource::SetMute(bool v) {
  mute_ = v;
  AudioMixer::SetMute(voice_, v);
  for (auto id : oneShots_) AudioMixer::SetMute(id, v);
}

void AudioSource::Play() {
  // Without this the old voice would play on with its id lost.
  AudioMixer::Stop(voice_);
  voice_ = AudioMixer::Play(clip, volume_, loop_, mute_);
}

void AudioSource::Stop() {
  AudioMixer::Stop(voice_);
  voice_ = 0;
  for (auto id : oneShots_) AudioMixer::Stop(id);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  // Forgets ended one-shots so that the list does not grow with every play.
  std::erase_if(oneShots_, [](AudioMixer::VoiceId id) { return !AudioMixer::IsPlaying(id); });
  if (auto id = AudioMixer::Play(std::move(oneShot), volume_ * volumeScale, false, mute_)) oneShots_.push_back(id);
}

bool AudioSource::isPlaying() const { return AudioMixer::IsPlaying(voice_); }
double AudioSource::time() const { return AudioMixer::Time(voice_); }

int AudioSource::voiceCount() const {
  int n = isPlaying() ? 1 : 0;
  for (auto id : oneShots_) n += AudioMixer::IsPlaying(id) ? 1 : 0;
  return n;
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine

/*
 * Keeps one process-wide list of voices behind a mutex and mixes them into stereo output. Play
 * adds a voice and returns its id; the other calls look the voice up by that id, and an id whose
 * voice has gone simply matches nothing. Positions move through Step, called from MixOutput while
 * a device is open and from Advance when none is, and a one-shot that reaches its end leaves the
 * list there.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

struct Voice {
  AudioMixer::VoiceId id;
  // Shared ownership keeps the samples alive while the voice plays, even if the caller drops the
  // clip.
  std::shared_ptr<const AudioClip> clip;
  double position = 0.0;  // in clip frames
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
};

struct State {
  std::mutex mutex;
  std::vector<Voice> voices;
  // Starts at 1 because 0 means "no voice" to callers.
  AudioMixer::VoiceId nextId = 1;
  float master = 1.0f;
  bool deviceOpen = false;
  int deviceRate = 44100;
};

State& S() {
  static State s;
  return s;
}

// The caller must hold the mutex, and use the pointer only while holding it: adding or erasing a
// voice can move the others.
Voice* Find(State& s, AudioMixer::VoiceId id) {
  for (Voice& v : s.voices)
    if (v.id == id) return &v;
  return nullptr;
}

// Moves a voice on; returns false when a one-shot has ended.
bool Step(Voice& v, double frames) {
  v.position += frames;
  auto length = static_cast<double>(v.clip->frames());
  if (v.position < length) return true;
  if (!v.loop || length <= 0.0) return false;
  // The remainder handles a step that passes the end several times: with length 100, position 340
  // becomes 40.
  v.position = std::fmod(v.position, length);
  return true;
}

}  // namespace

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, bool mute) {
  if (!clip) return 0;
  State& s = S();
  std::lock_guard lock(s.mutex);
  VoiceId id = s.nextId++;
  s.voices.push_back({id, std::move(clip), 0.0, std::clamp(volume, 0.0f, 1.0f), loop, mute});
  return id;
}

void AudioMixer::Stop(VoiceId id) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.voices, [&](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopAll() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.voices.clear();
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (Voice* v = Find(s, id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (Voice* v = Find(s, id)) v->loop = loop;
}

void AudioMixer::SetMute(VoiceId id, bool mute) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (Voice* v = Find(s, id)) v->mute = mute;
}

bool AudioMixer::IsPlaying(VoiceId id) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return id != 0 && Find(s, id) != nullptr;
}

double AudioMixer::Time(VoiceId id) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Voice* v = Find(s, id);
  // Divides by the clip's own rate, not the device's: frame 22050 of a 44100 Hz clip is 0.5
  // seconds.
  return v ? v->position / v->clip->sampleRate() : 0.0;
}

int AudioMixer::PlayingCount() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(s.voices.size());
}

void AudioMixer::SetMasterVolume(float v) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.master = std::clamp(v, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.master;
}

void AudioMixer::MixOutput(float* out, int frames) {
  State& s = S();
  // Voices are added onto the buffer, so it must start silent; it holds two floats per frame.
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  std::lock_guard lock(s.mutex);
  for (auto it = s.voices.begin(); it != s.voices.end();) {
    Voice& v = *it;
    const AudioClip& c = *v.clip;
    // A 22050 Hz clip on a 44100 Hz device moves 0.5 clip frames per output frame.
    const double stepFrames = static_cast<double>(c.sampleRate()) / s.deviceRate;
    // A muted voice still runs through the loop, so it keeps its place and can end.
    const float gain = v.mute ? 0.0f : v.volume * s.master;
    bool alive = true;
    for (int f = 0; f < frames && alive; ++f) {
      // Linear interpolation between the clip's frames (clips at any rate play at pitch).
      auto i0 = static_cast<std::int64_t>(v.position);
      float t = static_cast<float>(v.position - static_cast<double>(i0));
      std::int64_t i1 = i0 + 1;
      // A loop blends its last frame into its first; a one-shot blends into the 0 that Sample
      // gives past the end.
      if (i1 >= c.frames() && v.loop) i1 = 0;
      float l = c.Sample(i0, 0) * (1 - t) + c.Sample(i1, 0) * t;
      float r = c.channels() > 1 ? c.Sample(i0, 1) * (1 - t) + c.Sample(i1, 1) * t : l;
      out[f * 2] += l * gain;
      out[f * 2 + 1] += r * gain;
      alive = Step(v, stepFrames);
    }
    it = alive ? it + 1 : s.voices.erase(it);
  }
  // Clamped only after all voices are summed, so a later voice can still bring a loud sum back
  // into range.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(double seconds) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // With a device open MixOutput moves the voices, and moving them here too would run them ahead
  // of the sound.
  if (s.deviceOpen || seconds <= 0.0) return;
  std::erase_if(s.voices, [&](Voice& v) { return !Step(v, seconds * v.clip->sampleRate()); });
}

void AudioMixer::SetDeviceOpen(bool open, int sampleRate) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.deviceOpen = open;
  // A rate of 0 or less keeps the last one, so MixOutput never divides by zero.
  if (sampleRate > 0) s.deviceRate = sampleRate;
}

bool AudioMixer::deviceOpen() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.deviceOpen;
}

}  // namespace engine

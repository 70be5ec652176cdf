#pragma once
// The process's one mixer: the voices every AudioSource plays. The desktop platform's audio
// thread pulls mixed sound from it; with no device (headless) the frame loop advances the voices
// by the real frame time instead, so playing, ending and looping behave the same, in silence.
// NOTE: the only lock in the engine: the audio thread and the main thread share the voices.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class AudioMixer {
 public:
  using VoiceId = std::uint64_t;

  /// Starts `clip` from its beginning; returns 0 for a null clip.
  static VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, bool mute);
  static void Stop(VoiceId id);
  static void StopAll();
  static void SetVolume(VoiceId id, float volume);
  static void SetLoop(VoiceId id, bool loop);
  static void SetMute(VoiceId id, bool mute);
  static bool IsPlaying(VoiceId id);
  /// Seconds into the clip.
  static double Time(VoiceId id);
  static int PlayingCount();

  /// Master volume (the listener's), 0..1.
  static void SetMasterVolume(float v);
  static float masterVolume();

  /// Fills `frames` stereo frames at the device rate (the audio thread calls it).
  static void MixOutput(float* out, int frames);
  /// Without a device: moves every voice on by `seconds` of real time.
  static void Advance(double seconds);
  static void SetDeviceOpen(bool open, int sampleRate);
  static bool deviceOpen();
};

}  // namespace engine

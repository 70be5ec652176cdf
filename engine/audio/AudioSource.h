#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

/// Plays a clip: Play starts it from the beginning (a playing clip restarts), Stop ends it, and
/// volume, loop and mute apply at once to what is playing. PlayOneShot layers extra plays of any
/// clip on top, so one source can sound several effects at the same time. Disabling the source
/// stops it.
class AudioSource : public Component {
 public:
  std::string TypeName() const override { return "AudioSource"; }

  std::shared_ptr<AudioClip> clip;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool loop() const { return loop_; }
  void SetLoop(bool v);
  bool mute() const { return mute_; }
  void SetMute(bool v);

  void Play();
  void Stop();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  /// The main clip is playing.
  bool isPlaying() const;
  /// Seconds into the main clip.
  double time() const;
  /// Plays of this source still sounding (the main clip and one-shots).
  int voiceCount() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  AudioMixer::VoiceId voice_ = 0;
  std::vector<AudioMixer::VoiceId> oneShots_;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Sound as float samples in -1..1, interleaved when stereo. Made from samples (so the game can
/// synthesise its effects) or from a WAV file.
class AudioClip {
 public:
  /// Null when the samples cannot make a clip (no samples, a rate of 0, 0 or more than 2 channels).
  static std::shared_ptr<AudioClip> FromSamples(std::vector<float> samples, int sampleRate, int channels = 1,
                                                std::string name = "clip");
  /// PCM 8/16/24/32-bit or 32-bit float WAV; null with the reason in `error` when unreadable.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<AudioClip> FromWavBytes(const std::vector<std::uint8_t>& bytes, std::string name,
                                                 std::string* error = nullptr);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  /// Samples per channel.
  std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  /// One channel's sample at a frame (0 past the end).
  float Sample(std::int64_t frame, int channel) const;

 private:
  AudioClip() = default;
  std::string name_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  std::vector<float> samples_;
};

}  // namespace engine

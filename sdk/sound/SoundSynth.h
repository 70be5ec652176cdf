#pragma once
// The game's sound effects, made in code as mono PCM so the game needs no sound files. Every clip
// is deterministic (its noise comes from a fixed seed), starts and ends at silence, and peaks
// below full scale.
#include <vector>

namespace KiteSDK {

class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;  // samples per second

  static std::vector<float> Bounce();    // a ball bouncing on the court
  static std::vector<float> DunkFull();  // boom, rim ring and net swish
  /// Rising pickup tones: `step` 0, 1, 2 … climbs a major pentatonic scale from C5.
  static std::vector<float> CollectPositive(int step);
  /// Falling tones: `step` 0, 1, 2 … walks down from A4.
  static std::vector<float> CollectNegative(int step);
  static std::vector<float> EnemyHit();    // a thud with a crunch
  static std::vector<float> CharChange();  // a swept whoosh
  static std::vector<float> Button();      // a short click
  static std::vector<float> Fail();        // a falling three-and-a-half-note jingle
  static std::vector<float> Success();     // a rising arpeggio with a held top note
  static std::vector<float> Key();         // a two-note chime

  /// Seconds of `samples` at kSampleRate.
  static double Duration(const std::vector<float>& samples) {
    return static_cast<double>(samples.size()) / kSampleRate;
  }
};

}  // namespace KiteSDK

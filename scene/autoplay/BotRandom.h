#pragma once
// The bots' own random numbers (splitmix64): seeded from --seed, separate from the game's generator
// so a bot's choices never shift the game's own draws (gate sides, defender phases), and the same
// on every standard library.
#include <cstdint>

class BotRandom {
 public:
  explicit BotRandom(std::uint64_t seed = 0) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  /// Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + static_cast<float>(Unit()) * (hi - lo); }
  bool Coin() { return (Next() >> 63) != 0; }

 private:
  std::uint64_t state_;
};

#include "sdk/sound/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace KiteSDK {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

std::size_t Index(float seconds) { return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate); }

// Deterministic white noise in -1..1 (xorshift32), so a clip is the same on every run.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// A percussive envelope: linear attack over `attack` seconds, then exponential decay with time
// constant `decay` seconds.
float Envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

struct Partial {
  float ratio;  // of the fundamental
  float amp;
  float decay;  // seconds (time constant)
};

// A pitched voice whose frequency glides exponentially from f0 to f1 over `length` seconds.
// Each partial has its own decay, which is what makes a bell sound like a bell.
void AddVoice(std::vector<float>& buf, float start, float length, float f0, float f1, float amp, float attack,
              std::initializer_list<Partial> partials, float vibratoHz = 0.0f, float vibratoDepth = 0.0f) {
  const std::size_t begin = Index(start);
  const std::size_t count = std::min(Index(length), buf.size() > begin ? buf.size() - begin : 0);
  std::array<double, 8> phase{};
  const float release = std::min(0.02f, length * 0.25f);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = t / length;
    float f = f0 * std::pow(f1 / f0, u);
    if (vibratoHz > 0.0f) f *= 1.0f + vibratoDepth * std::sin(2.0f * kPi * vibratoHz * t) * u;
    // A short fade at the end so a voice never stops on a click.
    const float tail = std::min(1.0f, (length - t) / release);
    float s = 0.0f;
    std::size_t k = 0;
    for (const Partial& p : partials) {
      if (k == phase.size()) break;
      phase[k] += static_cast<double>(f * p.ratio / kRate);
      s += p.amp * Envelope(t, attack, p.decay) * static_cast<float>(std::sin(2.0 * 3.14159265358979 * phase[k]));
      ++k;
    }
    buf[begin + i] += amp * s * tail;
  }
}

// Filtered noise: a state-variable band-pass whose centre glides from c0 to c1 Hz (q: width), or
// with q <= 0 a one-pole low-pass at c0. `shape` 0 is percussive (attack, decay); 1 is a swell
// that rises and falls over the whole length.
void AddNoise(std::vector<float>& buf, std::uint32_t seed, float start, float length, float amp, float c0, float c1,
              float q, float attack, float decay, int shape = 0) {
  Noise noise(seed);
  const std::size_t begin = Index(start);
  const std::size_t count = std::min(Index(length), buf.size() > begin ? buf.size() - begin : 0);
  float low = 0.0f, band = 0.0f, lp = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = t / length;
    const float n = noise.Next();
    float s;
    if (q > 0.0f) {
      const float centre = c0 * std::pow(c1 / c0, u);
      const float f = 2.0f * std::sin(kPi * std::min(centre, kRate / 6.0f) / kRate);
      low += f * band;
      const float high = n - low - q * band;
      band += f * high;
      s = band;
    } else {
      const float a = 1.0f - std::exp(-2.0f * kPi * c0 / kRate);
      lp += a * (n - lp);
      s = lp;
    }
    float env;
    if (shape == 1) {
      const float w = std::sin(kPi * u);
      env = w * w;
    } else {
      env = Envelope(t, attack, decay);
    }
    const float tail = std::min(1.0f, (length - t) / 0.005f);
    buf[begin + i] += amp * s * env * tail;
  }
}

// Fades the first and last 3 ms so the clip starts and ends at silence, then scales it so its
// loudest sample is `peak`.
std::vector<float> Finish(std::vector<float> buf, float peak) {
  const std::size_t fade = std::min(buf.size() / 2, Index(0.003f));
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    buf[i] *= g;
    buf[buf.size() - 1 - i] *= g;
  }
  float max = 0.0f;
  for (float s : buf) max = std::max(max, std::fabs(s));
  if (max > 0.0f) {
    const float gain = peak / max;
    for (float& s : buf) s *= gain;
  }
  return buf;
}

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

}  // namespace

std::vector<float> SoundSynth::Bounce() {
  auto b = Silence(0.22f);
  AddVoice(b, 0.0f, 0.22f, 165.0f, 62.0f, 1.0f, 0.001f, {{1.0f, 1.0f, 0.055f}, {2.1f, 0.25f, 0.025f}});
  AddNoise(b, 11, 0.0f, 0.05f, 0.6f, 1400.0f, 1400.0f, 0.0f, 0.0005f, 0.01f);
  return Finish(std::move(b), 0.9f);
}

std::vector<float> SoundSynth::DunkFull() {
  auto b = Silence(0.9f);
  AddVoice(b, 0.0f, 0.5f, 115.0f, 45.0f, 1.0f, 0.002f, {{1.0f, 1.0f, 0.12f}, {1.5f, 0.3f, 0.06f}});
  AddNoise(b, 23, 0.0f, 0.12f, 0.9f, 1800.0f, 1200.0f, 0.8f, 0.0005f, 0.035f);
  // The rim rings with inharmonic partials, a little detuned so it shimmers.
  AddVoice(b, 0.005f, 0.8f, 610.0f, 600.0f, 0.25f, 0.001f,
           {{1.0f, 1.0f, 0.22f}, {2.43f, 0.6f, 0.15f}, {3.79f, 0.4f, 0.1f}, {1.006f, 0.5f, 0.2f}}, 6.0f, 0.004f);
  // The net swish: band-passed noise that swells.
  AddNoise(b, 29, 0.06f, 0.55f, 0.5f, 2500.0f, 6000.0f, 0.6f, 0.0f, 0.0f, 1);
  return Finish(std::move(b), 0.9f);
}

std::vector<float> SoundSynth::CollectPositive(int step) {
  static constexpr std::array<int, 8> kScale{3, 5, 7, 10, 12, 15, 17, 19};  // C5 D5 E5 G5 A5 C6 D6 E6
  const int i = std::clamp(step, 0, static_cast<int>(kScale.size()) - 1);
  const float f = Note(kScale[static_cast<std::size_t>(i)]);
  auto b = Silence(0.18f);
  AddVoice(b, 0.0f, 0.18f, f, f * 1.05f, 1.0f, 0.004f, {{1.0f, 1.0f, 0.08f}, {2.0f, 0.3f, 0.05f}, {3.0f, 0.1f, 0.03f}});
  AddVoice(b, 0.02f, 0.12f, f * 3.0f, f * 3.1f, 0.08f, 0.002f, {{1.0f, 1.0f, 0.03f}});
  return Finish(std::move(b), 0.8f);
}

std::vector<float> SoundSynth::CollectNegative(int step) {
  static constexpr std::array<int, 6> kScale{0, -4, -7, -10, -14, -17};  // A4 F4 D4 B3 G3 E3
  const int i = std::clamp(step, 0, static_cast<int>(kScale.size()) - 1);
  const float f = Note(kScale[static_cast<std::size_t>(i)]);
  auto b = Silence(0.24f);
  // Odd partials give a hollow, slightly sad timbre.
  AddVoice(b, 0.0f, 0.24f, f, f * 0.84f, 1.0f, 0.006f,
           {{1.0f, 1.0f, 0.1f}, {3.0f, 0.11f, 0.06f}, {5.0f, 0.04f, 0.04f}});
  return Finish(std::move(b), 0.8f);
}

std::vector<float> SoundSynth::EnemyHit() {
  auto b = Silence(0.3f);
  AddVoice(b, 0.0f, 0.3f, 95.0f, 40.0f, 1.0f, 0.001f, {{1.0f, 1.0f, 0.07f}});
  AddNoise(b, 41, 0.0f, 0.15f, 1.2f, 2600.0f, 2600.0f, 0.0f, 0.0005f, 0.03f);
  AddVoice(b, 0.0f, 0.12f, 190.0f, 90.0f, 0.3f, 0.001f,
           {{1.0f, 1.0f, 0.04f}, {3.0f, 0.33f, 0.03f}, {5.0f, 0.2f, 0.02f}});
  for (float& s : b) s = std::tanh(1.8f * s);  // a little grit
  return Finish(std::move(b), 0.9f);
}

std::vector<float> SoundSynth::CharChange() {
  auto b = Silence(0.5f);
  AddNoise(b, 53, 0.0f, 0.5f, 1.0f, 350.0f, 4200.0f, 0.5f, 0.0f, 0.0f, 1);
  AddVoice(b, 0.05f, 0.42f, 600.0f, 1800.0f, 0.12f, 0.15f, {{1.0f, 1.0f, 0.3f}});
  return Finish(std::move(b), 0.8f);
}

std::vector<float> SoundSynth::Button() {
  auto b = Silence(0.06f);
  AddVoice(b, 0.0f, 0.06f, 1500.0f, 1400.0f, 1.0f, 0.0005f, {{1.0f, 1.0f, 0.012f}, {2.0f, 0.3f, 0.006f}});
  AddNoise(b, 67, 0.0f, 0.01f, 0.2f, 5000.0f, 5000.0f, 0.7f, 0.0002f, 0.002f);
  return Finish(std::move(b), 0.7f);
}

std::vector<float> SoundSynth::Fail() {
  auto b = Silence(1.15f);
  const std::array<int, 4> notes{-2, -3, -4, -5};  // G4 F#4 F4 E4, a sinking line
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const float start = 0.25f * static_cast<float>(i);
    const bool last = i + 1 == notes.size();
    const float length = last ? 0.4f : 0.25f;
    const float f = Note(notes[i]);
    AddVoice(b, start, length, f, last ? f * 0.97f : f, 0.8f, 0.012f,
             {{1.0f, 1.0f, 0.5f}, {3.0f, 0.12f, 0.3f}, {5.0f, 0.05f, 0.2f}}, last ? 5.0f : 0.0f, 0.02f);
  }
  return Finish(std::move(b), 0.8f);
}

std::vector<float> SoundSynth::Success() {
  auto b = Silence(1.2f);
  const std::array<int, 4> notes{3, 7, 10, 15};  // C5 E5 G5 C6
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const float start = 0.1f * static_cast<float>(i);
    const bool top = i + 1 == notes.size();
    const float f = Note(notes[i]);
    AddVoice(b, start, top ? 0.9f : 0.3f, f, f, top ? 1.0f : 0.7f, 0.004f,
             {{1.0f, 1.0f, top ? 0.4f : 0.15f}, {2.0f, 0.35f, 0.12f}, {3.0f, 0.15f, 0.08f}});
  }
  AddVoice(b, 0.3f, 0.9f, Note(19), Note(19), 0.25f, 0.01f, {{1.0f, 1.0f, 0.3f}});  // E6 over the top
  return Finish(std::move(b), 0.85f);
}

std::vector<float> SoundSynth::Key() {
  auto b = Silence(0.8f);
  const std::array<int, 2> notes{31, 38};  // E6 B6
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const float f = Note(notes[i]);
    AddVoice(b, 0.09f * static_cast<float>(i), 0.7f, f, f, 0.6f, 0.002f,
             {{1.0f, 1.0f, 0.3f}, {2.0f, 0.3f, 0.18f}, {2.76f, 0.2f, 0.12f}, {5.4f, 0.08f, 0.06f}});
  }
  return Finish(std::move(b), 0.8f);
}

}  // namespace KiteSDK

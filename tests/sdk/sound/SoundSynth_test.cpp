#include "sdk/sound/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using KiteSDK::SoundSynth;

namespace {

struct ClipCase {
  const char* name;
  // Called twice by the test, so it must generate the clip afresh each time.
  std::function<std::vector<float>()> make;
  double minSeconds, maxSeconds;
  friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

// Sums in double to keep precision over many samples; an empty clip gives 0 instead of dividing by
// zero.
double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Zero crossings per second over the first `seconds`: follows the pitch of a tone whose
// fundamental dominates.
double CrossingRate(const std::vector<float>& s, double seconds) {
  // The cap prevents reading past a short clip, but the result is still divided by the full
  // `seconds`. The clip should therefore last that long: 0.08 s is used on clips of at least 0.1
  // s.
  const std::size_t n = std::min(s.size(), static_cast<std::size_t>(seconds * SoundSynth::kSampleRate));
  int crossings = 0;
  // Zero counts as positive, so -0.1, 0, 0.1 is one crossing and not two.
  for (std::size_t i = 1; i < n; ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
  // One crossing in 0.08 s is worth 12.5 a second, which is the finest difference such a window
  // can show.
  return crossings / seconds;
}

class SynthClip : public testing::TestWithParam<ClipCase> {};

TEST_P(SynthClip, IsAudibleBoundedAndStartsAndEndsAtSilence) {
  const ClipCase& c = GetParam();
  const std::vector<float> s = c.make();
  const double seconds = SoundSynth::Duration(s);
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
  float peak = 0;
  for (float v : s) {
    // Checked per sample because std::max(peak, NaN) keeps peak, so a NaN would go unnoticed in
    // the checks below.
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_GT(peak, 0.5f);
  EXPECT_LE(peak, 0.95f) << "headroom below full scale";
  EXPECT_GT(Rms(s), 0.03) << "not a lone spike";
  // A clip that begins or ends away from zero makes an audible click at that edge.
  EXPECT_LT(std::fabs(s.front()), 1e-3f);
  EXPECT_LT(std::fabs(s.back()), 1e-3f);
  // The comparison is exact, so any noise in a generator has to come from a fixed seed.
  EXPECT_EQ(c.make(), s) << "the same clip every time";
}

INSTANTIATE_TEST_SUITE_P(
    Sound, SynthClip,
    testing::Values(ClipCase{"Bounce", &SoundSynth::Bounce, 0.1, 0.4},
                    ClipCase{"DunkFull", &SoundSynth::DunkFull, 0.4, 1.5},
                    ClipCase{"CollectPositive0", [] { return SoundSynth::CollectPositive(0); }, 0.1, 0.4},
                    ClipCase{"CollectPositive5", [] { return SoundSynth::CollectPositive(5); }, 0.1, 0.4},
                    ClipCase{"CollectNegative0", [] { return SoundSynth::CollectNegative(0); }, 0.1, 0.4},
                    ClipCase{"CollectNegative4", [] { return SoundSynth::CollectNegative(4); }, 0.1, 0.4},
                    ClipCase{"EnemyHit", &SoundSynth::EnemyHit, 0.1, 0.5},
                    ClipCase{"CharChange", &SoundSynth::CharChange, 0.3, 0.8},
                    ClipCase{"Button", &SoundSynth::Button, 0.03, 0.15}, ClipCase{"Fail", &SoundSynth::Fail, 0.6, 2.0},
                    ClipCase{"Success", &SoundSynth::Success, 0.6, 2.0}, ClipCase{"Key", &SoundSynth::Key, 0.3, 1.2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundSynthSeries, PositiveStepsRiseAndNegativeStepsFall) {
  // Compares the pairs 0-1 to 3-4, so steps 0 to 4 must each differ from the next in the right
  // direction.
  for (int step = 0; step < 4; ++step) {
    EXPECT_LT(CrossingRate(SoundSynth::CollectPositive(step), 0.08),
              CrossingRate(SoundSynth::CollectPositive(step + 1), 0.08))
        << "positive step " << step;
    EXPECT_GT(CrossingRate(SoundSynth::CollectNegative(step), 0.08),
              CrossingRate(SoundSynth::CollectNegative(step + 1), 0.08))
        << "negative step " << step;
  }
  // The first pickup tone sits near C5 (523 Hz: about 1046 crossings a second).
  EXPECT_NEAR(CrossingRate(SoundSynth::CollectPositive(0), 0.08), 2 * 523.25 * 1.02, 60);
}

}  // namespace

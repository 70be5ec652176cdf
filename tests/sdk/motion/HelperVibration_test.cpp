/*
 * Runs Helper's vibration calls against a recording haptics provider and compares the requests it
 * collects. The fixture swaps the provider in and resets the gate, which is static and so outlives
 * each test. Vibrate is checked for its mapping from type to effect. VibrateSeries is checked over
 * simulated frames, where a request that passes shuts the gate for one tick of real time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/Haptics.h"
#include "engine/services/HapticsRecorder.h"
#include "sdk/data/DataModel.h"
#include "sdk/motion/Helper.h"
#include "tests/sdk/motion/PlayWorld.h"
#include "tests/support/TempStore.h"

using engine::HapticEffect;
using KiteSDK::DataModel;
using KiteSDK::Helper;
using KiteSDK::VibrationType;
using motiontest::PlayWorld;

namespace {

// A fresh store, a fresh recording provider and an open gate for every test.
class VibrationTest : public testing::Test {
 protected:
  void SetUp() override {
    // The provider in place before is kept so that TearDown can put it back for later tests.
    previous_ = engine::Haptics::SetCurrent(recorder);
    Helper::isNextVibrateReady = true;
  }
  void TearDown() override {
    engine::Haptics::SetCurrent(previous_);
    Helper::isNextVibrateReady = true;
  }
  testsupport::TempStore store;
  std::shared_ptr<engine::HapticsRecorder> recorder = std::make_shared<engine::HapticsRecorder>();

 private:
  std::shared_ptr<engine::Haptics> previous_;
};

struct EffectCase {
  int type;
  // Empty when the type must cause no request.
  std::vector<HapticEffect> expected;
  friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << "type " << c.type; }
};

class VibrateEffect : public VibrationTest, public testing::WithParamInterface<EffectCase> {};

TEST_P(VibrateEffect, AsksTheProviderForTheMappedEffect) {
  Helper::Vibrate(static_cast<VibrationType>(GetParam().type));
  std::vector<HapticEffect> got;
  for (const auto& r : recorder->requests()) got.push_back(r.effect);
  EXPECT_EQ(got, GetParam().expected);
}

// Types 0 and 4 both give the light impact. 6 and -1 lie outside the mapped values and must ask
// for nothing.
INSTANTIATE_TEST_SUITE_P(
    Helper, VibrateEffect,
    testing::Values(EffectCase{0, {HapticEffect::LightImpact}}, EffectCase{1, {HapticEffect::MediumImpact}},
                    EffectCase{2, {HapticEffect::SuccessNotification}},
                    EffectCase{3, {HapticEffect::FailureNotification}}, EffectCase{4, {HapticEffect::LightImpact}},
                    EffectCase{5, {HapticEffect::HeavyImpact}}, EffectCase{6, {}}, EffectCase{-1, {}}));

TEST_F(VibrationTest, SwitchedOffNothingVibratesAndTheGateStaysOpen) {
  PlayWorld w;
  DataModel::IsVibrationOpen().SetValue(false);
  Helper::Vibrate(VibrationType::Hard);
  Helper::VibrateSeries(VibrationType::Light, 0.15f);
  EXPECT_TRUE(recorder->requests().empty());
  EXPECT_TRUE(Helper::isNextVibrateReady);
  // The same call vibrates at once after switching on, so the refused one started no tick.
  DataModel::IsVibrationOpen().SetValue(true);
  Helper::VibrateSeries(VibrationType::Light, 0.15f);
  EXPECT_EQ(recorder->requests().size(), 1u);
}

struct GateCase {
  const char* name;
  float tick;
  std::vector<double> callTimes;  // real seconds after the first call
  // Empty means Light for every call; otherwise it needs one entry per call time.
  std::vector<VibrationType> types;
  float timeScale;
  std::vector<double> vibrationTimes;  // which calls vibrated, by their times
  friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

class VibrateSeriesGate : public VibrationTest, public testing::WithParamInterface<GateCase> {};

TEST_P(VibrateSeriesGate, DropsEveryRequestWhileATickRuns) {
  const GateCase& c = GetParam();
  PlayWorld w;
  w.Frames(1);
  engine::Time::SetTimeScale(c.timeScale);
  const double begin = PlayWorld::Real();
  for (std::size_t i = 0; i < c.callTimes.size(); ++i) {
    // Calls land on whole frames of 1/60 s: 0.1 s is frame 6, 0.25 s frame 15. The small tolerance
    // below keeps rounding from adding a frame.
    const int frame = static_cast<int>(std::lround(c.callTimes[i] * 60.0));
    while (PlayWorld::Real() - begin < frame / 60.0 - 1e-9) w.Frames(1);
    Helper::VibrateSeries(c.types.empty() ? VibrationType::Light : c.types[i], c.tick);
  }
  // Lets the last tick, at most 0.3 s here, run out before the gate is checked.
  w.Frames(60);
  // Must stop the test on a mismatch, as the loop below indexes the requests by the expected
  // count.
  ASSERT_EQ(recorder->requests().size(), c.vibrationTimes.size());
  for (std::size_t i = 0; i < c.vibrationTimes.size(); ++i)
    EXPECT_NEAR(recorder->requests()[i].realTime - begin, c.vibrationTimes[i], 1e-6) << "vibration " << i;
  EXPECT_TRUE(Helper::isNextVibrateReady) << "the gate opens again after the last tick";
}

// A dropped call does not restart the tick: with 0.15 s, the call at 0.1 is dropped, yet the one
// at 0.2 vibrates. At time scale 0.5 a scaled tick would last 0.3 real seconds and swallow that
// call. The 0.3 s case calls one frame after the tick, clear of the boundary.
INSTANTIATE_TEST_SUITE_P(
    Helper, VibrateSeriesGate,
    testing::Values(GateCase{"SecondCallWithinTheTick", 0.15f, {0.0, 0.1}, {}, 1.0f, {0.0}},
                    GateCase{"ThirdCallAfterTheTick", 0.15f, {0.0, 0.1, 0.2}, {}, 1.0f, {0.0, 0.2}},
                    GateCase{
                        "DefaultTickIsLonger", 0.3f, {0.0, 0.2, 0.25, 0.3 + 1.0 / 60}, {}, 1.0f, {0.0, 0.3 + 1.0 / 60}},
                    GateCase{"SharedByEveryType",
                             0.15f,
                             {0.0, 0.05, 0.1},
                             {VibrationType::Light, VibrationType::Hard, VibrationType::Success},
                             1.0f,
                             {0.0}},
                    GateCase{"SlowMotionDoesNotStretchTheTick", 0.15f, {0.0, 0.1, 0.2}, {}, 0.5f, {0.0, 0.2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VibrationTest, ARefusedTickDoesNotShutTheGateForGood) {
  PlayWorld w;
  // The negative tick still lets this request through, and the gate is open again with no frame
  // run, so both calls are recorded.
  Helper::VibrateSeries(VibrationType::Light, -1.0f);
  EXPECT_TRUE(Helper::isNextVibrateReady);
  Helper::VibrateSeries(VibrationType::Light, 0.15f);
  EXPECT_EQ(recorder->requests().size(), 2u);
}

}  // namespace

/*
 * Drives an Animator through whole World frames and checks the pose it writes, the events it sends
 * and the state it reports. The fixture builds a Model with Bone below it and Ball below Bone, and
 * puts the Animator and an EventLog on the Model. Each test picks a state with Play, advances game
 * time with Run or a single world.Frame, then reads the bone's position, the ball's active flag or
 * the log. Time scale and the longest allowed frame are set through static Time calls, so Run sets
 * both anew each time.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "AnimFixture.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;
using anim_test::EventLog;

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  World world;
  AnimationLibrary lib;
  // These initialisers call world, so world must stay declared above them.
  GameObject* model = world.Create("Model");
  GameObject* bone = world.Create("Bone");
  GameObject* ball = world.Create("Ball");
  Animator* animator = nullptr;
  EventLog* log = nullptr;

  // The names and nesting must match the curve targets "Bone" and "Bone/Ball", which are paths
  // from the model. The objects are parented before the controller is set, so those paths already
  // lead somewhere.
  void SetUp() override {
    bone->transform().SetParent(&model->transform(), false);
    ball->transform().SetParent(&bone->transform(), false);
    animator = model->AddComponent<Animator>();
    animator->SetController(anim_test::TestController(lib));
    log = model->AddComponent<EventLog>();
  }
  // Runs `gameSeconds` of game time in frames of `realFrame` seconds at time scale `scale`.
  void Run(double gameSeconds, double realFrame, float scale) {
    Time::SetTimeScale(scale);
    Time::SetMaximumDeltaTime(1.0f);  // let one long frame through whole
    // Rounded, because a scale such as 0.1f is not exact and plain truncation could lose a frame:
    // 1.5 s at 1/60 s and scale 0.1 gives 900 frames. Pass a time that is a whole number of scaled
    // frames, or the run comes out shorter or longer than asked.
    const int frames = static_cast<int>(std::lround(gameSeconds / (realFrame * scale)));
    for (int i = 0; i < frames; ++i) world.Frame(realFrame);
  }
};

struct PaceCase {
  const char* name;
  friend void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }  // listed by name
  double realFrame;
  float scale;
};

class EventPace : public AnimatorTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(EventPace, EachEventFiresOncePerPass) {
  animator->Play("Jump");
  // Half a second past the end of the 1.0 s clip, so an end event sent again while the pose is
  // held would show up in the log.
  Run(1.5, GetParam().realFrame, GetParam().scale);
  EXPECT_EQ(log->heard, (std::vector<std::string>{"Begin", "StartJump", "OnJumpEnded"}));
  EXPECT_EQ(animator->currentStateName(), "Jump") << "a clip without a next state holds its end";
  EXPECT_FLOAT_EQ(bone->transform().localPosition().y, 2.0f);

  log->heard.clear();
  animator->Play("Run");
  // With half-second frames this is four frames for five passes, so one frame can cover more than
  // a pass. Step is still due at 0.2, 0.6, 1.0, 1.4 and 1.8 s.
  Run(2.0, GetParam().realFrame, GetParam().scale);  // five passes of 0.4 s
  EXPECT_EQ(log->Count("Step"), 5);
  EXPECT_EQ(log->heard.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Paces, EventPace,
                         ::testing::Values(PaceCase{"SixtyFps", 1.0 / 60.0, 1.0f},
                                           PaceCase{"SlowMotion", 1.0 / 60.0, 0.1f},
                                           PaceCase{"HalfSecondFrames", 0.5, 1.0f},
                                           PaceCase{"ThirtyFpsSlowed", 1.0 / 30.0, 0.25f}),
                         [](const ::testing::TestParamInfo<PaceCase>& i) { return std::string(i.param.name); });

TEST_F(AnimatorTest, PlayingThePlayingStateContinuesIt) {
  animator->Play("Run");
  Run(0.3, 0.1, 1.0f);
  EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-4f);
  animator->Play("Run");
  EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-4f) << "no restart";
  animator->Play("Run", 0, 0.0f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f) << "a given time restarts it";
  animator->Play("Jump");
  EXPECT_EQ(animator->currentStateName(), "Jump");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f) << "another state starts at its beginning";
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeStartsPartWay) {
  // What a side-to-side defender does so that neighbours are out of step.
  animator->Play("Run", 0, 0.5f);
  world.Frame(0.0);  // a zero-length frame writes the pose without moving on
  // Half of the 0.4 s pass is 0.2 s, where x is midway between 0 and 4.
  EXPECT_NEAR(bone->transform().localPosition().x, 2.0f, 1e-4f);
  // The whole passes are kept and not wrapped away: 2.25 means two passes and a quarter.
  animator->Play("Run", 0, 2.25f);
  EXPECT_NEAR(animator->normalizedTime(), 2.25f, 1e-4f);
}

TEST_F(AnimatorTest, AStateMovesOnToItsNextWhenItsClipEnds) {
  animator->Play("Turn");
  Run(0.1, 0.1, 1.0f);
  EXPECT_FALSE(ball->activeSelf()) << "the active curve hides the ball at first";
  Run(0.2, 0.1, 1.0f);
  EXPECT_TRUE(ball->activeSelf()) << "and shows it from 0.25 s";
  // 0.7 s in all: 0.5 s finishes Turn and the other 0.2 s is half a pass of Run.
  Run(0.4, 0.1, 1.0f);
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_EQ(log->Count("SpinEnded"), 1);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f) << "the 0.2 s left over after the turn went into Run";
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndGoesOnWhenEnabled) {
  animator->Play("Jump");
  Run(0.25, 0.125, 1.0f);
  const Vector3 held = bone->transform().localPosition();
  animator->SetEnabled(false);
  // Long enough to pass StartJump at 0.5 s if the clip were still moving. Afterwards the time goes
  // on from 0.25 s, so another 0.25 s ends at 0.5.
  Run(1.0, 0.125, 1.0f);
  EXPECT_EQ(bone->transform().localPosition(), held);
  EXPECT_EQ(log->Count("StartJump"), 0);
  animator->SetEnabled(true);
  Run(0.25, 0.125, 1.0f);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ShowingTheObjectAgainRestartsTheDefaultState) {
  animator->Play("Jump");
  Run(0.5, 0.125, 1.0f);
  model->SetActive(false);
  // No frame runs between hiding and showing, so the restart has to happen within these calls.
  model->SetActive(true);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, FloatParameterScalesTheStateSpeed) {
  animator->Play("Run");
  animator->SetFloat("Speed", 2.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
  // 0.1 s at double speed covers 0.2 s of the 0.4 s clip. The parameter was set after Play, so it
  // must act on a state already playing.
  Run(0.1, 0.1, 1.0f);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
  animator->SetFloat("OffSet", 0.3f);  // parameters the controller does not declare are kept too
  EXPECT_FLOAT_EQ(animator->GetFloat("OffSet"), 0.3f);
}

TEST_F(AnimatorTest, StateNamesWithSpacesAndUnknownStates) {
  animator->Play("Fall 2");
  EXPECT_EQ(animator->currentStateName(), "Fall 2");
  LogCapture capture;
  // An unknown name is logged and leaves the current state playing.
  animator->Play("NoSuchState");
  EXPECT_TRUE(capture.Contains("NoSuchState"));
  EXPECT_EQ(animator->currentStateName(), "Fall 2");
}

TEST_F(AnimatorTest, EventHandlersThatThrowAreLoggedAndTheRestStillHear) {
  struct Thrower : Component {
    void OnAnimationEvent(std::string_view) override { throw std::runtime_error("handler failed"); }
  };
  GameObject* other = world.Create("Other");
  auto* a = other->AddComponent<Animator>();
  a->SetController(anim_test::TestController(lib));
  // Thrower is added ahead of the log, and its exception must neither stop the log from hearing
  // Begin nor escape the frame.
  other->AddComponent<Thrower>();
  auto* heard = other->AddComponent<EventLog>();
  LogCapture capture;
  a->Play("Jump");
  Run(0.1, 0.1, 1.0f);
  EXPECT_TRUE(capture.Contains("handler failed"));
  EXPECT_EQ(heard->heard, (std::vector<std::string>{"Begin"}));
}

TEST_F(AnimatorTest, ADestroyedBoneIsLetGoOfAndRebindFindsItsReplacement) {
  animator->Play("Run");
  Run(0.1, 0.1, 1.0f);
  GameObject::Destroy(bone);
  Run(0.2, 0.1, 1.0f);  // the bone's memory is gone after the first of these frames
  GameObject* fresh = world.Create("Bone");
  fresh->transform().SetParent(&model->transform(), false);
  // Rebind looks the targets up again by name without restarting the state: 0.3 s had passed
  // before it, and the next 0.05 s brings the pass to 0.35 s, where x is 3.5.
  animator->Rebind();
  Run(0.05, 0.05, 1.0f);
  EXPECT_NEAR(fresh->transform().localPosition().x, 3.5f, 1e-3f) << "0.35 s into the 0.4 s pass";
}

// What a handler does on the first event it hears; the frame had two more events due.
struct StopCase {
  const char* name;
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }  // listed by name
  std::function<void(GameObject& model, Animator& animator)> act;
};

class EventHandlerStops : public AnimatorTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(EventHandlerStops, TheEventsStillDueThatFrame) {
  struct Handler : Component {
    std::vector<std::string>* heard = nullptr;  // outside: the object may be destroyed
    std::function<void()> onFirst;
    void OnAnimationEvent(std::string_view name) override {
      heard->emplace_back(name);
      // Acts once only; a later event would still be noted in the list and fail the test, without
      // acting on objects that may be gone.
      if (heard->size() == 1) onFirst();
    }
  };
  std::vector<std::string> heard;
  auto* h = model->AddComponent<Handler>();
  h->heard = &heard;
  h->onFirst = [&] { GetParam().act(*model, *animator); };
  animator->Play("Jump");
  // One frame of 1.0 s just fits the longest frame that Run allows, so the events at 0, 0.5 and
  // 1.0 s fall due together.
  Run(1.0, 1.0, 1.0f);  // Begin, StartJump and OnJumpEnded are all due in this one frame
  EXPECT_EQ(heard, (std::vector<std::string>{"Begin"}));
}

// Each case stops the animator from inside its own event call, so it must check after every
// handler whether it may go on.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventHandlerStops,
    ::testing::Values(StopCase{"ObjectDestroyed", [](GameObject& m, Animator&) { GameObject::Destroy(&m); }},
                      StopCase{"ObjectHidden", [](GameObject& m, Animator&) { m.SetActive(false); }},
                      StopCase{"AnimatorDisabled", [](GameObject&, Animator& a) { a.SetEnabled(false); }},
                      StopCase{"AnimatorDestroyed", [](GameObject&, Animator& a) { GameObject::Destroy(&a); }}),
    [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

}  // namespace

// Bones are posed when something reads them: whatever reads a bone, whenever, must see what
// writing every bone every frame would have left there.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Compares bytes, which is stricter than comparing floats: 0 and -0 differ here.
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// Notes each animation event with the frame it came in.
struct FrameEventLog : Component {
  // Set by Figure::Frame before the world steps, so what is heard during the step is filed under
  // that frame.
  int frame = 0;
  std::vector<std::pair<int, std::string>> heard;
  // The name is copied because a string_view does not own its text.
  void OnAnimationEvent(std::string_view name) override { heard.emplace_back(frame, std::string(name)); }
};

/// Reads every transform of the model after the animators, as drawing it would.
struct ReadsEveryBone : Component {
  void LateUpdate() override { ReadAll(transform()); }
  // The matrix is thrown away because asking for it is the point: a bone that is still owed its
  // pose has to get it now. Goes from parent to children, through the whole tree.
  static void ReadAll(const Transform& t) {
    (void)t.localToWorldMatrix();
    for (const Transform* c : t.children()) ReadAll(*c);
  }
};

/// The game's runner clips on the humanoid rig, with the rig's ragdoll bodies following the
/// bones (kinematic, as on the track's defenders) and a ball in the ball holder.
struct Figure {
  // The pointers below refer to objects created in this world and are of use only as long as it
  // lives.
  World world;
  GameObject* model = nullptr;
  Animator* animator = nullptr;
  FrameEventLog* log = nullptr;
  std::vector<Collider*> colliders;
  GameObject* holder = nullptr;

  // Both modes build the figure by the same steps in the same order, so collider i of one figure
  // matches collider i of the other. The test compares them by that index.
  Figure(const AnimationLibrary& lib, bool simulationOnly) {
    world.SetSimulationOnly(simulationOnly);
    model = world.Create("Model");
    model->transform().SetLocalScale(Vector3::one() * 1.1f);
    Transform& hips = lib.FindRig("humanoid")->Build(model->transform());
    holder = world.Create("basketball");
    holder->transform().SetParent(&hips, false);
    world.Create("Ball")->transform().SetParent(&holder->transform(), false);
    // A body may carry more than one collider; they are gathered in the order in which the bodies
    // were built.
    for (Rigidbody* b : RagdollBuilder::Build(model->transform(), *lib.FindRig("humanoid")))
      for (Collider* c : b->gameObject().GetComponents<Collider>()) colliders.push_back(c);
    animator = model->AddComponent<Animator>();
    animator->SetController(lib.Controller("Runner"));
    log = model->AddComponent<FrameEventLog>();
    // Only the full figure reads its bones every frame. In the simulation-only one a pose stays
    // owed until something asks for it.
    if (!simulationOnly) model->AddComponent<ReadsEveryBone>();
  }
  void Frame(int f) {
    log->frame = f;
    world.Frame(kFrame);
  }
};

TEST(OwedPose, ASimulationOnlyFramePosesWhatCollidersFollowAsAFullFrameAndFiresTheSameEvents) {
  AnimationLibrary lib;
  lib.LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
  Figure full(lib, false), sim(lib, true);
  // Also keeps the loops below from passing by comparing nothing, and colliders[0] from reading an
  // empty list.
  ASSERT_EQ(full.colliders.size(), 15u);
  // States the game plays, at frames that cut clips short, let them end and loop; the ball
  // holder switched off, which the next frame's clip switches on again.
  const std::vector<std::pair<int, const char*>> script = {{0, "RUN_Type_1"}, {45, "Gate_Success"},  {70, "Stumble"},
                                                           {95, "Turn"},      {120, "Style_Type_1"}, {200, "Fake_2"},
                                                           {245, "Victory"},  {290, "WALK_Type_2"}};
  // Index of the next script entry to play; it only moves forward.
  std::size_t next = 0;
  std::vector<Vector3> hipsSeen;
  for (int f = 0; f < 330; ++f) {
    // Plays everything due in this frame. The script must stay sorted by frame: an entry whose
    // frame has already gone by would never match, and it would hold up all those behind it.
    for (; next < script.size() && script[next].first == f; ++next)
      for (Figure* fig : {&full, &sim}) fig->animator->Play(script[next].second);
    if (f == 160)
      for (Figure* fig : {&full, &sim}) fig->holder->SetActive(false);
    full.Frame(f);
    sim.Frame(f);
    // Physics reads the sim world's bones in its fixed steps only; the pose itself is read here
    // at odd moments, so most frames' poses in it are never read by anyone.
    for (std::size_t i = 0; i < full.colliders.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "frame " << f << ", " << full.colliders[i]->name());
      EXPECT_TRUE(SameBits(full.colliders[i]->boundsMin(), sim.colliders[i]->boundsMin()));
      EXPECT_TRUE(SameBits(full.colliders[i]->boundsMax(), sim.colliders[i]->boundsMax()));
      // Picks frames 3, 10, 17 and so on, 47 of the 330, so six frames in a row pass without this
      // read.
      if (f % 7 == 3) {
        EXPECT_TRUE(SameBits(full.colliders[i]->transform().localToWorldMatrix(),
                             sim.colliders[i]->transform().localToWorldMatrix()));
      }
    }
    // Kept to prove afterwards that the figure really moved.
    hipsSeen.push_back(full.colliders[0]->transform().position());
    EXPECT_EQ(full.holder->activeSelf(), sim.holder->activeSelf()) << "frame " << f;
  }
  EXPECT_TRUE(full.holder->activeSelf()) << "the clips switch the ball holder on again";
  // Each entry pairs a frame with a name, so an event that arrives one frame late in either figure
  // fails just as a lost one does.
  EXPECT_EQ(full.log->heard, sim.log->heard);
  EXPECT_GE(full.log->heard.size(), 5u) << "the script plays clips with events";
  int moves = 0;
  // Adds 1 for each of the 329 steps from one frame to the next in which the hips changed at all.
  // Two figures frozen in the same pose would pass every comparison above, and this count is what
  // rules that out.
  for (std::size_t i = 1; i < hipsSeen.size(); ++i) moves += !SameBits(hipsSeen[i], hipsSeen[i - 1]);
  EXPECT_GT(moves, 200) << "the hips hardly moved: nothing was compared";
}

// "Bone" moved and turned by Swing, moved only by Slide, left alone by Still; one frame of
// Swing is owed to it when something happens before anyone reads it.
struct SwingCase {
  const char* name;
  friend void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }  // listed by name
  // Runs after the frame of Swing and before the test has read Bone, while that frame's pose is
  // still owed.
  std::function<void(Animator&, Transform& bone, const AnimationLibrary&)> between;
  // Frames of 0.25 s each that are run after between and before the read.
  int framesAfter;
  Vector3 position;  // Bone's, read at the end; its rotation stays Swing's at 0.25 s in every case
};

// Builds a controller with three states and starts it in the one named by first. That name is
// spliced into the JSON, so it must be Swing, Still or Slide, since a default state that does not
// exist is refused. The library must already hold the three clips.
std::shared_ptr<const AnimatorController> SwingController(const AnimationLibrary& lib, const char* first) {
  return AnimatorController::FromJson(std::string(R"({"name": "C", "layers": [{"defaultState": ")") + first +
                                          R"(", "states": [{"name": "Swing", "clip": "Swing"},
                                          {"name": "Still", "clip": "Still"}, {"name": "Slide", "clip": "Slide"}]}]})",
                                      "controller", lib);
}

class OwedPoseRules : public ::testing::TestWithParam<SwingCase> {};

TEST_P(OwedPoseRules, WhatHappensBeforeTheReadKeepsTheOwedPose) {
  AnimationLibrary lib;
  const char* clips[] = {
      R"({"name": "Swing", "length": 1.0, "loop": true, "curves": [
          {"target": "Bone", "property": "position", "keys": [[0, 0, 0, 0], [1.0, 4, 0, 0]]},
          {"target": "Bone", "property": "rotation", "keys": [[0, 0, 0, 0], [1.0, 0, 90, 0]]}]})",
      R"({"name": "Still", "length": 1.0, "loop": true, "curves": [
          {"target": "Other", "property": "position", "keys": [[0, 1, 1, 1]]}]})",
      R"({"name": "Slide", "length": 1.0, "loop": true, "curves": [
          {"target": "Bone", "property": "position", "keys": [[0, 0, 5, 0], [1.0, 0, 9, 0]]}]})"};
  for (const char* c : clips) lib.AddClip(std::make_shared<AnimationClip>(AnimationClip::FromJson(c, "clip")));
  World world;
  GameObject* model = world.Create("Model");
  GameObject* bone = world.Create("Bone");
  // The only object Still animates. A state playing it says nothing about Bone, which must then
  // keep what it had.
  world.Create("Other")->transform().SetParent(&model->transform(), false);
  bone->transform().SetParent(&model->transform(), false);
  auto* animator = model->AddComponent<Animator>();
  animator->SetController(SwingController(lib, "Swing"));
  // Takes Swing to 0.25 s, which puts Bone at x = 4 * 0.25 = 1, turned 90 * 0.25 = 22.5 degrees
  // about y. Nothing in the test may read Bone between here and the call below, or the pose would
  // no longer be owed.
  world.Frame(0.25);
  GetParam().between(*animator, bone->transform(), lib);
  for (int i = 0; i < GetParam().framesAfter; ++i) world.Frame(0.25);
  EXPECT_LT(Vector3::Distance(bone->transform().localPosition(), GetParam().position), 1e-5f);
  const Quaternion got = bone->transform().localRotation();
  // curves[1] is Swing's rotation. No case turns the bone afterwards, so each must end with
  // exactly this value; a pose dropped on the way would leave the rotation from before the frame.
  const Quaternion want = AnimationClip::SampleRotation(lib.Clip("Swing")->curves[1], 0.25f).Normalized();
  EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got.x << "," << got.y << "," << got.z << "," << got.w;
}

// Two more frames of 0.25 s take Slide to 0.5 s, so y = 5 + (9 - 5) * 0.5 = 7, and x returns to 0
// because Slide's keys say so. In the cases that expect (1, 0, 0) after two more frames, Swing
// must have stopped where it was: had it played on to 0.75 s, x would be 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwedPoseRules,
    ::testing::Values(SwingCase{"NothingHappens", [](Animator&, Transform&, const AnimationLibrary&) {}, 0, {1, 0, 0}},
                      SwingCase{"TheGameMovesTheBone",
                                [](Animator&, Transform& bone, const AnimationLibrary&) {
                                  // Writes the position alone, while both position and rotation
                                  // are owed. The owed position must not overwrite this one later,
                                  // and the owed rotation must still arrive.
                                  bone.SetLocalPosition({0, 0, 3});
                                },
                                0,
                                {0, 0, 3}},
                      SwingCase{"AStateThatLeavesTheBoneAlone",
                                [](Animator& a, Transform&, const AnimationLibrary&) { a.Play("Still"); },
                                2,
                                {1, 0, 0}},
                      SwingCase{"AStateThatMovesItButDoesNotTurnIt",
                                [](Animator& a, Transform&, const AnimationLibrary&) { a.Play("Slide"); },
                                2,
                                {0, 7, 0}},
                      SwingCase{"AnotherController",
                                [](Animator& a, Transform&, const AnimationLibrary& lib) {
                                  // The new controller starts in Still and never touches Bone, so
                                  // the pose left by the old controller has to survive its
                                  // replacement.
                                  a.SetController(SwingController(lib, "Still"));
                                },
                                2,
                                {1, 0, 0}},
                      SwingCase{"TheAnimatorDisabled",
                                [](Animator& a, Transform&, const AnimationLibrary&) { a.SetEnabled(false); },
                                2,
                                {1, 0, 0}},
                      SwingCase{"TheAnimatorDestroyed",
                                [](Animator& a, Transform&, const AnimationLibrary&) { GameObject::Destroy(&a); },
                                2,
                                {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(SharedSamples, FiguresInStepShareACurvesSampleAndEveryOtherFigureGetsItsOwn) {
  // One world's animators share the last sample of each curve: two figures in step must get it,
  // one a little behind and one on another clip with the same bone names must not.
  AnimationLibrary lib;
  // Both clips animate the same target but along different axes: A moves in x and turns about y, B
  // moves in y and turns about x. A sample handed to the wrong clip would therefore show up in the
  // values.
  const char* clips[] = {R"({"name": "A", "length": 1.0, "loop": true, "curves": [
          {"target": "Bone", "property": "position", "keys": [[0, 0, 0, 0], [1.0, 4, 0, 0]]},
          {"target": "Bone", "property": "rotation", "keys": [[0, 0, 0, 0], [1.0, 0, 90, 0]]}]})",
                         R"({"name": "B", "length": 1.0, "loop": true, "curves": [
          {"target": "Bone", "property": "position", "keys": [[0, 0, 0, 0], [1.0, 0, 4, 0]]},
          {"target": "Bone", "property": "rotation", "keys": [[0, 0, 0, 0], [1.0, 90, 0, 0]]}]})"};
  for (const char* c : clips) lib.AddClip(std::make_shared<AnimationClip>(AnimationClip::FromJson(c, "clip")));
  auto controller = AnimatorController::FromJson(R"({"name": "C", "layers": [{"defaultState": "A", "states": [
      {"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}]}]})",
                                                 "controller", lib);
  World world;
  struct Figure {
    const char* state;
    // Both clips are 1 s long, so this number is also the start in seconds.
    float start;  // normalised time
    Transform* bone = nullptr;
  };
  // The first two are in step throughout, the third stays 0.125 s apart from them, and the fourth
  // matches their time but plays the other clip.
  Figure figures[] = {{"A", 0.0f}, {"A", 0.0f}, {"A", 0.125f}, {"B", 0.0f}};
  // Taken by reference because the loop fills in each figure's bone for the checks below.
  for (Figure& f : figures) {
    GameObject* model = world.Create("Model");
    GameObject* bone = world.Create("Bone");
    bone->transform().SetParent(&model->transform(), false);
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Play(f.state, 0, f.start);
    f.bone = &bone->transform();
  }
  // 0.25 and 0.125 are exact in binary, so the times add up without rounding. The comparison by
  // bits below depends on that.
  for (int frame = 0; frame < 3; ++frame) world.Frame(0.25);
  for (const Figure& f : figures) {
    SCOPED_TRACE(testing::Message() << f.state << " from " << f.start);
    // Each state has the same name as its clip, so the state's name finds the clip as well.
    const AnimationClip& clip = *lib.Clip(f.state);
    // Three frames of 0.25 s after the start. The largest result is 0.125 + 0.75 = 0.875, still
    // short of the 1 s loop, so it needs no wrapping.
    const float t = f.start + 0.75f;
    const Vector3 p = f.bone->localPosition(), wantP = AnimationClip::SampleVector(clip.curves[0], t);
    const Quaternion q = f.bone->localRotation();
    const Quaternion wantQ = AnimationClip::SampleRotation(clip.curves[1], t).Normalized();
    EXPECT_TRUE(SameBits(p, wantP)) << p.x << "," << p.y << " vs " << wantP.x << "," << wantP.y;
    EXPECT_EQ(std::memcmp(&q, &wantQ, sizeof q), 0);
  }
}

}  // namespace

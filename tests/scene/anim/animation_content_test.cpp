// The game's animation content against what the game needs of it: the states and events the
// code asks for (the content check), when the events come, and how the bodies move over each clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/runner/AnimationNames.h"
#include "scene/anim/AnimationContentCheck.h"
#include "scene/level/ContentCheck.h"
#include "scene/prefabs/PrefabKit.h"
#include "scene/runner/RunnerPrefab.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(COURTDASH_SOURCE_DIR) / "content";

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Loads from disk on each call, so a test that edits its copy must do so before calling this; a
// library built earlier would still hold the old clips. Only anim/ is read.
std::shared_ptr<AnimationLibrary> Library(const fs::path& contentDir) {
  auto lib = std::make_shared<AnimationLibrary>();
  lib->LoadDirectory((contentDir / "anim").string());
  return lib;
}

/// The game's content with a copy of anim/ that a test may edit.
class AnimCopy {
 public:
  // Only anim/ is really copied. The other three folders are links into the source tree, so
  // anything written through them would change the game's real content; Edit keeps to anim/ for
  // that reason.
  AnimCopy() {
    fs::copy(kContent / "anim", dir_.path() / "anim", fs::copy_options::recursive);
    fs::create_directory_symlink(kContent / "levels", dir_.path() / "levels");
    fs::create_directory_symlink(kContent / "quiz", dir_.path() / "quiz");
    fs::create_directory_symlink(kContent / "characters", dir_.path() / "characters");
  }
  fs::path path() const { return dir_.path(); }
  // Parses the whole file, lets the caller change the document and writes it back in place. It is
  // const because only the file changes, no member does. A wrong file name makes the parse throw,
  // so a mistyped case fails and does not pass on unedited content.
  void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
    const fs::path p = dir_.path() / "anim" / file;
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(p));
    edit(doc);
    // The temporary stream closes at the end of this statement, which flushes the text before a
    // check or the program reads the file again.
    std::ofstream(p, std::ios::trunc) << doc.dump(1);
  }

 private:
  testsupport::TempDirectory dir_;
};

// Looks in the first layer only and takes out the first state of that name. When there is none it
// records a failure, because a case that removed nothing would test nothing.
void EraseState(nlohmann::json& controller, const std::string& name) {
  auto& states = controller["layers"][0]["states"];
  for (auto it = states.begin(); it != states.end(); ++it)
    if ((*it)["name"] == name) {
      // Erasing invalidates the iterator, so the function has to return here and not go on with
      // the loop.
      states.erase(it);
      return;
    }
  FAIL() << "no state " << name << " to take out";
}

// Takes out every event of that name, since one left over would still satisfy the content check.
// The count from before shows whether anything went. A fatal assertion returns only from this
// helper, so the calling test carries on with the failure already recorded.
void EraseEvent(nlohmann::json& clip, const std::string& name) {
  auto& events = clip["events"];
  const auto before = events.size();
  events.erase(std::remove_if(events.begin(), events.end(), [&](const auto& e) { return e["name"] == name; }),
               events.end());
  ASSERT_LT(events.size(), before) << "no event " << name << " to take out";
}

// --- The content check -------------------------------------------------------------------------

TEST(AnimationContentCheck, TheGamesOwnAnimationsHaveEveryStateAndEventTheCodeAsksFor) {
  const auto faults = CheckAnimationContent(*Library(kContent), kContent);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// One way to break the content and the exact line the check must answer with. PrintTo lets the
// test framework show the case by its name and not as raw bytes.
struct MissingCase {
  const char* name;
  const char* file;  // under anim/
  std::function<void(nlohmann::json&)> breakIt;
  const char* want;  // the one message
  friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class AnimationContentFault : public ::testing::TestWithParam<MissingCase> {};

TEST_P(AnimationContentFault, GivesOneLineNamingTheFileAndTheMissingName) {
  AnimCopy copy;
  // The edit comes before the library is loaded, so both the library and the directory given to
  // the check show the broken content.
  copy.Edit(GetParam().file, GetParam().breakIt);
  const auto faults = CheckAnimationContent(*Library(copy.path()), copy.path());
  // Exactly one fault is wanted: one missing name must not set off further messages. It is fatal
  // because the next line reads the first element.
  ASSERT_EQ(faults.size(), 1u) << Joined(faults);
  EXPECT_EQ(faults[0], GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, AnimationContentFault,
    ::testing::Values(
        // A state the runner plays by name (the miss of a hoop).
        MissingCase{"RunnerStatePlayedByName", "runner/Runner.controller.json",
                    [](nlohmann::json& c) { EraseState(c, "Fall 2"); },
                    "anim/runner/Runner.controller.json: controller \"Runner\" has no state \"Fall 2\""},
        // A state the runner is asked for through its requests (the landing after a dunk).
        MissingCase{"RunnerRequestedState", "runner/Runner.controller.json",
                    [](nlohmann::json& c) { EraseState(c, "Drop"); },
                    "anim/runner/Runner.controller.json: controller \"Runner\" has no state \"Drop\""},
        // The model switch never ends without its event: the runner would hold every request.
        MissingCase{"EventTheRunnerWaitsFor", "runner/RunnerTurn.clip.json",
                    [](nlohmann::json& c) { EraseEvent(c, "SpinEnded"); },
                    "anim/runner/RunnerTurn.clip.json: clip \"RunnerTurn\" (state \"Turn\" of controller \"Runner\") "
                    "never fires \"SpinEnded\""},
        // No clip left that sends the confetti event, which only the smash clip sends.
        MissingCase{"EventNoClipFires", "runner/RunnerSmash.clip.json",
                    [](nlohmann::json& c) { EraseEvent(c, "OpenBallConfetti"); },
                    "anim/runner/Runner.controller.json: no clip of controller \"Runner\" fires the event "
                    "\"OpenBallConfetti\""},
        MissingCase{"HoopDefenderBlock", "track/TrackDefender.controller.json",
                    [](nlohmann::json& c) { EraseState(c, "DefendU"); },
                    "anim/track/TrackDefender.controller.json: controller \"TrackDefender\" has no state "
                    "\"DefendU\""},
        MissingCase{"SlidingDefender", "track/DefenderSlide.controller.json",
                    [](nlohmann::json& c) { EraseState(c, "MoveRight"); },
                    "anim/track/DefenderSlide.controller.json: controller \"DefenderSlide\" has no state "
                    "\"MoveRight\""},
        MissingCase{"ShopCelebration", "runner/Celebrations.controller.json",
                    [](nlohmann::json& c) { EraseState(c, "Celebration_4"); },
                    "anim/runner/Celebrations.controller.json: controller \"Celebrations\" has no state "
                    "\"Celebration_4\""},
        MissingCase{"WholeController", "runner/Runner.controller.json", [](nlohmann::json& c) { c["name"] = "Walker"; },
                    "anim/: no controller \"Runner\" (the runner's models play it)"}));

TEST(AnimationContentCheck, IsPartOfTheWholeContentCheckAndOfItsCommand) {
  AnimCopy copy;
  copy.Edit("runner/RunnerStumble.clip.json", [](nlohmann::json& c) { EraseEvent(c, "OnStumbleEnded"); });
  const std::string want =
      "anim/runner/RunnerStumble.clip.json: clip \"RunnerStumble\" (state \"Stumble\" of controller \"Runner\") "
      "never fires \"OnStumbleEnded\"";
  // The full check also covers the linked folders, so a single fault here means that the game's
  // other content adds none of its own.
  const auto faults = CheckContent(copy.path());
  ASSERT_EQ(faults.size(), 1u) << Joined(faults);
  EXPECT_EQ(faults[0], want);
  const ProgramRun run = RunProgram("--check-content --content " + copy.path().string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  // The newline in the search text makes sure that the message ends its line; other output around
  // it is allowed.
  EXPECT_NE(run.output.find(want + "\n"), std::string::npos) << run.output;
}

// --- Playing the clips on the rig ------------------------------------------------------------

struct EventTimes : Component {
  std::vector<std::pair<std::string, float>> heard;
  float now = 0.0f;
  // The name arrives as a view, so it is copied into a string that outlives the call.
  void OnAnimationEvent(std::string_view name) override { heard.emplace_back(std::string(name), now); }
};

/// A model of the humanoid rig with the ball holder under its hips, playing one clip.
struct RigModel {
  // Wraps the clip in a controller with one layer and one state, so no transition can lead away
  // from it and what is measured comes from this clip alone. The clip has to be in the library,
  // because its loop flag is read here.
  explicit RigModel(const AnimationLibrary& lib, const std::string& clipName) {
    model = world.Create("Model");
    hips = &lib.FindRig("humanoid")->Build(model->transform());
    // The name has to be the target that the clips' ball curves use, the same one the floor test
    // asks Keys about.
    ball = &world.Create("basketball")->transform();
    ball->SetParent(hips, false);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = "One";
    AnimatorController::Layer layer;
    AnimatorController::State state;
    state.name = "Clip";
    state.clip = lib.Clip(clipName);
    clip = state.clip.get();
    // The state takes over the clip's own loop flag, so a looping clip runs on into its next pass
    // and a one-shot does not.
    state.loop = clip->loop;
    // Has to equal the state's name above; PoseAt plays the state by this name too.
    layer.defaultState = "Clip";
    layer.states.push_back(state);
    ctrl->layers.push_back(layer);
    animator = model->AddComponent<Animator>();
    animator->SetController(ctrl);
    log = model->AddComponent<EventTimes>();
  }
  // Adds the rig's prefix, so callers write just "LeftFoot". A missing bone throws, which ends the
  // test with the bone's name in place of a null dereference.
  Transform& Bone(const char* name) const {
    Transform* t = prefab::FindBone(model->transform(), std::string("mixamorig:") + name);
    if (!t) throw std::runtime_error(std::string("no bone ") + name);
    return *t;
  }
  bool Keys(std::string_view target) const {
    return std::any_of(clip->curves.begin(), clip->curves.end(), [&](const auto& c) { return c.target == target; });
  }
  /// The pose `t` seconds into the clip (a fresh start, stepped there in one go).
  void PoseAt(float t) {
    animator->Play("Clip", 0, 0.0f);
    // For t = 0 this zero-length step is the only advance, so the starting pose depends on it.
    animator->Advance(0.0f);
    if (t > 0.0f) animator->Advance(t);
  }

  // The pointers below lead to objects made through this world, so they are of use only as long as
  // it lives.
  World world;
  GameObject* model = nullptr;
  Transform* hips = nullptr;
  Transform* ball = nullptr;
  const AnimationClip* clip = nullptr;
  Animator* animator = nullptr;
  EventTimes* log = nullptr;
};

// The runner's ball is 0.3 across and a shoe's sole lies 0.105 under its foot bone, from 0.07
// behind it to 0.21 ahead and 0.07 to either side (the humanoid's shoe), in the model's units.
constexpr float kBallRadius = 0.15f;
// The four corners are enough: however the foot tilts, the lowest point of a flat rectangle is at
// one of its corners.
const std::array<Vector3, 4> kSole{Vector3{-0.07f, -0.105f, -0.07f}, Vector3{0.07f, -0.105f, -0.07f},
                                   Vector3{-0.07f, -0.105f, 0.21f}, Vector3{0.07f, -0.105f, 0.21f}};
constexpr float kGroundSlack = 0.01f;
// Fine enough to catch a short dip between frames: a clip of 0.6 s is looked at in about 145
// poses.
constexpr float kStep = 1.0f / 240.0f;

/// Every clip in the content that moves a humanoid (keys its hips), by name.
std::vector<std::string> HumanoidClips(const AnimationLibrary& lib) {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "anim")) {
    const std::string f = entry.path().filename().string();
    // ".clip.json" is 10 characters long. The length test comes first because size() is unsigned,
    // and for a shorter name the subtraction would wrap round.
    if (f.size() < 10 || f.substr(f.size() - 10) != ".clip.json") continue;
    // The name inside the document is what the library goes by, so the file's own name serves only
    // to pick out clip files.
    const auto doc = nlohmann::json::parse(std::ifstream(entry.path()));
    auto clip = lib.Clip(doc["name"].get<std::string>());
    if (clip && std::any_of(clip->curves.begin(), clip->curves.end(),
                            [](const auto& c) { return c.target == "mixamorig:Hips"; }))
      out.push_back(clip->name);
  }
  // Directory order is unspecified; sorting gives the tests the same order on every machine.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(AnimationMotion, FeetAndTheBallNeverSinkBelowTheFloor) {
  const auto lib = Library(kContent);
  const auto clips = HumanoidClips(*lib);
  // Guards against an empty or short list, with which the loop below would pass having checked
  // little or nothing.
  ASSERT_GT(clips.size(), 30u);  // the runner's, the defenders' and the shop's
  for (const std::string& name : clips) {
    RigModel m(*lib, name);
    // A clip without ball curves leaves the ball where the rig puts it, which says nothing about
    // the clip, so the ball is then not judged.
    const bool ball = m.Keys("basketball");
    float lowestSole = 1e9f, lowestBall = 1e9f, soleAt = 0.0f, ballAt = 0.0f;
    m.PoseAt(0.0f);
    // `t` only labels the pose: the animator moves by the same step at the end of the body, so the
    // two stay together. The small margin keeps the last pose in when the summed steps land a hair
    // past the clip's length.
    for (float t = 0.0f; t <= m.clip->length + 1e-4f; t += kStep) {
      for (const char* foot : {"LeftFoot", "RightFoot"})
        for (const Vector3& p : kSole)
          if (const float y = m.Bone(foot).TransformPoint(p).y; y < lowestSole) lowestSole = y, soleAt = t;
      // A hidden ball is not measured, as the player cannot see it sink. Taking off the radius
      // gives the ball's underside: a centre at 0.15 is just touching the floor.
      if (ball && m.ball->gameObject().activeSelf())
        if (const float y = m.ball->position().y - kBallRadius; y < lowestBall) lowestBall = y, ballAt = t;
      m.animator->Advance(kStep);
    }
    // The sign is turned in the message, so a lowest point of -0.02 reads as 0.02 under the floor.
    EXPECT_GE(lowestSole, -kGroundSlack) << name << ": a sole " << -lowestSole << " under the floor at " << soleAt;
    if (ball) {
      EXPECT_GE(lowestBall, -kGroundSlack) << name << ": the ball " << -lowestBall << " under the floor at " << ballAt;
    }
  }
}

// Samples the curves directly at both ends, with no rig or animator: a played clip would already
// have wrapped to its start at the end time, and the jump would not show.
TEST(AnimationMotion, ALoopingClipEndsInThePoseItStartsWith) {
  const auto lib = Library(kContent);
  int loops = 0;
  for (const std::string& name : HumanoidClips(*lib)) {
    const auto clip = lib->Clip(name);
    if (!clip->loop) continue;
    ++loops;
    for (const auto& c : clip->curves) {
      const std::string what = name + " " + c.target;
      switch (c.property) {
        case AnimationClip::Property::Rotation: {
          const Quaternion a = AnimationClip::SampleRotation(c, 0.0f);
          const Quaternion b = AnimationClip::SampleRotation(c, clip->length);
          // Compared by the angle between them and not by components, because a quaternion and its
          // negative are the same rotation.
          EXPECT_LT(Quaternion::Angle(a, b), 1.0f) << what;
          break;
        }
        case AnimationClip::Property::Active:
          // On or off has no near miss, so this one has to match exactly.
          EXPECT_EQ(AnimationClip::SampleActive(c, 0.0f), AnimationClip::SampleActive(c, clip->length)) << what;
          break;
        // Every other property is sampled as a vector, and its two ends may lie up to 0.005 apart.
        default:
          EXPECT_LT((AnimationClip::SampleVector(c, 0.0f) - AnimationClip::SampleVector(c, clip->length)).Magnitude(),
                    0.005f)
              << what;
      }
    }
  }
  // Non-looping clips are skipped above, so without this count the test would pass if the loop
  // flags were lost from the content.
  EXPECT_GE(loops, 10);  // the runs, the idles, the walks, the celebrations
}

// When the runner needs each event: the table is what the runner's moves are timed by.
struct EventCase {
  const char* clip;
  std::vector<std::pair<const char*, float>> events;  // name, seconds into the clip
};

const std::vector<EventCase>& EventTable() {
  static const std::vector<EventCase> table{
      {"RunnerTurn", {{"SpinEnded", 0.6f}}},
      {"RunnerGateSuccess", {{"OnAnimEnded", 0.6f}}},
      {"RunnerGateFail", {{"OnAnimEnded", 0.6f}}},
      {"RunnerStumble", {{"OnStumbleEnded", 0.75f}}},
      {"RunnerDrop", {{"DropedDown", 0.6f}}},
      {"RunnerSmash", {{"OpenBallConfetti", 0.1f}, {"DropCharFromHoop", 0.5f}}},
      {"RunnerAirDunk",
       {{"StartJump", 0.05f}, {"OnSmashSoundBall", 0.3f}, {"SmashEnded", 0.5f}, {"OnJumpEnded", 0.5f}}},
      {"RunnerJumpToPad", {{"OnTriggerAir", 0.2f}}},
      {"RunnerDodgeLeft", {{"OnAnimEnded", 0.5f}}},
      {"RunnerDodgeRight", {{"OnAnimEnded", 0.5f}}},
      {"RunnerDodgeUp", {{"OnAnimEnded", 0.5f}}},
      {"RunnerDodgeDown", {{"OnAnimEnded", 0.5f}}},
      {"RunnerDunkTomahawk", {{"StartJump", 0.15f}, {"SmashEnded", 0.7f}, {"OnJumpEnded", 0.7f}}},
      {"RunnerDunkOneHand", {{"StartJump", 0.15f}, {"SmashEnded", 0.7f}, {"OnJumpEnded", 0.7f}}},
      {"RunnerDunkTwoHand", {{"StartJump", 0.15f}, {"SmashEnded", 0.7f}, {"OnJumpEnded", 0.7f}}},
      {"RunnerDunkSpin", {{"StartJump", 0.15f}, {"SmashEnded", 0.7f}, {"OnJumpEnded", 0.7f}}},
      {"RunnerDunkWindmill", {{"StartJump", 0.15f}, {"SmashEnded", 0.7f}, {"OnJumpEnded", 0.7f}}},
      {"RunnerDunkBetweenLegs", {{"StartJump", 0.15f}, {"SmashEnded", 0.7f}, {"OnJumpEnded", 0.7f}}},
      // Dribbling runs: a bounce each time the ball meets the floor.
      {"RunnerWalk", {{"BounceBall", 0.45f}}},
      {"RunnerJog", {{"BounceBall", 0.36f}}},
      {"RunnerRun", {{"BounceBall", 0.27f}}},
      {"RunnerDribble", {{"BounceBall", 0.27f}, {"BounceBall", 0.87f}}},
      {"RunnerDribbleLow", {{"BounceBall", 0.135f}, {"BounceBall", 0.435f}}},
  };
  return table;
}

TEST(AnimationEvents, EachEventFiresOncePerPassAtItsTime) {
  const auto lib = Library(kContent);
  for (const EventCase& row : EventTable()) {
    RigModel m(*lib, row.clip);
    ASSERT_NE(m.clip, nullptr) << row.clip;
    // Three passes of a looping clip show that its events come again each time round, neither lost
    // nor doubled where the clip wraps.
    const int passes = m.clip->loop ? 3 : 1;
    m.PoseAt(0.0f);
    // A little past the end, so an event at the very end has fired.
    const float until = m.clip->length * static_cast<float>(passes) + kStep * 0.5f;
    // The clock moves before the animator, so an event is stamped with the end of the step that
    // passes it. An event at 0.6 s is heard at about 0.6, or one step later at about 0.604.
    for (m.log->now = 0.0f; m.log->now < until;) {
      m.log->now += kStep;
      m.animator->Advance(kStep);
    }
    std::vector<std::pair<std::string, float>> want;
    // Shifts the row by one clip length per pass: in a looping clip of length L, an event at 0.27
    // is wanted at 0.27, 0.27 + L and 0.27 + 2L.
    for (int p = 0; p < passes; ++p)
      for (const auto& [name, t] : row.events) want.emplace_back(name, t + m.clip->length * static_cast<float>(p));
    std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Catches an event missing from the clip as well as one the table lacks. It is fatal because
    // the loop below uses one index for both lists.
    ASSERT_EQ(m.log->heard.size(), want.size()) << row.clip << ": events heard and the table differ";
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(m.log->heard[i].first, want[i].first) << row.clip << " event " << i;
      // Heard on the frame that passes its time.
      EXPECT_NEAR(m.log->heard[i].second, want[i].second, kStep * 1.01f) << row.clip << " " << want[i].first;
    }
  }
}

TEST(AnimationEvents, EveryClipTheRunnerPlaysIsInTheTableOrFiresNothing) {
  // A clip that fires events the table does not know would go untimed here.
  const auto lib = Library(kContent);
  std::set<std::string> inTable;
  for (const EventCase& row : EventTable()) inTable.insert(row.clip);
  // Goes from the controller to the table, the opposite way to the timing test, and through every
  // layer. Only the clip's name is looked up here; the timing test compares the events themselves.
  for (const auto& layer : lib->Controller(kRunnerControllerName)->layers)
    for (const auto& s : layer.states)
      if (!s.clip->events.empty()) {
        EXPECT_TRUE(inTable.count(s.clip->name)) << s.clip->name << " (" << s.name << ")";
      }
}

TEST(AnimationEvents, AJumpReachesTheHoopBeforeItsEndIsJudged) {
  // StartJump flies the runner to the hoop in 0.35 s (0.25 s for an air dunk); SmashEnded and
  // OnJumpEnded then judge the jump. Judged earlier, the drop or the fall would start mid-flight.
  const auto lib = Library(kContent);
  const auto* runner = lib->Controller(kRunnerControllerName).get();
  // Gives the time of the first event of that name, or -1 when the clip has none. A missing end
  // event then fails the comparisons below, as 0.15 + 0.35 is more than -1.
  auto timeOf = [](const AnimationClip& c, std::string_view e) {
    for (const auto& ev : c.events)
      if (ev.name == e) return ev.time;
    return -1.0f;
  };
  for (std::string_view state : anim_names::kFake) {
    const AnimationClip& c = *runner->layers[0].states[static_cast<std::size_t>(runner->FindState(0, state))].clip;
    // With the table's dunk times, 0.15 + 0.35 = 0.5 against 0.7 leaves 0.2 s to spare. The small
    // margin lets a flight that ends exactly on the event pass despite rounding.
    EXPECT_LE(timeOf(c, "StartJump") + 0.35f, timeOf(c, "SmashEnded") + 1e-4f) << state;
    EXPECT_LE(timeOf(c, "StartJump") + 0.35f, timeOf(c, "OnJumpEnded") + 1e-4f) << state;
  }
  const AnimationClip& air =
      *runner->layers[0].states[static_cast<std::size_t>(runner->FindState(0, anim_names::kAirDunk))].clip;
  // By the table's times for RunnerAirDunk, the flight ends at 0.05 + 0.25 = 0.3, before the
  // judging at 0.5.
  EXPECT_LE(timeOf(air, "StartJump") + 0.25f, timeOf(air, "SmashEnded") + 1e-4f);
}

TEST(AnimationMotion, ADribbledBallMeetsTheFloorAtEachBounceAndComesBackToTheHand) {
  const auto lib = Library(kContent);
  for (const char* name : {"RunnerWalk", "RunnerJog", "RunnerRun", "RunnerDribble", "RunnerDribbleLow"}) {
    RigModel m(*lib, name);
    ASSERT_NE(m.clip, nullptr) << name;
    m.PoseAt(0.0f);
    float farthest = 0.0f, nearest = 1e9f;
    for (float t = 0.0f; t <= m.clip->length; t += kStep) {
      const Vector3 b = m.ball->position();
      // Distance to whichever hand is nearer in this pose, so a dribble may change hands without
      // counting as a lost ball.
      float d = 1e9f;
      for (const char* hand : {"LeftHand", "RightHand"}) {
        const Transform& h = m.Bone(hand);
        // The point measured from lies 0.05 along the hand bone's own x axis, and the sign mirrors
        // it between left and right.
        const float side = hand[0] == 'L' ? -1.0f : 1.0f;
        d = std::min(d, (h.TransformPoint({0.05f * side, 0, 0}) - b).Magnitude());
      }
      farthest = std::max(farthest, d);
      // The least distance over the whole clip, so a single pose closer than 0.15 + 0.08 = 0.23
      // meets the check below.
      nearest = std::min(nearest, d);
      m.animator->Advance(kStep);
    }
    // In the hand once a bounce, and never farther from it than the floor is from the hips.
    EXPECT_LT(nearest, kBallRadius + 0.08f) << name;
    EXPECT_LT(farthest, 0.9f) << name;
    for (const auto& e : m.clip->events) {
      // The height check below holds only for bounces, so any other event in these clips ends the
      // test.
      ASSERT_EQ(e.name, anim_names::kBounceBall) << name;
      // Starts afresh for each event, so where the loop above left the animator does not matter,
      // and a second bounce is measured apart from the first.
      m.PoseAt(e.time);
      // A ball resting on the floor has its centre one radius up, so heights from 0.13 to 0.17
      // pass.
      EXPECT_NEAR(m.ball->position().y, kBallRadius, 0.02f) << name << ": bounce heard off the floor at " << e.time;
    }
  }
}

}  // namespace

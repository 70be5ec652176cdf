/*
 * Checks how clip curves are sampled between and outside their keys, and that malformed clips,
 * controllers and rigs are refused with an error that leads back to the faulty entry. The JSON
 * sits in the code and goes straight to the FromJson functions under a made-up file name, so no
 * file is read. The parameterised refusal suites share one case struct: their test bodies load the
 * case's JSON, wait for a std::runtime_error and search its text for the file name and for the
 * fragment the case expects. Controllers also need a library to look clips up in, so those tests
 * fill one first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"

using namespace engine;

namespace {

TEST(ClipTest, CurvesInterpolateBetweenKeysAndHoldOutside) {
  AnimationClip clip = AnimationClip::FromJson(R"({"name": "Bob", "length": 2,
      "curves": [{"target": "Hips", "property": "position", "keys": [[0.5, 0, 1, 0], [1.5, 0, 3, 0]]},
                 {"target": "Hips", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]},
                 {"target": "Ball", "property": "active", "keys": [[0, 1], [1, 0]]}]})",
                                               "bob.clip.json");
  const auto& pos = clip.curves[0];
  // The keys sit at 0.5 and 1.5 s, so 0 lies before the first key and gives that key's value
  // unchanged, and 2 lies after the last and gives the last one's.
  EXPECT_EQ(AnimationClip::SampleVector(pos, 0.0f), (Vector3{0, 1, 0}));
  // Halfway between the keys: y = 1 + (3 - 1) * (1.0 - 0.5) / (1.5 - 0.5) = 2.
  EXPECT_EQ(AnimationClip::SampleVector(pos, 1.0f), (Vector3{0, 2, 0}));
  EXPECT_EQ(AnimationClip::SampleVector(pos, 2.0f), (Vector3{0, 3, 0}));
  // Halfway from 0 to 90 degrees about y is 45. The two rotations are compared by the angle
  // between them, with a little room for rounding.
  EXPECT_NEAR(Quaternion::Angle(AnimationClip::SampleRotation(clip.curves[1], 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f,
              0.05f);
  // An active curve steps instead of blending: the key [0, 1] holds right up to 1 s, and the key
  // [1, 0] takes over at exactly 1 s.
  EXPECT_TRUE(AnimationClip::SampleActive(clip.curves[2], 0.99f));
  EXPECT_FALSE(AnimationClip::SampleActive(clip.curves[2], 1.0f));
}

TEST(ClipTest, SamplingFromAHintGivesTheBitsOfAFreshSearch) {
  // A player keeps the key it sampled last and samples on from there, forwards, backwards and
  // across loops; the shortcuts for rotations (before the first key, after the last, between two
  // equal keys, one of them with a -0 component) must give what Slerp and a normalisation give.
  AnimationClip clip = AnimationClip::FromJson(R"({"name": "Wave", "length": 2,
      "curves": [{"target": "Arm", "property": "position",
                  "keys": [[0.2, 0, 1, 0], [0.7, 2, 1, 0], [0.9, 2, 1, 0], [1.6, -1, 0, 3]]},
                 {"target": "Arm", "property": "rotation",
                  "keys": [[0.2, 10, 20, 30], [0.5, 10, 20, 30], [0.8, 0, -0.0, 170], [0.9, 0, -0.0, 170],
                           [1.2, -40, 200, 5], [1.7, 33, 1, 2]]},
                 {"target": "Ball", "property": "active", "keys": [[0, 1], [0.5, 0], [1.1, 1]]}]})",
                                               "wave.clip.json");
  // Compares raw bytes, so 0 and -0 count as different and a result that is merely close fails.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // One hint for each curve, carried from one time to the next. Resetting them inside the loop
  // would only test a fresh start again and again.
  std::uint32_t hints[3] = {0, 0, 0};
  // The times first rise through each span of the rotation curve, hitting some keys exactly (0.2,
  // 0.5, 0.9, 1.7), and run past the last key. Then 2.0 to 0.1 jumps back as a loop does, and 0.85
  // to 0.84 is a small step backwards within one span.
  for (float t : {0.0f,  0.2f, 0.21f, 0.35f, 0.5f, 0.6f,  0.81f, 0.85f, 0.9f,  1.0f,
                  1.65f, 1.7f, 2.0f,  0.1f,  1.3f, 0.55f, 0.85f, 0.84f, 1.19f, 0.2f}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(
        same(AnimationClip::SampleVector(clip.curves[0], t, hints[0]), AnimationClip::SampleVector(clip.curves[0], t)));
    // SampleLocalRotation has to give a rotation that is already normalised, so the plain sample
    // is normalised before the two are compared.
    EXPECT_TRUE(same(AnimationClip::SampleLocalRotation(clip.curves[1], t, hints[1]),
                     AnimationClip::SampleRotation(clip.curves[1], t).Normalized()));
    EXPECT_EQ(AnimationClip::SampleActive(clip.curves[2], t, hints[2]), AnimationClip::SampleActive(clip.curves[2], t));
  }
  // Spans run parallel to the keys, one for each key. This is an ASSERT because the lines below
  // index into them.
  ASSERT_EQ(clip.curves[1].spans.size(), clip.curves[1].keys.size());
  // Keys 0 and 1 are both (10, 20, 30) and keys 2 and 3 are both (0, -0, 170), so spans 0 and 2
  // have nothing to interpolate. Span 1 turns from the first of these rotations to the second and
  // must not be marked as holding.
  EXPECT_TRUE(clip.curves[1].spans[0].holdsToNext);
  EXPECT_TRUE(clip.curves[1].spans[2].holdsToNext);
  EXPECT_FALSE(clip.curves[1].spans[1].holdsToNext);
  // The same curve built in code without its spans samples the same.
  AnimationClip::Curve bare = clip.curves[1];
  // With no spans the sampler has to work from the keys alone; indexing spans by key here would
  // read from an empty vector.
  bare.spans.clear();
  std::uint32_t hint = 0;
  for (float t : {0.0f, 0.3f, 0.85f, 1.0f, 1.9f}) {
    EXPECT_TRUE(same(AnimationClip::SampleLocalRotation(bare, t, hint),
                     AnimationClip::SampleRotation(clip.curves[1], t).Normalized()))
        << t;
  }
}

// One refusal case, used by the clip, controller and rig suites alike.
struct BadContent {
  // Also becomes the end of the test's name, through the lambda that closes each
  // INSTANTIATE_TEST_SUITE_P, so it must be unique within its suite and made of letters and
  // digits.
  const char* name;
  // googletest finds this by argument-dependent lookup. Without it a case would be printed as its
  // raw bytes, which are pointers here and can differ from run to run.
  friend void PrintTo(const BadContent& c, std::ostream* os) { *os << c.name; }  // listed by name
  const char* json;
  const char* mentions;  // part of the error message
};

class BadClip : public ::testing::TestWithParam<BadContent> {};

// The case passes only if FromJson throws: getting as far as FAIL means the content was accepted.
// Only std::runtime_error is caught, so an exception of an unrelated type fails the test too.
TEST_P(BadClip, IsRefusedWithFileAndEntry) {
  try {
    AnimationClip::FromJson(GetParam().json, "clips/bad.clip.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    const std::string msg = e.what();
    // The file name and the fragment are searched for separately, so the wording between them is
    // free to change.
    EXPECT_NE(msg.find("clips/bad.clip.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find(GetParam().mentions), std::string::npos) << msg;
  }
}

// Numbers are refused at two levels. 1e999 and -1e400 exceed a double (about 1.8e308), so the
// parser itself rejects them; 1e300 and 1e39 fit a double but not a float (about 3.4e38). Indices
// in a fragment count from 0: keys[1][2] is the third number of the second key, the -1e400 in
// [0.5, 1, -1e400, 1]. The control character must come back as the visible text \x1B and not as
// the raw byte. BrokenUtf8 is an ordinary literal because a raw string would keep \xff as four
// characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadClip,
    ::testing::Values(
        BadContent{"NotJson", R"({"name": )", "JSON"}, BadContent{"NoLength", R"({"name": "A"})", "missing \"length\""},
        BadContent{"ZeroLength", R"({"name": "A", "length": 0})", "more than 0"},
        BadContent{"KeysGoBack",
                   R"({"name": "A", "length": 1, "curves": [{"target": "x", "property": "scale",
                       "keys": [[0.5, 1, 1, 1], [0.2, 1, 1, 1]]}]})",
                   "curves[0].keys[1]: key times must rise"},
        BadContent{
            "KeyTooShort",
            R"({"name": "A", "length": 1, "curves": [{"target": "x", "property": "position", "keys": [[0, 1]]}]})",
            "expected [time, x, y, z]"},
        BadContent{"UnknownProperty",
                   R"({"name": "A", "length": 1, "curves": [{"target": "x", "property": "colour", "keys": [[0, 1]]}]})",
                   "colour"},
        BadContent{"EventAfterTheEnd", R"({"name": "A", "length": 1, "events": [{"time": 1.5, "name": "Late"}]})",
                   "events[0]: time outside the clip"},
        // A number the parser itself refuses is reported at its entry, as every other bad value.
        BadContent{"LengthBeyondADouble", R"({"name": "A", "length": 1e999})",
                   "length: bad JSON: number overflow parsing '1e999'"},
        BadContent{"KeyBeyondADouble",
                   R"({"name": "A", "length": 1, "curves": [{"target": "x", "property": "scale",
                       "keys": [[0, 1, 1, 1], [0.5, 1, -1e400, 1]]}]})",
                   "curves[0].keys[1][2]: bad JSON"},
        BadContent{"LengthBeyondAFloat", R"({"name": "A", "length": 1e300})", "length: 1e+300 is outside"},
        BadContent{"KeyValueBeyondAFloat",
                   R"({"name": "A", "length": 1, "curves": [{"target": "x", "property": "position",
                       "keys": [[0, 1e39, 0, 0]]}]})",
                   "curves[0].keys[0]: 1e+39 is outside"},
        BadContent{"ControlCharacterInAName", R"({"name": "A\u001b[2J"})", "clip \"A\\x1B[2J\": missing \"length\""},
        BadContent{"BrokenUtf8", "{\"name\": \"A\xff\"}", "name: bad JSON: parse error"},
        BadContent{"DeeplyNested",
                   "{\"name\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
                   "nested more than 32 deep"}),
    [](const ::testing::TestParamInfo<BadContent>& i) { return std::string(i.param.name); });

class BadController : public ::testing::TestWithParam<BadContent> {};

TEST_P(BadController, IsRefusedWithFileAndEntry) {
  AnimationLibrary lib;
  // States refer to clips by name, so Idle has to be in the library for a case to get past the
  // clip lookup and fail for its own reason. Running is left out, which is what MissingClip
  // depends on.
  lib.AddClip(std::make_shared<AnimationClip>(AnimationClip::FromJson(R"({"name": "Idle", "length": 1})", "idle")));
  try {
    AnimatorController::FromJson(GetParam().json, "controllers/bad.controller.json", lib);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("controllers/bad.controller.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find(GetParam().mentions), std::string::npos) << msg;
  }
}

// A state's clip must be loaded, its next and the layer's defaultState must name existing states,
// state names may not repeat in a layer, and a speedParameter must be declared.
// ParameterBeyondADouble also has an empty layer list, a fault in itself as NoLayers shows, but
// the parameter is what must be reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadController,
    ::testing::Values(
        BadContent{"MissingClip", R"({"name": "C", "layers": [{"states": [{"name": "Run", "clip": "Running"}]}]})",
                   "\"Running\", which is not loaded"},
        BadContent{"UnknownNext",
                   R"({"name": "C", "layers": [{"states": [{"name": "Turn", "clip": "Idle", "next": "Runn"}]}]})",
                   "\"Runn\", which is not a state"},
        BadContent{
            "UnknownDefault",
            R"({"name": "C", "layers": [{"defaultState": "Walk", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
            "default state \"Walk\""},
        BadContent{
            "TwiceTheSameState",
            R"({"name": "C", "layers": [{"states": [{"name": "Idle", "clip": "Idle"}, {"name": "Idle", "clip": "Idle"}]}]})",
            "appears twice"},
        BadContent{
            "UndeclaredSpeedParameter",
            R"({"name": "C", "layers": [{"states": [{"name": "Idle", "clip": "Idle", "speedParameter": "S"}]}]})",
            "parameter \"S\""},
        BadContent{"NoLayers", R"({"name": "C", "layers": []})", "at least one layer"},
        BadContent{"SpeedBeyondAFloat",
                   R"({"name": "C", "layers": [{"states": [{"name": "Idle", "clip": "Idle", "speed": 1e300}]}]})",
                   "states[0].speed: 1e+300 is outside"},
        BadContent{"ParameterBeyondADouble", R"({"name": "C", "parameters": {"Speed": -1e999}, "layers": []})",
                   "parameters.Speed: bad JSON: number overflow"}),
    [](const ::testing::TestParamInfo<BadContent>& i) { return std::string(i.param.name); });

// A clip or controller far larger than any character needs, built as text.
std::string Repeated(const std::string& head, const std::string& item, int count, const std::string& tail) {
  // Gives head, then count copies of item with commas between, then tail: a count of 3 gives head,
  // "x, x, x", tail.
  std::string out = head;
  // No comma goes before the first item. A leading one would be bad JSON, and the content would
  // then be refused for its syntax instead of its size.
  for (int i = 0; i < count; ++i) out += (i ? ", " : "") + item;
  return out + tail;
}

// Each case goes just one past a limit: 1025 curves where 1024 are allowed, 10001 keys for 10000,
// 17 layers for 16. The repeated keys all share the time 0.5, yet it is their number that must be
// reported.
TEST(ContentSizeTest, AbsurdlyLargeContentIsRefusedWithItsEntry) {
  AnimationLibrary lib;
  lib.AddClip(std::make_shared<AnimationClip>(AnimationClip::FromJson(R"({"name": "Idle", "length": 1})", "idle")));
  const std::string curve = R"({"target": "x", "property": "scale", "keys": [[0, 1, 1, 1]]})";
  const std::string layer = R"({"states": [{"name": "Idle", "clip": "Idle"}]})";
  // The JSON is built at run time, so a case owns it as a std::string, where BadContent only
  // points at literals. The flag picks the loader.
  struct Case {
    std::string json;
    bool controller;
    const char* mentions;
  } cases[] = {
      {Repeated(R"({"name": "A", "length": 1, "curves": [)", curve, 1025, "]}"), false,
       "clip \"A\".curves: 1025 curves: at most 1024 are allowed"},
      {Repeated(R"({"name": "A", "length": 1, "curves": [{"target": "x", "property": "active", "keys": [)", "[0.5, 1]",
                10001, "]}]}"),
       false, "curves[0].keys: 10001 keys: at most 10000 are allowed"},
      {Repeated(R"({"name": "C", "layers": [)", layer, 17, "]}"), true,
       "controller \"C\".layers: 17 layers: at most 16 are allowed"},
  };
  for (const Case& c : cases) {
    try {
      if (c.controller)
        AnimatorController::FromJson(c.json, "big.json", lib);
      else
        AnimationClip::FromJson(c.json, "big.json");
      // ADD_FAILURE does not return from the test as FAIL would, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.mentions;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

class BadRig : public ::testing::TestWithParam<BadContent> {};

TEST_P(BadRig, IsRefusedWithFileAndEntry) {
  try {
    Rig::FromJson(GetParam().json, "rigs/bad.rig.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("rigs/bad.rig.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find(GetParam().mentions), std::string::npos) << msg;
  }
}

// Puts a ragdoll value into a rig of one bone by joining adjacent string literals, so body must
// itself be a literal and not a variable. RAGDOLL("5") gives a bone whose ragdoll is the number 5;
// the closing part ends the bone, the list and the rig.
#define RAGDOLL(body) R"({"name": "r", "bones": [{"name": "Hips", "ragdoll": )" body "}]}"
// The messages quote a number as the parser prints it, not as it was typed: 1e10 comes back as
// 10000000000.0 and 1e300 as 1e+300, so the fragments are written that way.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRig,
    ::testing::Values(
        // Converted to an int: out of range must be refused before the conversion.
        BadContent{"DirectionFarOutOfRange", RAGDOLL(R"({"direction": 1e10})"),
                   "bones[0].ragdoll.direction: 10000000000.0 is not a whole number from 0 to 2"},
        BadContent{"DirectionNotWhole", RAGDOLL(R"({"direction": 1.5})"), "1.5 is not a whole number from 0 to 2"},
        BadContent{"DirectionNegative", RAGDOLL(R"({"direction": -1})"), "-1 is not a whole number from 0 to 2"},
        BadContent{"RadiusBeyondAFloat", RAGDOLL(R"({"radius": 1e300})"), "ragdoll.radius: 1e+300 is outside"},
        BadContent{"NegativeSwing", RAGDOLL(R"({"swing1": -5})"), "ragdoll.swing1: -5 is outside 0.0 to 180.0"},
        BadContent{"RagdollNotAnObject", RAGDOLL("5"), "bones[0].ragdoll: expected {...}"},
        BadContent{"PositionBeyondAFloat", R"({"name": "r", "bones": [{"name": "Hips", "position": [0, 1e39, 0]}]})",
                   "bones[0].position: 1e+39 is outside"}),
    [](const ::testing::TestParamInfo<BadContent>& i) { return std::string(i.param.name); });
#undef RAGDOLL

TEST(RigTest, BonesMustComeAfterTheirParents) {
  // No bone called Knee is in the list, so Leg has nothing to hang from and the whole rig is
  // refused.
  EXPECT_THROW(Rig::FromJson(R"({"name": "r", "bones": [{"name": "Hips"}, {"name": "Leg", "parent": "Knee"}]})", "r"),
               std::runtime_error);
  // The accepted order: Hips is already listed when Leg names it as its parent.
  Rig rig = Rig::FromJson(R"({"name": "r", "bones": [{"name": "Hips"}, {"name": "Leg", "parent": "Hips"}]})", "r");
  // A curve's target is the path down from the root bone, joined with slashes, so Leg is reached
  // as Hips/Leg.
  AnimationClip fits = AnimationClip::FromJson(
      R"({"name": "a", "length": 1, "curves": [{"target": "Hips/Leg", "property": "scale", "keys": [[0, 1, 1, 1]]}]})",
      "a");
  // Loading a clip by itself does not compare its targets with a rig, so this one loads although
  // no bone is called Tail.
  AnimationClip strays = AnimationClip::FromJson(
      R"({"name": "b", "length": 1, "curves": [{"target": "Tail", "property": "scale", "keys": [[0, 1, 1, 1]]}]})",
      "b");
  // MissingBones lists the targets that the rig does not have; an empty list means that the clip
  // fits.
  EXPECT_TRUE(rig.MissingBones(fits).empty());
  EXPECT_EQ(rig.MissingBones(strays), (std::vector<std::string>{"Tail"}));
}

}  // namespace

/*
 * Loads whole folders through AnimationLibrary::LoadDirectory. The project's own content must
 * load, build a character and play on it, while small folders written by the tests must be refused
 * with an error that names the offending file. The paths come from macros that the build has to
 * define as string literals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AnimFixture.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/TempDirectory.h"

using namespace engine;

namespace {

const std::string kContent = std::string(COURTDASH_SOURCE_DIR) + "/content/anim";

TEST(AnimContentTest, TheContentFolderLoadsAndTheHumanoidRigHasItsHips) {
  AnimationLibrary lib;
  lib.LoadDirectory(kContent);
  auto rig = lib.FindRig("humanoid");
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->bones.front().name, "mixamorig:Hips");
  int bodies = 0;
  // has_value() counts as 0 or 1, so this adds up the bones that have a ragdoll part.
  for (const auto& b : rig->bones) bodies += b.ragdoll.has_value();
  EXPECT_EQ(bodies, 15);
  EXPECT_TRUE(lib.Controller("SampleCharacter"));
}

TEST(AnimContentTest, ASampleCharacterBuiltFromTheRigPlaysItsTurnAndHearsItsEnd) {
  AnimationLibrary lib;
  lib.LoadDirectory(kContent);
  World world;
  GameObject* model = world.Create("Model");
  Transform& hips = lib.FindRig("humanoid")->Build(model->transform());
  EXPECT_EQ(hips.gameObject().name(), "mixamorig:Hips");
  EXPECT_EQ(hips.childCount(), 3);
  EXPECT_TRUE(model->transform().Find(
      "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/mixamorig:Head"));
  auto* animator = model->AddComponent<Animator>();
  animator->SetController(lib.Controller("SampleCharacter"));
  auto* log = model->AddComponent<anim_test::EventLog>();
  animator->Play("Turn");
  // 40 frames are about 0.67 s. By then Turn must have ended, sent its event exactly once and gone
  // on to IDLE.
  for (int i = 0; i < 40; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(log->Count("SpinEnded"), 1);
  EXPECT_EQ(animator->currentStateName(), "IDLE");
}

TEST(AnimContentTest, AClipThatDoesNotFitItsRigStopsTheLoad) {
  const std::string dir = std::string(COURTDASH_BUILD_DIR) + "/anim_content_test";
  std::filesystem::create_directories(dir);
  {
    // The streams are temporaries, so each file is flushed and closed at the end of its statement,
    // before LoadDirectory reads it.
    std::ofstream(dir + "/r.rig.json") << R"({"name": "r", "bones": [{"name": "Hips"}]})";
    std::ofstream(dir + "/wave.clip.json")
        << R"({"name": "Wave", "rig": "r", "length": 1, "curves": [{"target": "Hand", "property": "scale", "keys": [[0, 1, 1, 1]]}]})";
  }
  AnimationLibrary lib;
  try {
    lib.LoadDirectory(dir);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("wave.clip.json: clip \"Wave\" animates \"Hand\""), std::string::npos)
        << e.what();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

TEST(AnimContentTest, AnEntryNamedAsContentThatIsNoFileStopsTheLoadByName) {
  testsupport::TempDirectory dir;
  // The name marks the entry as a clip. Skipping it quietly would hide that a clip was never
  // loaded.
  std::filesystem::create_directory(dir.path() / "wave.clip.json");
  AnimationLibrary lib;
  try {
    lib.LoadDirectory(dir.path().string());
    FAIL() << "a directory named as a clip was left out without a word";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("wave.clip.json' is a directory, not a regular file"), std::string::npos)
        << e.what();
  }
}

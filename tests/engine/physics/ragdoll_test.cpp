/*
 * Builds a humanoid rig with its ragdoll bodies and steps the world twice: first kinematic, where
 * the head must hold its height, then dynamic, where the body must collapse. Joint offsets
 * recorded between the two phases are the reference for checking that no limb separated during the
 * fall.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Rig.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

TEST(RagdollTest, TheHumanoidFallsInOnePieceAndComesToRestOnTheTrack) {
  AnimationLibrary lib;
  lib.LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
  World world;
  world.GetSystem<PhysicsSystem>().EnableGroundPlane(0.0f);
  GameObject* defender = world.Create("Defender");
  defender->transform().SetPosition({0, 0.2f, 5});
  lib.FindRig("humanoid")->Build(defender->transform());
  std::vector<Rigidbody*> bodies = RagdollBuilder::Build(defender->transform(), *lib.FindRig("humanoid"));
  ASSERT_EQ(bodies.size(), 15u);
  // Ten frames are 0.2 s; free fall in that time would drop the head roughly 0.2 m, far outside
  // the 1 mm tolerance below.
  for (int i = 0; i < 10; ++i) world.Frame(0.02);
  Transform* head = defender->transform().Find(
      "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/mixamorig:Head");
  ASSERT_TRUE(head);
  EXPECT_NEAR(head->position().y, 1.79f, 1e-3f) << "kinematic: the bones stay in their pose";

  // Where each jointed bone's pivot sits in the body that holds it, in the bind pose.
  std::vector<Vector3> restInParent;
  for (Rigidbody* b : bodies) {
    auto* joint = b->GetComponent<CharacterJoint>();
    // Jointless bodies store a zero placeholder so that index i still matches bodies[i] in the
    // later check.
    restInParent.push_back(joint ? joint->connectedBody()->transform().InverseTransformPoint(b->transform().position())
                                 : Vector3::zero());
  }

  // The defender's SetRagdoll(true).
  for (Rigidbody* b : bodies) {
    b->SetVelocity(Vector3::zero());
    b->SetIsKinematic(false);
  }
  // 4 s of simulated time; joints are checked only at the end, so brief stretching on impact goes
  // unmeasured.
  for (int i = 0; i < 200; ++i) world.Frame(0.02);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    auto* joint = bodies[i]->GetComponent<CharacterJoint>();
    if (!joint) continue;
    // Mapping through the parent's current pose lets the joint bend freely; only separation at the
    // pivot adds distance.
    const Vector3 held = joint->connectedBody()->transform().TransformPoint(restInParent[i]);
    EXPECT_LT(Vector3::Distance(held, bodies[i]->transform().position()), 0.05f) << bodies[i]->name() << " came loose";
  }
  EXPECT_LT(head->position().y, 0.6f) << "the head came down";
  for (Rigidbody* b : bodies) {
    EXPECT_GT(b->transform().position().y, -0.05f) << b->name() << " went through the ground";
    EXPECT_LT(b->velocity().Magnitude(), 0.5f) << b->name() << " is still moving";
  }
}

}  // namespace

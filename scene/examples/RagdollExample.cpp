/*
 * Drops a mannequin from its animated pose and reports how it landed. Build loads the rig from
 * contentDir, which must be set beforehand, creates the bones, hangs primitive shapes on them and
 * has RagdollBuilder make the bodies. GoLimp later releases those bodies to the physics, and Facts
 * reads the head and the bodies through the references Build kept. A missing rig or bone ends
 * Build with an exception.
 */
#include "scene/examples/RagdollExample.h"

#include <stdexcept>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Rig.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "scene/examples/ExampleKit.h"
#include "scene/examples/ProbeSheet.h"

using namespace engine;
using namespace example_kit;

namespace {
/// Switches the ragdoll's bodies from animated (kinematic) to simulated after `after` seconds.
class GoLimp : public Component {
 public:
  std::vector<ComponentRef<Rigidbody>> bodies;
  float after = 0.5f;
  void Update() override {
    // Compares the clock itself, not the time since Build. The list is emptied after the release,
    // so this happens once and later frames return here.
    if (Time::time() < after || bodies.empty()) return;
    for (auto& ref : bodies)
      if (Rigidbody* b = ref.Get()) {
        // Clears the velocity before the release, so the fall starts from rest.
        b->SetVelocity(Vector3::zero());
        b->SetIsKinematic(false);
      }
    bodies.clear();
  }
};

// Searches depth first and returns the first match, or null. The root's own name is not tested.
Transform* FindBone(Transform& root, const std::string& name) {
  for (Transform* c : root.children()) {
    if (c->gameObject().name() == "mixamorig:" + name) return c;
    if (Transform* deeper = FindBone(*c, name)) return deeper;
  }
  return nullptr;
}

Transform* Bone(Transform& root, const std::string& name) {
  if (Transform* t = FindBone(root, name)) return t;
  throw std::runtime_error("the humanoid rig has no bone mixamorig:" + name);
}
}  // namespace

void RagdollExample::Build(World& w) {
  AnimationLibrary anims;
  anims.LoadDirectory(contentDir + "/anim");
  const auto rig = anims.FindRig("humanoid");
  if (!rig) throw std::runtime_error("content/anim: no humanoid rig");
  Sun(w);
  Floor(w);
  // The floor mesh is only drawn; this plane is what the bodies land on.
  w.GetSystem<PhysicsSystem>().EnableGroundPlane(0.0f);
  camera_ = LookAt(w, {0.8f, 2.2f, -6}, {0, 0.8f, 0});
  for (float x : {-1.4f, 1.4f})
    Solid(w, "Pillar", nullptr, MeshFactory::Cylinder(), Color::Hex(0xFFC21A), {x, 1.0f, 2.5f}, {0.6f, 1.0f, 0.6f});

  // A mannequin of primitives on the rig's bones; the ragdoll parts carry it as it falls.
  GameObject* model = Make(w, "Mannequin", nullptr, {0, 0.05f, 0});
  Transform& root = model->transform();
  // The bones must exist before the Bone calls below, which throw when a name is not found.
  rig->Build(root);
  auto capsule = MeshFactory::Capsule();
  const Color jersey = Color::Hex(0xE8323F), skin = Color::Hex(0xC98B5E);
  Solid(w, "Torso", Bone(root, "Spine1"), capsule, jersey, {0, 0.1f, 0}, {0.46f, 0.25f, 0.3f});
  Solid(w, "Head", Bone(root, "Head"), MeshFactory::Sphere(), skin, {0, 0.11f, 0}, {0.3f, 0.33f, 0.3f});
  for (const std::string side : {"Left", "Right"}) {
    // Mirrors the arm offset: -0.13 along the bone's x on the left, 0.13 on the right. The 90
    // degree turn lays the capsule along that axis.
    const float x = side == "Left" ? -1.0f : 1.0f;
    for (const char* arm : {"Arm", "ForeArm"})
      Solid(w, arm, Bone(root, side + arm), capsule, skin, {0.13f * x, 0, 0}, {0.12f, 0.14f, 0.12f})
          ->transform()
          .SetLocalEulerAngles({0, 0, 90});
    Solid(w, "Thigh", Bone(root, side + "UpLeg"), capsule, jersey, {0, -0.22f, 0}, {0.18f, 0.22f, 0.18f});
    Solid(w, "Shin", Bone(root, side + "Leg"), capsule, skin, {0, -0.2f, 0}, {0.14f, 0.21f, 0.14f});
  }
  head_ = Bone(root, "Head");
  auto* limp = model->AddComponent<GoLimp>();
  for (Rigidbody* b : RagdollBuilder::Build(root, *rig)) {
    // The bodies are listed twice because GoLimp empties its own list, while Facts still needs
    // them after the fall.
    limp->bodies.push_back(b);
    bodies_.push_back(b);
  }
}

void RagdollExample::AddProbes(ProbeSheet& sheet) const {
  // Wherever the mannequin lies, the pillars beside it stand: they are the landmarks.
  for (float x : {-1.4f, 1.4f})
    for (float y : {0.5f, 1.0f, 1.5f})
      sheet.Point("pillar " + std::to_string(x) + " " + std::to_string(y), {x, y, 2.2f}, "yellow");
  sheet.Region("floor", {200, 30, 140, 40}, "grey", 0.9f);  // the bottom of the screen, near the camera
}

std::vector<std::pair<std::string, bool>> RagdollExample::Facts() const {
  const Transform* head = head_.Get();
  // An empty list must not pass, so both flags start false without bodies. A single lost body also
  // fails both. The limit of -0.05 lets a body's origin sink slightly below the floor.
  bool aboveFloor = !bodies_.empty(), resting = !bodies_.empty();
  for (const auto& ref : bodies_) {
    const Rigidbody* b = ref.Get();
    aboveFloor = aboveFloor && b && b->transform().position().y > -0.05f;
    resting = resting && b && b->velocity().Magnitude() < 0.5f;
  }
  return {{"the ragdoll fell", head && head->position().y < 0.6f},
          {"no part went through the floor", aboveFloor},
          {"it came to rest", resting}};
}

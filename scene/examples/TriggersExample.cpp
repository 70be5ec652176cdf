/*
 * Rolls a ball through a gate and counts how often the gate's trigger fires. Roller moves the ball
 * in FixedUpdate, the ball's entry into the gate's box calls OnTriggerEnter on GateLamp, and that
 * component counts the entry and recolours the lamp. Build wires these together and keeps the
 * GateLamp in lamp_, from which Facts reads the count.
 */
#include "scene/examples/TriggersExample.h"

#include <algorithm>
#include <string>

#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "scene/examples/ExampleKit.h"
#include "scene/examples/ProbeSheet.h"

using namespace engine;
using namespace example_kit;

/// Lights its lamp when something enters the gate's trigger, and counts the entries.
class GateLamp : public Component {
 public:
  std::string TypeName() const override { return "GateLamp"; }
  ComponentRef<MeshRenderer> lamp;  // on another object: a weak reference
  int entries = 0;
  void OnTriggerEnter(Collider&) override {
    // Counted before the lamp is looked up, so the count stays right even if the lamp object is
    // gone.
    ++entries;
    MaterialPropertyBlock lit;
    lit.SetColor("_Color", Color::Hex(0x35E06E));
    if (MeshRenderer* r = lamp.Get()) r->SetPropertyBlock(lit);
  }
};

namespace {
/// Rolls its kinematic body along +z in the fixed step until it reaches `stopAt`.
class Roller : public Component {
 public:
  float speed = 3.0f;  // metres per second
  float stopAt = 6.0f;
  void FixedUpdate() override {
    Vector3 p = transform().position();
    if (p.z >= stopAt) return;
    // The min makes the last step land exactly on stopAt: from z = 5.98 a step of 0.06 gives 6.0
    // and not 6.04, and the test above then ends the motion.
    transform().SetPosition({p.x, p.y, std::min(stopAt, p.z + speed * Time::deltaTime())});
    transform().Rotate({speed * Time::deltaTime() * 180.0f, 0, 0}, false);
  }
};
}  // namespace

void TriggersExample::Build(World& w) {
  Sun(w);
  Floor(w);
  camera_ = LookAt(w, {8, 5, -10}, {0, 1.2f, -0.5f}, 55.0f);

  GameObject* gate = Make(w, "Gate", nullptr, {0, 0, 0});
  const Color blue = Color::Hex(0x2F6BFF);
  Solid(w, "PostL", &gate->transform(), MeshFactory::Box(), blue, {-1.5f, 1.25f, 0}, {0.3f, 2.5f, 0.3f});
  Solid(w, "PostR", &gate->transform(), MeshFactory::Box(), blue, {1.5f, 1.25f, 0}, {0.3f, 2.5f, 0.3f});
  Solid(w, "Beam", &gate->transform(), MeshFactory::Box(), blue, {0, 2.6f, 0}, {3.3f, 0.3f, 0.3f});
  GameObject* bulb = Solid(w, "Lamp", &gate->transform(), MeshFactory::Sphere(), Color::Hex(0x555A66), {0, 3.1f, 0},
                           Vector3::one() * 0.6f);
  auto* zone = gate->AddComponent<BoxCollider>();
  zone->SetCenter({0, 1.25f, 0});
  // Fills the opening: the posts' inner faces are at x = -1.35 and 1.35, which is 2.7 apart. The
  // box's near face is at z = -0.2, so a ball of radius 0.5 touches it when its centre reaches z =
  // -0.7.
  zone->SetSize({2.7f, 2.5f, 0.4f});
  zone->SetIsTrigger(true);
  auto* lamp = gate->AddComponent<GateLamp>();
  lamp->lamp = bulb->GetComponent<MeshRenderer>();
  lamp_ = lamp;

  GameObject* ball = Solid(w, "Ball", nullptr, MeshFactory::Sphere(), Color::Hex(0xF07A24), {0, 0.5f, -4});
  // Kinematic, so that Roller and not the forces of the simulation places the ball. It starts at z
  // = -4, well outside the trigger, so that there is an entry to report.
  ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  ball->AddComponent<Roller>();
}

void TriggersExample::AddProbes(ProbeSheet& sheet) const {
  // The gate stands still whatever the ball does: its posts are the landmarks.
  for (float y : {0.6f, 1.2f, 1.8f}) {
    sheet.Point("left post " + std::to_string(y), {-1.5f, y, 0}, "blue");
    sheet.Point("right post " + std::to_string(y), {1.5f, y, 0}, "blue");
  }
  sheet.Region("floor", {200, 30, 140, 40}, "grey", 0.9f);  // the bottom of the screen, near the camera
}

std::vector<std::pair<std::string, bool>> TriggersExample::Facts() const {
  // -1 stands for a missing GateLamp and fails both facts, as 0 does; a count of 2 passes the
  // first and fails the second.
  const int n = lamp_ ? lamp_->entries : -1;
  return {{"the trigger fired", n >= 1}, {"it fired once for one pass", n == 1}};
}

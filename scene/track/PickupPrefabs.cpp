/*
 * Builds what the runner meets on the road, balls singly or in rows, barbells and cones, as object
 * trees with their game controller on the root. A builder makes the root, wires the controller's
 * fields and returns the root for the caller to place. Balls and barbells keep the trigger on the
 * root and the spinning look on a child, so the turning does not move the trigger. The order in
 * which children are made matters where a comment gives a child's index.
 */
#include "scene/track/PickupPrefabs.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/CollectableBarbellController.h"
#include "game/track/CollectableController.h"
#include "game/track/CollectableHolderController.h"
#include "game/track/ConeController.h"
#include "scene/prefabs/Basketball.h"
#include "scene/track/Spinner.h"

using namespace engine;

namespace track_prefab {

namespace {

// A soft looping glow around a pickup's look.
GameObject* IdleGlow(World& w, Transform* parent, Color color) {
  GameObject* g = Make(w, "Glow", parent, {});
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->looping = true;
  ps->playOnAwake = true;
  ps->duration = 1.0f;
  // With lifetimes of 0.6 to 0.9 s this keeps about 6 to 9 particles alive at once.
  ps->rateOverTime = 10.0f;
  ps->shape = ParticleSystem::Shape::Sphere;
  ps->radius = 0.35f;
  ps->startSpeed = {0.2f, 0.5f};
  ps->startLifetime = {0.6f, 0.9f};
  ps->startSize = {0.1f, 0.18f};
  ps->startColors = {color};
  return g;
}

}  // namespace

GameObject* BuildBall(World& w, const TrackKit& kit, Transform* parent) {
  const Meshes& m = kit.m;
  GameObject* root = Make(w, "Ball", parent, {});
  auto* ball = root->AddComponent<CollectableController>();
  ball->m_Collider = TriggerBox(root, {1.1f, 1.6f, 1.1f}, {0, 0.8f, 0});
  GameObject* look = Make(w, "Look", &root->transform(), {0, 0.85f, 0});  // child 0
  look->AddComponent<Spinner>();
  GameObject* good = prefab::Basketball(w, m, &look->transform(), {}, 0.7f);
  GameObject* bad = Make(w, "BadBall", &look->transform(), {});
  Part(w, "Core", &bad->transform(), m.sphere, kit.ballBad, {}, {0.7f, 0.7f, 0.7f});
  // Spikes make a bad ball read as bad before its colour does.
  for (int i = 0; i < 6; ++i) {
    // One spike per axis direction: 0 and 1 go up and down, 2 and 3 along x, 4 and 5 along z. For
    // i = 3 the spike sits at x -0.38, just outside the core's radius of 0.35.
    const Vector3 dir = i < 2   ? Vector3{0, i == 0 ? 1.0f : -1.0f, 0}
                        : i < 4 ? Vector3{i == 2 ? 1.0f : -1.0f, 0, 0}
                                : Vector3{0, 0, i == 4 ? 1.0f : -1.0f};
    // Turns the upright capsule onto its axis. A capsule is the same at both ends, so opposite
    // spikes share one rotation.
    const Vector3 euler = i < 2 ? Vector3{0, 0, 0} : i < 4 ? Vector3{0, 0, 90} : Vector3{90, 0, 0};
    Part(w, "Spike", &bad->transform(), m.capsule, kit.red, dir * 0.38f, {0.12f, 0.12f, 0.12f}, euler);
  }
  ball->goodObject = ObjectRef(*good);
  ball->badObject = ObjectRef(*bad);
  ball->goodParticleB = ObjectRef(*IdleGlow(w, &look->transform(), Color::Hex(0xFFB347)));
  ball->badParticleB = ObjectRef(*IdleGlow(w, &look->transform(), Color::Hex(0xB36BFF)));
  // A good ball until the level says otherwise: one look at a time, also before OnLevelInit.
  bad->SetActive(false);
  ball->badParticleB.Get()->SetActive(false);
  // Both bursts hang on the root, not on the look, so hiding the look does not cut them off.
  ball->collectedParticle = ObjectRef(*PickupBurst(w, &root->transform(), {0, 0.85f, 0}, Color::Hex(0xFFB347)));
  ball->badParticle = ObjectRef(*PickupBurst(w, &root->transform(), {0, 0.85f, 0}, Color::Hex(0xB36BFF)));
  return root;
}

GameObject* BuildBallRow(World& w, const TrackKit& kit, Transform* parent) {
  GameObject* root = Make(w, "BallRow", parent, {});
  root->AddComponent<CollectableHolderController>();
  for (int i = 0; i < kBallRowCount; ++i) {
    GameObject* b = BuildBall(w, kit, &root->transform());
    // The row's origin is its first ball, not its middle; the others follow along positive z.
    b->transform().SetLocalPosition({0, 0, static_cast<float>(i) * kBallRowSpacing});
  }
  return root;
}

GameObject* BuildBarbell(World& w, const TrackKit& kit, Transform* parent, bool isBad) {
  const Meshes& m = kit.m;
  GameObject* root = Make(w, isBad ? "BadBarbell" : "Barbell", parent, {});
  auto* barbell = root->AddComponent<CollectableBarbellController>();
  barbell->isBad = isBad;
  barbell->m_Collider = TriggerBox(root, {1.8f, 1.4f, 1.0f}, {0, 0.7f, 0});
  // Good and bad barbells share shape and trigger; the flag picks name, plates, burst and ring
  // colour.
  const auto& plate = isBad ? kit.barbellBad : kit.barbellPlate;
  GameObject* model = Make(w, "Model", &root->transform(), {0, 0.75f, 0});  // child 0
  model->AddComponent<Spinner>()->degreesPerSecond = 60.0f;
  // A cylinder stands along y, so the 90 degree turn lays it along x and the middle scale value
  // becomes its length.
  Part(w, "Bar", &model->transform(), m.cylinder, kit.barbellBar, {}, {0.08f, 0.8f, 0.08f}, {0, 0, 90});
  for (float x : {-0.55f, 0.55f}) {
    Part(w, "Plate", &model->transform(), m.cylinder, plate, {x, 0, 0}, {0.62f, 0.07f, 0.62f}, {0, 0, 90});
    // Scaling x keeps its sign, so the small plate lands outside the big one on both sides: 0.55
    // becomes 0.671, -0.55 becomes -0.671.
    Part(w, "PlateSmall", &model->transform(), m.cylinder, plate, {x * 1.22f, 0, 0}, {0.44f, 0.05f, 0.44f}, {0, 0, 90});
  }
  // Has to stay between the model and the ring, or the ring would no longer be child 2.
  barbell->collectedParticle = ObjectRef(
      *PickupBurst(w, &root->transform(), {0, 0.75f, 0}, isBad ? Color::Hex(0xB36BFF) : Color::Hex(0x5EC8FF)));
  // child 2: a ring on the road in the pickup's colour.
  GameObject* ring = Make(w, "Ring", &root->transform(), {0, 0.02f, 0});
  Part(w, "Disc", &ring->transform(), m.cylinder, isBad ? kit.red : kit.green, {}, {1.7f, 0.01f, 1.7f});
  return root;
}

GameObject* BuildCone(World& w, const TrackKit& kit, Transform* parent) {
  GameObject* root = Make(w, "Cone", parent, {});
  root->AddComponent<ConeController>();
  TriggerBox(root, {0.9f, 1.2f, 0.9f}, {0, 0.6f, 0});
  Draw(Make(w, "Body", &root->transform(), {}), kit.cone, kit.coneOrange);
  // Two white bands: an orange cone on an orange court reads by its stripes.
  Part(w, "Stripe", &root->transform(), kit.m.cylinder, kit.coneWhite, {0, 0.6f, 0}, {0.39f, 0.05f, 0.39f});
  // Wider than the upper band because the body tapers: 0.12 more across for 0.24 lower. A band
  // that is moved needs its width changed at that rate.
  Part(w, "Stripe", &root->transform(), kit.m.cylinder, kit.coneWhite, {0, 0.36f, 0}, {0.51f, 0.05f, 0.51f});
  Part(w, "Base", &root->transform(), kit.m.box, kit.coneOrange, {0, 0.03f, 0}, {0.85f, 0.06f, 0.85f});
  return root;
}

}  // namespace track_prefab

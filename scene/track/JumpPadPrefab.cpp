#include "scene/track/JumpPadPrefab.h"

#include "engine/physics/BoxCollider.h"
#include "game/runner/BezierRoute.h"
#include "game/track/HoopController.h"
#include "game/track/JumperCollisionController.h"
#include "scene/track/HoopPrefab.h"
#include "scene/track/PickupPrefabs.h"

using namespace engine;

namespace track_prefab {

namespace {
Vector3 ArcAt(float t) {
  const float u = 1 - t;
  return kPadArc[0] * (u * u * u) + kPadArc[1] * (3 * t * u * u) + kPadArc[2] * (3 * t * t * u) +
         kPadArc[3] * (t * t * t);
}
}  // namespace

GameObject* BuildJumpPad(World& w, const TrackKit& kit, Transform* parent) {
  const Meshes& m = kit.m;
  GameObject* root = Make(w, "JumpPad", parent, {});
  // Wired while inactive: the pad reads its route and items when it is shown.
  root->SetActive(false);
  Transform* t = &root->transform();
  auto* pad = root->AddComponent<JumperCollisionController>();
  TriggerBox(root, {3.2f, 1.2f, 1.6f}, {0, 0.6f, 0});
  Part(w, "Pad", t, m.box, kit.padBlue, {0, 0.12f, 0}, {3.0f, 0.24f, 2.0f}, {-8, 0, 0});
  for (int i = 0; i < 2; ++i) {
    const float z = -0.35f + 0.6f * static_cast<float>(i);
    // A chevron pointing down the track, the way the pad throws the runner.
    Part(w, "ArrowL", t, m.box, kit.padGlow, {-0.28f, 0.3f, z}, {0.75f, 0.04f, 0.16f}, {0, -45, 0});
    Part(w, "ArrowR", t, m.box, kit.padGlow, {0.28f, 0.3f, z}, {0.75f, 0.04f, 0.16f}, {0, 45, 0});
  }

  GameObject* routeObj = Make(w, "Route", t, {});
  auto* route = routeObj->AddComponent<BezierRoute>();
  for (int i = 0; i < 4; ++i) {
    GameObject* p = Make(w, "P", &routeObj->transform(), kPadArc[i]);
    route->controlPoints[static_cast<std::size_t>(i)] = &p->transform();
  }
  route->float_RouteHeight = kPadArc[1].y;
  pad->bezierRoute = route;

  GameObject* items = Make(w, "Items", t, {});
  for (int i = 0; i < kPadBallCount; ++i) {
    const float tt = 0.2f + 0.6f * static_cast<float>(i) / static_cast<float>(kPadBallCount - 1);
    GameObject* b = BuildBall(w, kit, &items->transform());
    // The ball's look floats 0.85 above its origin; the runner's middle rides about 1 above the arc.
    b->transform().SetLocalPosition(ArcAt(tt) + Vector3{0, 0.2f, 0});
  }
  pad->itemHolder = ObjectRef(*items);

  GameObject* hoop = BuildHoop(w, kit, t);
  hoop->transform().SetLocalPosition({0, 0, kPadArc[3].z + 3.5f});
  auto* hoopCtl = hoop->GetComponent<HoopController>();
  hoopCtl->currentRivalLevel = HoopLevel::ROOKIE;  // dunked from the air whatever the step
  hoopCtl->OnLevelInit();
  hoopCtl->UpdateHoopLevel(kHoopLevelCount - 1);
  pad->hoop = ObjectRef(*hoop);
  root->SetActive(true);
  return root;
}

}  // namespace track_prefab

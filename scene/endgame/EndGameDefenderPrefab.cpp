// The end-game defender: a mover on the finish path whose wake-up trigger lies across the road
// ahead of it, and the defender model (a rig humanoid with a ragdoll) that runs at the runner.
#include <stdexcept>

#include "engine/anim/AnimationLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "game/endgame/EndGameEnemyMovePlayer.h"
#include "game/endgame/EndgameDefender.h"
#include "game/track/TrackLayers.h"
#include "scene/endgame/EndGameAnimations.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "scene/prefabs/Humanoid.h"

using namespace engine;
using prefab::Make;
using prefab::Meshes;

namespace endgame_prefab {

namespace {
// The mover's wake-up volume, across the whole road and in front of the defender (toward the
// runner), clear of the floor and of the defender itself. NOTE: in the group it must also stay
// clear of the station's hoop and the hoop's own defender behind it (1.4 before the hoop): the
// volume wakes on whatever is inside it when it is switched on.
constexpr float kWakeNear = 5.8f;   // from the defender to the volume's far edge
constexpr float kWakeDepth = 2.5f;  // along the path
constexpr float kRoadHalfWidth = 5.0f;
// Fast enough to meet a runner at full speed from beside the road within the few metres left.
constexpr float kDefenderRunSpeed = 11.0f;
}  // namespace

GameObject* BuildEndGameDefender(World& w, Transform* parent, SwipeDir side, const AnimationLibrary& anims) {
  std::shared_ptr<const Rig> rig = anims.FindRig("humanoid");
  if (!rig) throw std::runtime_error("the animation content has no rig \"humanoid\"");
  static const Meshes meshes;

  GameObject* mover = Make(w, "EndGameDefender", parent, {});
  auto* move = mover->AddComponent<EndGameEnemyMovePlayer>();
  move->moveSpeed = kDefenderRunSpeed;

  // The model first: the mover's first child is what runs.
  GameObject* body = Make(w, "DefenderBody", &mover->transform(), {}, Vector3::one(), {0, 180, 0});
  const bool fromLeft = side == SwipeDir::Left;
  const Color jersey = fromLeft ? Color::Hex(0x2F6BFF) : Color::Hex(0x8E3BFF);
  prefab::HumanoidParts parts =
      prefab::Humanoid(w, meshes, *rig, body, jersey, Color::Hex(0x1B2240), DefenderController(anims));
  auto* defender = body->AddComponent<EndgameDefender>();
  defender->defenderDir = side;
  // The limbs sit on the ragdoll layer, which the track's triggers (the hoops among them) ignore:
  // a swinging arm is no runner.
  for (Rigidbody* b : RagdollBuilder::Build(parts.animator->transform(), *rig)) {
    b->gameObject().SetLayer(kRagdollLayer);
    defender->bodyParts.push_back(b);
  }
  auto* contact = body->AddComponent<CapsuleCollider>();
  contact->SetIsTrigger(true);
  contact->SetRadius(0.45f);
  contact->SetHeight(2.0f);
  contact->SetCenter({0, 1.0f, 0});
  // NOTE: a kinematic body of its own, so the contact is reported whatever the runner carries.
  body->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // A shadow disc at the feet: the renderer the visibility test watches for this defender.
  auto shadow = Material::Create(Color(0.05f, 0.05f, 0.12f, 0.35f), ShaderKind::UnlitTransparent, "DefenderShadow");
  static const std::shared_ptr<Mesh> disc = MeshFactory::Cylinder(0.02f, 0.5f);
  prefab::Draw(body, disc, shadow)->castShadows = false;
  {
    // The answer the player needs, over the defender's head: swipe away from the side it comes from.
    GameObject* cue = Make(w, "SwipeCue", &body->transform(), {0, 2.55f, 0});
    auto* label = cue->AddComponent<TextLabel>();
    label->SetText(fromLeft ? ">>" : "<<");
    label->fontSize = 0.75f;
    label->color = Color::Hex(0xFFE066);
    label->faceCamera = true;
    label->outlineWidth = 0.25f;
    label->outlineColor = Color::Hex(0x1B2A55);
  }

  auto* wake = mover->AddComponent<BoxCollider>();
  wake->SetIsTrigger(true);
  const float toRoadCentre = fromLeft ? 1.0f : -1.0f;
  wake->SetSize({kRoadHalfWidth * 2.0f, 2.6f, kWakeDepth});
  wake->SetCenter({toRoadCentre * kSideOffset, 1.5f, -kWakeNear + kWakeDepth * 0.5f});
  mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
  return mover;
}

}  // namespace endgame_prefab

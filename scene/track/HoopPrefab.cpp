/*
 * Assembles the hoop's object tree from the kit's simple meshes and hands the parts the game needs
 * to a HoopController. The root comes first and everything else hangs below it, so positions are
 * local to the hoop: the road is y 0 and the runner comes from negative z. Ball and decoration are
 * left switched off, with references stored for the controller. The defender is built last because
 * his label carries the plate that the controller colours. The caller places the returned root.
 */
#include "scene/track/HoopPrefab.h"

#include "engine/math/Matrix4x4.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "game/track/EnemyController.h"
#include "game/track/HoopController.h"
#include "scene/prefabs/Basketball.h"
#include "scene/prefabs/Confetti.h"

using namespace engine;

namespace track_prefab {

namespace {

// Merges posts and beam into one mesh, so a single renderer and material colour the whole arch.
// The beam spans y 4.65 to 5.15 and so overlaps the post tops at 4.8; its 7.6 width ends flush
// with the posts' outer faces at x 3.8.
std::shared_ptr<Mesh> ArchMesh(const Meshes& m) {
  auto mesh = std::make_shared<Mesh>();
  auto at = [](Vector3 p, Vector3 s) { return Matrix4x4::TRS(p, Quaternion::identity(), s); };
  mesh->Append(*m.box, at({-3.6f, 2.4f, 0}, {0.4f, 4.8f, 0.4f}));
  mesh->Append(*m.box, at({3.6f, 2.4f, 0}, {0.4f, 4.8f, 0.4f}));
  mesh->Append(*m.box, at({0, 4.9f, 0}, {7.6f, 0.5f, 0.45f}));
  return mesh;
}

}  // namespace

GameObject* BuildHoop(World& w, const TrackKit& kit, Transform* parent) {
  // A dunked defender and a missed ball fall; they need a floor wherever the track runs.
  w.GetSystem<PhysicsSystem>().EnableGroundPlane(0.0f);
  const Meshes& m = kit.m;
  GameObject* root = Make(w, "Hoop", parent, {});
  Transform* t = &root->transform();
  auto* hoop = root->AddComponent<HoopController>();
  // At 10 wide the trigger reaches past the arch on both sides.
  TriggerBox(root, {10.0f, 4.0f, 0.6f}, {0, 2.0f, kHoopTriggerZ});

  auto archMat = Material::Create(Color::white(), ShaderKind::Lit, "HoopArch");
  auto white = Material::Create(Color::Hex(0xFAFAFA), ShaderKind::Lit, "Backboard");
  auto frame = Material::Create(Color::Hex(0x30343F), ShaderKind::Lit, "BoardFrame");
  auto rim = Material::Create(Color::Hex(0xFF6A13), ShaderKind::Lit, "Rim");
  auto net = Material::Create(Color(1, 1, 1, 0.6f), ShaderKind::UnlitTransparent, "Net");
  hoop->GateBackRend = Draw(Make(w, "Arch", t, {}), ArchMesh(m), archMat);
  // The layers step toward the runner so that no two front faces share a plane: frame at z 0,
  // board at -0.06, square at -0.08, inner piece at -0.09.
  Part(w, "BoardFrame", t, m.box, frame, {0, 5.85f, 0.05f}, {2.3f, 1.5f, 0.1f});
  Part(w, "Board", t, m.box, white, {0, 5.85f, 0.0f}, {2.1f, 1.3f, 0.12f});
  Part(w, "Square", t, m.box, frame, {0, 5.6f, -0.07f}, {0.7f, 0.5f, 0.02f});
  Part(w, "SquareIn", t, m.box, white, {0, 5.62f, -0.08f}, {0.58f, 0.38f, 0.02f});
  Part(w, "Rim", t, m.torus, rim, {0, 5.25f, -0.55f}, {0.9f, 0.9f, 0.9f});
  Part(w, "Net", t, m.cylinder, net, {0, 4.95f, -0.55f}, {0.75f, 0.28f, 0.75f})
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;

  GameObject* hit = Make(w, "HitLoc", t, {0, 2.9f, -1.1f});
  hoop->hitLoc = &hit->transform();
  hoop->refBallStart = &Make(w, "RefBallStart", t, {0, 5.6f, -0.55f})->transform();
  // The ball waits at the rim; its own place is the home's origin, where CloseAfter puts it back.
  GameObject* home = Make(w, "BallHome", t, {0, 5.3f, -0.55f});
  GameObject* ball = prefab::Basketball(w, m, &home->transform(), {}, 0.45f);
  auto* body = ball->AddComponent<Rigidbody>();
  body->SetMass(0.6f);
  // Half of the 0.45 given to the ball's look; change the two together.
  ball->AddComponent<SphereCollider>()->SetRadius(0.225f);
  ball->SetActive(false);
  hoop->ball = ObjectRef(*ball);
  hoop->particle = prefab::Confetti(w, t, {0, 5.3f, -0.8f});

  // The decoration of end-game hoops: pompoms on the arch.
  GameObject* decor = Make(w, "EndGameDecor", t, {});
  auto gold = Material::Create(Color::Hex(0xFFC83D), ShaderKind::Lit, "Pompom");
  // The same x as the arch's posts.
  for (float x : {-3.6f, 3.6f})
    Part(w, "Pompom", &decor->transform(), m.sphere, gold, {x, 5.4f, 0}, {0.8f, 0.8f, 0.8f});
  decor->SetActive(false);
  hoop->ponParent = ObjectRef(*decor);

  GameObject* defender = Make(w, "Defender", t, {0, 0, -1.4f});
  EnemyController* enemy = Defender(w, kit, defender, Color::Hex(0x2C5BD6), true, 0.62f);
  enemy->isPotBottom = true;
  if (TextLabel* label = enemy->m_Text.Get()) {
    // Seen from behind the runner, straight on: no turning to the camera, so the plate stays put
    // behind the text.
    label->faceCamera = false;
    label->transform().SetLocalPosition({0, 2.75f, 0});
    label->transform().SetLocalEulerAngles({0, 0, 0});
    Part(w, "Plate", &label->transform(), m.quad, kit.labelPlate, {0, 0, 0.03f}, {2.6f, 0.9f, 1})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    // Lies 0.02 behind the plate and is larger, so a border of 0.1 at the sides shows. The
    // controller gets this rim, not the plate.
    MeshRenderer* plate = Part(w, "PlateRim", &label->transform(), m.quad, kit.white, {0, 0, 0.05f}, {2.8f, 1.08f, 1})
                              ->GetComponent<MeshRenderer>();
    plate->castShadows = false;
    hoop->hoopLevelBackSprite = plate;
  }
  hoop->m_Defender = enemy;
  // These three lists share one index: 0 cannot dunk, 1 can.
  hoop->backSpriteColors = {kHoopRed, kHoopGreen};
  hoop->textColors = {Color::Hex(0xFF8A8A), Color::Hex(0x8CFFA6)};
  hoop->gateColors = {kHoopRed, kHoopGreen};
  return root;
}

}  // namespace track_prefab

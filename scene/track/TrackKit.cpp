/*
 * Creates the materials, meshes and animation references that the track prefabs share, and the
 * small builders that hang triggers, labels, bursts and defenders on their objects. The
 * constructor looks up the animation content first and throws if a piece is absent, so bad content
 * stops the kit and not the first defender built from it. Builders then take the finished kit as
 * const, and everything made from one kit points at the same materials and meshes. Defender is the
 * largest builder and uses TriggerBox and Label for its own parts.
 */
#include "scene/track/TrackKit.h"

#include <stdexcept>

#include "engine/math/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/EnemyController.h"
#include "game/track/TrackLayers.h"
#include "scene/prefabs/Confetti.h"
#include "scene/prefabs/Humanoid.h"
#include "scene/track/ParticleOnShow.h"

using namespace engine;

namespace track_prefab {

namespace {

// Bakes each part, moved by its matrix, into one new mesh, so the whole shape is drawn by one
// renderer with one material. The source meshes are left as they were and must not be null.
std::shared_ptr<Mesh> Merge(std::initializer_list<std::pair<std::shared_ptr<Mesh>, Matrix4x4>> parts) {
  auto mesh = std::make_shared<Mesh>();
  for (const auto& [part, m] : parts) mesh->Append(*part, m);
  return mesh;
}

// Scale applies first, then rotation, then position. So a size is given along the part's own axes
// before it turns: the disc's 0.04 is the cylinder's thickness, which the 90 degrees about x then
// points along z.
Matrix4x4 At(Vector3 pos, Vector3 scale, Vector3 euler = Vector3::zero()) {
  return Matrix4x4::TRS(pos, Quaternion::Euler(euler), scale);
}

// Turns a failed lookup into an error that names the controller, so the stored pointers are never
// null.
std::shared_ptr<const AnimatorController> NeedController(const AnimationLibrary& anims, const char* name) {
  auto c = anims.Controller(name);
  if (!c) throw std::runtime_error(std::string("content/anim: no controller \"") + name + "\" for the track prefabs");
  return c;
}

}  // namespace

// The argument is moved into the member, so the body must read anims and not library. The null
// test has to come before the lookups that dereference it.
TrackKit::TrackKit(std::shared_ptr<const AnimationLibrary> library) : anims(std::move(library)) {
  if (!anims) throw std::runtime_error("track prefabs: no animation content");
  rig = anims->FindRig("humanoid");
  if (!rig) throw std::runtime_error("content/anim: no humanoid rig for the track defenders");
  defenderController = NeedController(*anims, kDefenderControllerName);
  slideController = NeedController(*anims, kSlideControllerName);

  // Saturated, slightly light colours: they must read against the court and in fog.
  green = Material::Create(Color::Hex(0x2ECC55), ShaderKind::Lit, "GateGreen");
  red = Material::Create(Color::Hex(0xF03A47), ShaderKind::Lit, "GateRed");
  gray = Material::Create(Color::Hex(0x9AA3AD), ShaderKind::Lit, "GateGray");
  // The inner panels and the label plate carry their alpha in the colour and need the transparent
  // shader for it; at 0.38 the track stays visible through a gate.
  innerGreen = Material::Create(Color(0.25f, 0.9f, 0.4f, 0.38f), ShaderKind::UnlitTransparent, "GateInnerGreen");
  innerRed = Material::Create(Color(1.0f, 0.3f, 0.35f, 0.38f), ShaderKind::UnlitTransparent, "GateInnerRed");
  innerGray = Material::Create(Color(0.75f, 0.78f, 0.82f, 0.32f), ShaderKind::UnlitTransparent, "GateInnerGray");
  labelPlate = Material::Create(Color(0.08f, 0.1f, 0.16f, 0.82f), ShaderKind::UnlitTransparent, "LabelPlate");
  signGreen = Material::Create(Color::Hex(0x1FAE45), ShaderKind::Unlit, "SignGreen");
  signRed = Material::Create(Color::Hex(0xE0283A), ShaderKind::Unlit, "SignRed");
  white = Material::Create(Color::Hex(0xFFFFFF), ShaderKind::Unlit, "White");
  dark = Material::Create(Color::Hex(0x2A2F3A), ShaderKind::Lit, "Dark");
  ballBad = Material::Create(Color::Hex(0x5B2A86), ShaderKind::Lit, "BadBall");
  barbellBar = Material::Create(Color::Hex(0xC9CED6), ShaderKind::Lit, "BarbellBar");
  barbellPlate = Material::Create(Color::Hex(0x2E86DE), ShaderKind::Lit, "BarbellPlate");
  barbellBad = Material::Create(Color::Hex(0x8E44AD), ShaderKind::Lit, "BarbellBad");
  coneOrange = Material::Create(Color::Hex(0xFF4F12), ShaderKind::Lit, "Cone");
  coneWhite = Material::Create(Color::Hex(0xFFFFFF), ShaderKind::Lit, "ConeStripe");
  padBlue = Material::Create(Color::Hex(0x1E90FF), ShaderKind::Lit, "JumpPad");
  padGlow = Material::Create(Color::Hex(0xFFE14D), ShaderKind::Unlit, "JumpPadArrow");
  padGlow->SetFloat("_Emission", 0.6f);
  keyGold = Material::Create(Color::Hex(0xFFC83D), ShaderKind::Lit, "Key");
  keyGold->SetFloat("_Emission", 0.25f);
  videoPanel = Material::Create(Color::Hex(0x6C3CE0), ShaderKind::Lit, "VideoPanel");

  // A gate in its own space: the ground at y 0, 2.36 wide inside, 2.3 high, and narrower outside
  // than the 2.88 between two gates' middles, so neighbouring frames never overlap (and flicker).
  gateFrame = Merge({{m.box, At({-kGatePostX, 1.15f, 0}, {0.24f, 2.3f, 0.26f})},
                     {m.box, At({kGatePostX, 1.15f, 0}, {0.24f, 2.3f, 0.26f})},
                     {m.box, At({0, 2.3f, 0}, {2.84f, 0.3f, 0.3f})}});
  disc = Merge({{m.cylinder, At({}, {0.62f, 0.04f, 0.62f}, {90, 0, 0})}});
  // Two strokes whose lower ends overlap near y -0.18: the short one leans left by 40 degrees, the
  // long one right by 35.
  check = Merge({{m.box, At({-0.1f, -0.06f, 0}, {0.13f, 0.3f, 0.02f}, {0, 0, 40})},
                 {m.box, At({0.07f, 0.02f, 0}, {0.13f, 0.5f, 0.02f}, {0, 0, -35})}});
  // The same bar twice, turned 45 degrees each way; at 0.48 long it fits inside the 0.62 disc.
  cross = Merge({{m.box, At({0, 0, 0}, {0.13f, 0.48f, 0.02f}, {0, 0, 45})},
                 {m.box, At({0, 0, 0}, {0.13f, 0.48f, 0.02f}, {0, 0, -45})}});
  // A cone: a stack of tapering cylinders reads as one at track distance.
  cone = Merge({{m.cylinder, At({0, 0.12f, 0}, {0.62f, 0.12f, 0.62f})},
                {m.cylinder, At({0, 0.36f, 0}, {0.5f, 0.12f, 0.5f})},
                {m.cylinder, At({0, 0.6f, 0}, {0.38f, 0.12f, 0.38f})},
                {m.cylinder, At({0, 0.84f, 0}, {0.26f, 0.12f, 0.26f})},
                {m.cylinder, At({0, 1.02f, 0}, {0.15f, 0.06f, 0.15f})}});
}

// Adds a new collider on every call, so call it once per volume wanted. The size is in the
// object's space: under a scaled parent, such as the quiz gates' group, the box scales too. The
// pointer comes back for settings that only some callers need.
BoxCollider* TriggerBox(GameObject* g, Vector3 size, Vector3 center) {
  auto* box = g->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  box->SetIsTrigger(true);
  return box;
}

// Sets the look common to the track's labels; callers adjust the rest, such as width or
// faceCamera, on the returned label.
TextLabel* Label(World& w, Transform* parent, const char* name, Vector3 pos, const std::string& text, float size,
                 Color color, std::shared_ptr<Material> fontMaterial) {
  GameObject* g = Make(w, name, parent, pos);
  auto* label = g->AddComponent<TextLabel>();
  label->SetText(text);
  label->fontSize = size;
  label->color = color;
  label->bold = true;
  label->outlineWidth = 0.25f;
  label->outlineColor = Color(0.1f, 0.1f, 0.12f, 1);
  // The pointer is this function's own copy, so moving it leaves the caller's intact and one
  // material can serve several labels.
  label->fontMaterial = std::move(fontMaterial);
  label->sortingOrder = 10;
  return label;
}

// Returns the object and not the particle system because showing the object is what fires the
// burst. To fire it again, hide it first.
GameObject* ShowBurst(World& w, Transform* parent, Vector3 pos) {
  ParticleSystem* ps = prefab::Confetti(w, parent, pos);
  ps->gameObject().AddComponent<ParticleOnShow>();
  ps->gameObject().SetActive(false);
  return &ps->gameObject();
}

GameObject* PickupBurst(World& w, Transform* parent, Vector3 pos, Color color) {
  GameObject* g = Make(w, "Burst", parent, pos);
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->shape = ParticleSystem::Shape::Sphere;
  ps->radius = 0.3f;
  ps->startSpeed = {2.5f, 4.5f};
  ps->startLifetime = {0.35f, 0.6f};
  ps->startSize = {0.18f, 0.3f};
  ps->drag = 2.0f;
  // All 24 particles leave at time 0 and live at most 0.6 seconds, so hiding the object later than
  // that cuts nothing off.
  ps->bursts = {{0.0f, 24}};
  ps->startColors = {color, Color::white()};
  g->AddComponent<ParticleOnShow>();
  g->SetActive(false);
  return g;
}

// The order of steps counts: the humanoid comes first, since its animator's transform is the model
// in which the hips are looked up and on which the ragdoll is built.
EnemyController* Defender(World& w, const TrackKit& kit, GameObject* root, Color jersey, bool withHeadText,
                          float headTextSize) {
  HumanoidParts parts = Humanoid(w, kit.m, *kit.rig, root, jersey, Color::Hex(0x1B1F2A), kit.defenderController);
  // Only the model is turned round; the trigger and the head label hang on the root and keep its
  // axes.
  Transform& model = parts.animator->transform();
  // Facing the runner, who comes along +z.
  model.SetLocalEulerAngles({0, 180, 0});
  auto* enemy = root->AddComponent<EnemyController>();
  enemy->m_Animator = parts.animator;
  // Found by bone name, so a rig with renamed bones needs this string changed with it.
  enemy->hipsTransformRef = FindBone(model, "mixamorig:Hips");
  // The layer is set on each limb's own object, not on the root, so the trigger added below stays
  // on the root's layer.
  for (Rigidbody* body : RagdollBuilder::Build(model, *kit.rig)) {
    body->gameObject().SetLayer(kRagdollLayer);
    enemy->bodyParts.emplace_back(body);
  }
  BoxCollider* trigger = TriggerBox(root, {1.3f, 2.0f, 0.9f}, {0, 1.0f, 0});
  // Its own limbs stand inside it all the time, and are no runner.
  trigger->SetIgnoresOwnChildren(true);
  enemy->m_Collider = trigger;
  // Without a head label m_Text keeps its default, so code using it must allow for that. With one,
  // the text starts empty and hangs at 2.55, above the 2.0 high trigger.
  if (withHeadText) {
    TextLabel* text = Label(w, &root->transform(), "HeadText", {0, 2.55f, 0}, "", headTextSize, Color::white());
    // Read from the follow camera behind the runner, whatever way the defender faces.
    text->faceCamera = true;
    enemy->m_Text = text;
  }
  return enemy;
}

}  // namespace track_prefab

#include "scene/characters/CharacterModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using namespace engine;
using prefab::Make;
using prefab::Part;

namespace characters {

namespace {

std::shared_ptr<Material> Lit(Color c, const char* name) { return Material::Create(c, ShaderKind::Lit, name); }

// --- Balls ---

Color PatternColour(const BallLook& look, Vector3 p) {
  const Vector3 d = p.Normalized();
  switch (look.pattern) {
    case BallPattern::Classic:
      return look.base;
    case BallPattern::Halves:
      return d.x >= 0.0f ? look.base : look.accent;
    case BallPattern::Band:
      return std::fabs(d.y) < 0.32f ? look.accent : look.base;
    case BallPattern::Panels: {
      const float a = std::atan2(d.z, d.x) + 3.14159265f;  // 0..2pi
      return static_cast<int>(a / (2.0f * 3.14159265f) * 6.0f) % 2 == 0 ? look.base : look.accent;
    }
    case BallPattern::Stars: {
      // Spots where the six axes leave the ball.
      const float most = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
      return most > 0.93f ? look.accent : look.base;
    }
  }
  return look.base;
}

std::shared_ptr<Mesh> BallLevel(const BallLook& look, const Mesh& sphere, const Mesh& torus) {
  auto ball = std::make_shared<Mesh>();
  ball->Append(sphere, Matrix4x4::identity());
  ball->colors.resize(ball->vertices.size());
  for (std::size_t i = 0; i < ball->vertices.size(); ++i) ball->colors[i] = PatternColour(look, ball->vertices[i]);
  // The three seams: rings around the three axes, a little proud of the leather.
  for (Vector3 e : {Vector3(90, 0, 0), Vector3(0, 0, 90), Vector3(0, 0, 0)})
    ball->Append(torus, Matrix4x4::TRS({}, Quaternion::Euler(e), Vector3::one()), look.seams);
  ball->name = "Ball " + look.name;
  ball->MarkChanged();
  ball->ShrinkToFit();  // eighteen balls of three levels each, grown by appends
  return ball;
}

// --- Shirt numbers ---

// Seven segments of a digit: a (top), b (top right), c (bottom right), d (bottom), e (bottom
// left), f (top left), g (middle), as bits 0..6.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

/// Appends digit `d` centred at x (digit space: x to the reader's right, y up) on the slab side
/// `zSide` (+1 front, -1 back). `mirror` flips x, for the side read from the model's front.
void AppendDigit(Mesh& out, const Mesh& box, int d, float x, float height, float zSide, bool mirror) {
  const float w = height * 0.55f, t = height * 0.16f, h = height * 0.5f;
  struct Bar {
    float cx, cy, sx, sy;
  };
  const Bar bars[7] = {{0, h, w, t},  {w * 0.5f, h * 0.5f, t, h},   {w * 0.5f, -h * 0.5f, t, h},
                       {0, -h, w, t}, {-w * 0.5f, -h * 0.5f, t, h}, {-w * 0.5f, h * 0.5f, t, h},
                       {0, 0, w, t}};
  for (int s = 0; s < 7; ++s) {
    if (!(kSegments[d] & (1u << s))) continue;
    const Bar& b = bars[s];
    const float px = (x + b.cx) * (mirror ? -1.0f : 1.0f);
    out.Append(box, Matrix4x4::TRS({px, b.cy, 0.5f * zSide}, Quaternion::identity(), {b.sx + t * 0.5f, b.sy, 0.04f}));
  }
}

void AppendNumber(Mesh& out, const Mesh& box, int number, float height, float zSide, bool mirror) {
  const float step = height * 0.78f;
  if (number < 10) {
    AppendDigit(out, box, number, 0.0f, height, zSide, mirror);
    return;
  }
  AppendDigit(out, box, number / 10, -step * 0.5f, height, zSide, mirror);
  AppendDigit(out, box, number % 10, step * 0.5f, height, zSide, mirror);
}

}  // namespace

std::shared_ptr<Mesh> BallMesh(const BallLook& look) {
  const auto sphere = MeshFactory::Sphere(24, 14);
  const auto torus = MeshFactory::Torus(0.5f, 0.035f, 28, 5);
  auto ball = BallLevel(look, *sphere, *torus);
  for (std::size_t k = 0; k < sphere->lods.size(); ++k) {
    const Mesh& ring = k < torus->lods.size() ? *torus->lods[k].mesh : *torus;
    ball->lods.push_back({BallLevel(look, *sphere->lods[k].mesh, ring), sphere->lods[k].belowPixels});
  }
  return ball;
}

std::shared_ptr<Mesh> NumberMesh(int number) {
  const auto box = MeshFactory::Box();
  auto m = std::make_shared<Mesh>();
  number = std::clamp(number, 0, 99);
  // The back carries the big number, read from behind (the follow camera's view); the front a
  // smaller one, read from the front.
  AppendNumber(*m, *box, number, 0.15f, -1.0f, false);
  AppendNumber(*m, *box, number, 0.09f, 1.0f, true);
  m->name = "Number " + std::to_string(number);
  m->MarkChanged();
  return m;
}

BallMeshes::BallMeshes(std::vector<BallLook> looks) : looks_(std::move(looks)), made_(looks_.size()) {}

std::shared_ptr<Mesh> BallMeshes::Get(std::size_t i) {
  if (i >= looks_.size()) return nullptr;
  std::shared_ptr<Mesh> mesh = made_[i].lock();
  if (!mesh) {
    mesh = BallMesh(looks_[i]);
    made_[i] = mesh;
  }
  return mesh;
}

CharacterKit::CharacterKit(const std::vector<BallLook>& looks)
    : eye(MeshFactory::Sphere(8, 5)),
      chain(MeshFactory::Torus(0.5f, 0.05f, 24, 4)),
      balls(std::make_shared<BallMeshes>(looks)) {
  ballMaterial = Lit(Color::white(), "Ball");
}

SkinMaterials SkinMaterials::For(const SkinLook& look) {
  SkinMaterials s;
  s.skin = Lit(look.skinTone, "Skin");
  s.jersey = Lit(look.jersey, "Jersey");
  s.trim = Lit(look.trim, "Trim");
  s.shorts = Lit(look.shorts, "Shorts");
  s.number = Lit(look.numberColor, "Number");
  s.hair = Lit(look.hairColor, "Hair");
  s.headband = Lit(look.headbandColor, "Headband");
  s.sleeve = Lit(look.sleeveColor, "Sleeve");
  s.shoes = Lit(look.shoes, "Shoes");
  s.soles = Lit(look.soles, "Soles");
  s.socks = Lit(look.socks, "Socks");
  s.gold = Lit(Color::Hex(0xFFC629), "Gold");
  s.eyes = Lit(Color::Hex(0x1A1410), "Eyes");
  s.numberMesh = NumberMesh(look.number);
  return s;
}

prefab::HumanoidParts BuildCharacterModel(World& w, const CharacterKit& kit, const Rig& rig, Transform* parent,
                                          const SkinLook& look, const SkinMaterials& mats, const StepLook& step,
                                          std::shared_ptr<const AnimatorController> controller) {
  const prefab::Meshes& m = kit.meshes;
  GameObject* model = Make(w, "Model", parent, {}, Vector3::one() * (prefab::kModelScale * step.scale));
  Transform& hips = rig.Build(model->transform());
  auto bone = [&](const std::string& name) {
    Transform* t = prefab::FindBone(model->transform(), "mixamorig:" + name);
    if (!t) throw std::runtime_error("the humanoid rig has no bone mixamorig:" + name);
    return t;
  };
  const float g = step.girth, sh = step.shoulders, l = step.limbs, hd = step.head;
  const Vector3 alongX{0, 0, 90};  // capsules stand along y; the arms run along x in the rig's T pose

  // The ball holder first, right after the rig's bones, where the game looks for it.
  GameObject* holder = Make(w, "basketball", &hips, {});
  // The first ball, shown until the game picks one, is made now (what measures the model sees it);
  // the others are made when first drawn and let go when hidden again.
  for (std::size_t i = 0; i < kit.balls->size(); ++i) {
    GameObject* ball =
        Make(w, ("Ball" + std::to_string(i)).c_str(), &holder->transform(), {}, Vector3::one() * kBallSize);
    MeshRenderer* r = prefab::Draw(ball, i == 0 ? kit.balls->Get(0) : nullptr, kit.ballMaterial);
    if (i != 0) r->SetMeshSource([balls = kit.balls, i] { return balls->Get(i); });
    ball->SetActive(i == 0);
  }

  // Body: shorts and jersey, with the trim at the neck and down the shorts' sides.
  Part(w, "Shorts", &hips, m.capsule, mats.shorts, {0, -0.03f, 0}, {0.42f * g, 0.17f, 0.28f * g});
  Transform* chest = bone("Spine1");
  Part(w, "Torso", chest, m.capsule, mats.jersey, {0, 0.1f, 0}, {0.48f * sh, 0.25f, 0.3f * g});
  Part(w, "Number", chest, mats.numberMesh, mats.number, {0, 0.13f, 0}, {sh, 1.0f, 0.3f * g + 0.012f});
  Part(w, "Collar", bone("Neck"), m.cylinder, mats.trim, {0, -0.02f, 0.0f}, {0.17f * g, 0.012f, 0.15f * g});
  if (step.chain)
    Part(w, "Chain", bone("Spine2"), kit.chain, mats.gold, {0, 0.15f, 0.015f * g}, {0.3f * g, 0.3f, 0.27f * g},
         {12, 0, 0});
  Part(w, "Neck", bone("Neck"), m.cylinder, mats.skin, {0, 0.03f, 0}, {0.11f * g, 0.05f, 0.11f * g});

  // Head: the face, the eyes that say which way it looks, then the hair and the headband.
  Transform* head = bone("Head");
  Part(w, "Face", head, m.sphere, mats.skin, Vector3(0, 0.11f, 0.01f) * hd, Vector3(0.31f, 0.34f, 0.32f) * hd);
  for (float x : {-0.055f, 0.055f})
    Part(w, "Eye", head, kit.eye, mats.eyes, Vector3(x, 0.125f, 0.16f) * hd, Vector3::one() * (0.04f * hd));
  float bandWidth = 0.335f;
  switch (look.hair) {
    case HairStyle::Short:
      Part(w, "Hair", head, m.sphere, mats.hair, Vector3(0, 0.18f, -0.008f) * hd, Vector3(0.325f, 0.25f, 0.33f) * hd);
      break;
    case HairStyle::Afro:
      Part(w, "Hair", head, m.sphere, mats.hair, Vector3(0, 0.2f, -0.03f) * hd, Vector3(0.45f, 0.38f, 0.43f) * hd);
      bandWidth = 0.44f;
      break;
    case HairStyle::Mohawk:
      Part(w, "Hair", head, m.sphere, mats.hair, Vector3(0, 0.14f, -0.01f) * hd, Vector3(0.318f, 0.3f, 0.33f) * hd);
      Part(w, "Crest", head, m.box, mats.hair, Vector3(0, 0.28f, -0.03f) * hd, Vector3(0.06f, 0.12f, 0.3f) * hd,
           {-8, 0, 0});
      break;
    case HairStyle::Buzz:
      Part(w, "Hair", head, m.sphere, mats.hair, Vector3(0, 0.14f, -0.01f) * hd, Vector3(0.318f, 0.3f, 0.33f) * hd);
      break;
    case HairStyle::Bun:
      Part(w, "Hair", head, m.sphere, mats.hair, Vector3(0, 0.17f, -0.015f) * hd, Vector3(0.32f, 0.24f, 0.32f) * hd);
      Part(w, "Bun", head, m.sphere, mats.hair, Vector3(0, 0.29f, -0.1f) * hd, Vector3::one() * (0.15f * hd));
      break;
    case HairStyle::FlatTop:
      Part(w, "Hair", head, m.sphere, mats.hair, Vector3(0, 0.15f, -0.012f) * hd, Vector3(0.32f, 0.28f, 0.33f) * hd);
      Part(w, "Top", head, m.box, mats.hair, Vector3(0, 0.27f, -0.01f) * hd, Vector3(0.26f, 0.12f, 0.27f) * hd);
      break;
  }
  if (look.headband)
    Part(w, "Headband", head, m.cylinder, mats.headband, Vector3(0, 0.2f, -0.005f) * hd,
         Vector3(bandWidth, 0.035f, bandWidth + 0.01f) * hd);

  for (int side = -1; side <= 1; side += 2) {
    const bool left = side < 0;
    const float x = static_cast<float>(side);
    const std::string s = left ? "Left" : "Right";
    // The arm sleeve goes on the shooting (right) arm only.
    const auto& armSkin = look.sleeves == Sleeves::ArmSleeve && !left ? mats.sleeve : mats.skin;
    Transform* arm = bone(s + "Arm");
    if (look.sleeves == Sleeves::Tee)
      Part(w, "Sleeve", arm, m.capsule, mats.jersey, {0.08f * x, 0, 0}, Vector3(0.16f, 0.1f, 0.16f) * sh, alongX);
    Part(w, "UpperArm", arm, m.capsule, armSkin, {0.16f * x, 0, 0}, {0.135f * sh, 0.12f, 0.135f * sh}, alongX);
    Transform* fore = bone(s + "ForeArm");
    Part(w, "ForeArm", fore, m.capsule, armSkin, {0.12f * x, 0, 0}, {0.12f * l, 0.14f, 0.12f * l}, alongX);
    if (step.wristbands)
      Part(w, "Wristband", fore, m.cylinder, look.headband ? mats.headband : mats.trim, {0.215f * x, 0, 0},
           {0.135f * l, 0.03f, 0.135f * l}, alongX);
    Part(w, "Hand", bone(s + "Hand"), m.sphere, mats.skin, {0.05f * x, 0, 0}, Vector3(0.12f, 0.1f, 0.12f) * l);

    Transform* thigh = bone(s + "UpLeg");
    Part(w, "ShortsLeg", thigh, m.capsule, mats.shorts, {0, -0.1f, 0}, {0.2f * g, 0.12f, 0.2f * g});
    Part(w, "Stripe", thigh, m.box, mats.trim, {0.1f * g * x, -0.1f, 0}, {0.012f, 0.2f, 0.05f});
    Part(w, "Thigh", thigh, m.capsule, mats.skin, {0, -0.27f, 0}, {0.18f * l, 0.16f, 0.18f * l});
    Transform* shin = bone(s + "Leg");
    if (step.kneeSleeve && left)
      Part(w, "KneeSleeve", shin, m.cylinder, mats.sleeve, {0, -0.04f, 0}, {0.17f * l, 0.07f, 0.17f * l});
    Part(w, "Shin", shin, m.capsule, mats.skin, {0, -0.2f, 0}, {0.145f * l, 0.2f, 0.145f * l});
    Part(w, "Sock", shin, m.cylinder, mats.socks, {0, -0.32f, 0}, {0.14f * l, 0.07f, 0.14f * l});
    if (look.highTops)
      Part(w, "HighTop", shin, m.cylinder, mats.shoes, {0, -0.39f, 0}, {0.155f * l, 0.04f, 0.155f * l});
    // The shoe's length stays the rig's, so the soles meet the ground at every step.
    Transform* foot = bone(s + "Foot");
    const float wide = 0.15f * (0.6f + 0.4f * l);
    Part(w, "Shoe", foot, m.box, mats.shoes, {0, -0.05f, 0.07f}, {wide, 0.1f, 0.28f});
    Part(w, "Sole", foot, m.box, mats.soles, {0, -0.095f, 0.07f}, {wide + 0.005f, 0.02f, 0.285f});
  }

  prefab::HumanoidParts parts;
  parts.ballHolder = &holder->transform();
  parts.animator = model->AddComponent<Animator>();
  parts.animator->SetController(std::move(controller));
  return parts;
}

}  // namespace characters

namespace characters {
bool ModelWorldBounds(GameObject& model, Vector3& min, Vector3& max) {
  bool any = false;
  for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>()) {
    if (!r->gameObject().activeInHierarchy()) continue;
    const Bounds b = r->bounds();
    if (!any) {
      min = b.min;
      max = b.max;
      any = true;
    } else {
      min = {std::min(min.x, b.min.x), std::min(min.y, b.min.y), std::min(min.z, b.min.z)};
      max = {std::max(max.x, b.max.x), std::max(max.y, b.max.y), std::max(max.z, b.max.z)};
    }
  }
  return any;
}
}  // namespace characters

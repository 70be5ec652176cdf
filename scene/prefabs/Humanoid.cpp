/*
 * Puts a body of primitives on a rig: a scaled model node goes under the caller's root, the rig's
 * bones are built below it, and each body part becomes a child of the bone that moves it. The
 * bones must exist before the first part is made, because parts find them by name. The animator
 * goes on the model node, above the bones, and is returned with the ball holder.
 */
#include "scene/prefabs/Humanoid.h"

#include <stdexcept>
#include <string>

using namespace engine;

namespace prefab {

HumanoidParts Humanoid(World& w, const Meshes& m, const Rig& rig, GameObject* root, Color jersey, Color shorts,
                       std::shared_ptr<const AnimatorController> controller) {
  auto skin = Material::Create(Color::Hex(0xC98B5E), ShaderKind::Lit, "Skin");
  auto shirt = Material::Create(jersey, ShaderKind::Lit, "Jersey");
  auto pants = Material::Create(shorts, ShaderKind::Lit, "Shorts");
  auto white = Material::Create(Color::Hex(0xF4F4F4), ShaderKind::Lit, "Shoes");
  auto sole = Material::Create(Color::Hex(0x50586A), ShaderKind::Lit, "Soles");
  auto hair = Material::Create(Color::Hex(0x2B1B12), ShaderKind::Lit, "Hair");
  GameObject* model = Make(w, "Model", &root->transform(), {}, Vector3::one() * kModelScale);
  Transform& hips = rig.Build(model->transform());
  // Turns a missing bone into an exception, so the parts below can use the pointer without a null
  // check; bone("Head") looks for mixamorig:Head.
  auto bone = [&](const char* name) {
    Transform* t = FindBone(model->transform(), std::string("mixamorig:") + name);
    if (!t) throw std::runtime_error(std::string("the humanoid rig has no bone mixamorig:") + name);
    return t;
  };
  // Capsules stand along y; limbs that run along x (the arms, in the rig's T pose) are turned.
  const Vector3 alongX{0, 0, 90};
  Part(w, "Shorts", &hips, m.capsule, pants, {0, -0.03f, 0}, {0.42f, 0.17f, 0.28f});
  Part(w, "Torso", bone("Spine1"), m.capsule, shirt, {0, 0.1f, 0}, {0.48f, 0.25f, 0.3f});
  Part(w, "Neck", bone("Neck"), m.cylinder, skin, {0, 0.03f, 0}, {0.11f, 0.05f, 0.11f});
  Transform* head = bone("Head");
  Part(w, "Face", head, m.sphere, skin, {0, 0.11f, 0.01f}, {0.31f, 0.34f, 0.32f});
  Part(w, "Hair", head, m.sphere, hair, {0, 0.17f, -0.015f}, {0.32f, 0.24f, 0.32f});
  // Side -1 is left and 1 is right; multiplying x offsets by it mirrors the arm parts, while leg
  // parts have no x offset to mirror.
  for (int side = -1; side <= 1; side += 2) {
    const bool left = side < 0;
    const float x = static_cast<float>(side);
    const std::string s = left ? "Left" : "Right";
    Transform* arm = bone((s + "Arm").c_str());
    // Scale applies before the turn, so its y is still the length along the arm. The sleeve is
    // thicker than the arm, 0.16 against 0.135, and covers it.
    Part(w, "Sleeve", arm, m.capsule, shirt, {0.08f * x, 0, 0}, {0.16f, 0.1f, 0.16f}, alongX);
    Part(w, "UpperArm", arm, m.capsule, skin, {0.16f * x, 0, 0}, {0.135f, 0.12f, 0.135f}, alongX);
    Part(w, "ForeArm", bone((s + "ForeArm").c_str()), m.capsule, skin, {0.12f * x, 0, 0}, {0.12f, 0.14f, 0.12f},
         alongX);
    Part(w, "Hand", bone((s + "Hand").c_str()), m.sphere, skin, {0.05f * x, 0, 0}, {0.12f, 0.1f, 0.12f});
    Transform* thigh = bone((s + "UpLeg").c_str());
    Part(w, "ShortsLeg", thigh, m.capsule, pants, {0, -0.1f, 0}, {0.2f, 0.12f, 0.2f});
    Part(w, "Thigh", thigh, m.capsule, skin, {0, -0.27f, 0}, {0.18f, 0.16f, 0.18f});
    Transform* shin = bone((s + "Leg").c_str());
    Part(w, "Shin", shin, m.capsule, skin, {0, -0.2f, 0}, {0.145f, 0.2f, 0.145f});
    Part(w, "Sock", shin, m.cylinder, white, {0, -0.34f, 0}, {0.14f, 0.05f, 0.14f});
    Transform* foot = bone((s + "Foot").c_str());
    Part(w, "Shoe", foot, m.box, white, {0, -0.05f, 0.07f}, {0.15f, 0.1f, 0.28f});
    // The shoe's underside is at -0.1 and the sole reaches -0.105, so a thin dark edge shows.
    Part(w, "Sole", foot, m.box, sole, {0, -0.095f, 0.07f}, {0.155f, 0.02f, 0.285f});
  }
  HumanoidParts parts;
  // After the hips' three bone children, where the game looks for it.
  parts.ballHolder = &Make(w, "basketball", &hips, {})->transform();
  parts.animator = model->AddComponent<Animator>();
  parts.animator->SetController(std::move(controller));
  return parts;
}

}  // namespace prefab

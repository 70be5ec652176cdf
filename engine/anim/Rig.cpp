/*
 * Reads a skeleton from JSON into a flat list of bones, creates it as a hierarchy of GameObjects,
 * and reports the clip targets that do not fit it. What ties these together is the order of the
 * list: FromJson accepts a bone only after its parent, and Build makes the bones in one pass,
 * looking up each parent among those already made. A rig put together in code has to keep that
 * order too, with the root first.
 */
#include "engine/anim/Rig.h"

#include <set>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/detail/JsonRead.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
using namespace anim_detail;

namespace {
constexpr std::size_t kMaxBones = 256;
constexpr double kMaxBodySize = 100.0;  // metres: radius, height
constexpr double kMaxMass = 100000.0;   // kg
constexpr double kMaxAngle = 180.0;     // degrees a joint may swing or twist
}  // namespace

Rig Rig::FromJson(std::string_view text, std::string_view source) {
  const json doc = Parse(text, source);
  Rig rig;
  rig.name = String(Need(doc, "name", source, "rig"), source, "name");
  const std::string here = "rig \"" + rig.name + "\"";
  const json& bones = Need(doc, "bones", source, here);
  NeedList(bones, 1, kMaxBones, "bone", "bones", source, here + ".bones");
  std::set<std::string> seen;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const json& bj = bones[i];
    const std::string w = here + ".bones[" + std::to_string(i) + "]";
    Bone b;
    b.name = String(Need(bj, "name", source, w), source, w + ".name");
    b.parent = Optional<std::string>(bj, "parent", "", source, w);
    if (seen.count(b.name)) Fail(source, w, "bone \"" + b.name + "\" appears twice");
    if (b.parent.empty() && i != 0) Fail(source, w, "only the first bone may have no parent");
    // A bone's own name joins the set only at the end of its pass, so a bone cannot be its own
    // parent and no cycle can form. On the first bone the set is still empty, so a parent given
    // there fails; with the check above, the root is always bone 0 and the only one.
    if (!b.parent.empty() && !seen.count(b.parent))
      Fail(source, w, "parent \"" + b.parent + "\" of \"" + b.name + "\" must come before it");
    b.position = Optional<Vector3>(bj, "position", Vector3::zero(), source, w);
    b.rotation = Optional<Vector3>(bj, "rotation", Vector3::zero(), source, w);
    if (bj.contains("ragdoll")) {
      const json& r = bj.at("ragdoll");
      const std::string rw = w + ".ragdoll";
      NeedObject(r, source, rw);
      // Starts from the defaults in the header, and each field left out keeps its own: an empty
      // ragdoll object gives a capsule of radius 0.1, height 0.3 and mass 1.
      RagdollPart part;
      const std::string shape = Optional<std::string>(r, "shape", "capsule", source, rw);
      if (shape == "capsule")
        part.shape = RagdollPart::Shape::Capsule;
      else if (shape == "box")
        part.shape = RagdollPart::Shape::Box;
      else if (shape == "sphere")
        part.shape = RagdollPart::Shape::Sphere;
      else
        Fail(source, rw, "shape \"" + shape + "\" is none of capsule, box, sphere");
      part.radius = OptionalNumber(r, "radius", part.radius, 0.0, kMaxBodySize, source, rw);
      part.height = OptionalNumber(r, "height", part.height, 0.0, kMaxBodySize, source, rw);
      // Range-checked as a number before it becomes an int: 1e10 must be an error, not a wrap.
      if (r.contains("direction")) part.direction = Integer(r.at("direction"), source, rw + ".direction", 0, 2);
      part.size = Optional<Vector3>(r, "size", part.size, source, rw);
      part.center = Optional<Vector3>(r, "center", part.center, source, rw);
      part.mass = OptionalNumber(r, "mass", part.mass, 0.0, kMaxMass, source, rw);
      // The range above starts at 0, so zero itself has to be refused here. The stored float is
      // tested, so a tiny value that rounds to 0 fails as well.
      if (!(part.mass > 0.0f)) Fail(source, rw, "mass must be more than 0");
      part.axis = Optional<Vector3>(r, "axis", part.axis, source, rw);
      part.swing1 = OptionalNumber(r, "swing1", part.swing1, 0.0, kMaxAngle, source, rw);
      part.swing2 = OptionalNumber(r, "swing2", part.swing2, 0.0, kMaxAngle, source, rw);
      part.twist = OptionalNumber(r, "twist", part.twist, 0.0, kMaxAngle, source, rw);
      b.ragdoll = part;
    }
    seen.insert(b.name);
    rig.bones.push_back(std::move(b));
  }
  return rig;
}

// The pointer goes into the bones list, so it holds only until that list changes; null when no
// bone has the name.
const Rig::Bone* Rig::Find(std::string_view boneName) const {
  for (const Bone& b : bones)
    if (b.name == boneName) return &b;
  return nullptr;
}

Transform& Rig::Build(Transform& root) const {
  // Only bones made by this call are searched for parents, so another object in the world with the
  // same name is not picked up. The name pointers stay valid because the list does not change
  // meanwhile.
  std::vector<std::pair<const std::string*, Transform*>> made;
  auto find = [&](const std::string& n) -> Transform* {
    for (auto& [name, t] : made)
      if (*name == n) return t;
    return nullptr;
  };
  for (const Bone& b : bones) {
    GameObject* g = root.world().Create(b.name);
    Transform* parent = b.parent.empty() ? &root : find(b.parent);
    g->transform().SetParent(parent, false);
    // Set after parenting, so the bind pose ends up relative to the parent bone.
    g->transform().SetLocalPosition(b.position);
    g->transform().SetLocalEulerAngles(b.rotation);
    made.emplace_back(&b.name, &g->transform());
  }
  // The root is the first bone made, so the list must not be empty.
  return *made.front().second;
}

std::vector<std::string> Rig::MissingBones(const AnimationClip& clip) const {
  std::vector<std::string> missing;
  for (const AnimationClip::Curve& c : clip.curves) {
    if (c.target.empty()) continue;
    // A path names its last bone.
    const std::size_t slash = c.target.rfind('/');
    // Only the last part is compared: "Hips/Spine/Head" fits any rig with a bone "Head", whatever
    // its parents. Duplicates are judged by the full path, so two paths to the same absent bone
    // are both listed.
    const std::string bone = slash == std::string::npos ? c.target : c.target.substr(slash + 1);
    if (!Find(bone) && std::find(missing.begin(), missing.end(), c.target) == missing.end())
      missing.push_back(c.target);
  }
  return missing;
}

}  // namespace engine

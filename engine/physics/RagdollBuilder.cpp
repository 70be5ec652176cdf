/*
 * Walks the rig's bones once and gives the object each one matches a collider, a body and, where
 * an ancestor already has a body, a joint. A name-to-body map carries the bodies made so far to
 * later bones, so the order of the rig's list matters: a parent has to come before its children
 * for them to be joined to it.
 */
#include "engine/physics/RagdollBuilder.h"

#include <unordered_map>

#include "engine/anim/Rig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// Depth-first search below `t`, which is itself not tested. A child is compared before its own
// subtree, so the first match in that order wins when names repeat.
Transform* FindBone(Transform& t, const std::string& name) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name() == name) return c;
    if (Transform* d = FindBone(*c, name)) return d;
  }
  return nullptr;
}
}  // namespace

std::vector<Rigidbody*> RagdollBuilder::Build(Transform& modelRoot, const Rig& rig) {
  std::vector<Rigidbody*> bodies;
  std::unordered_map<std::string, Rigidbody*> byBone;
  for (const Rig::Bone& bone : rig.bones) {
    if (!bone.ragdoll) continue;
    Transform* t = FindBone(modelRoot, bone.name);
    if (!t) continue;
    const Rig::RagdollPart& part = *bone.ragdoll;
    GameObject& g = t->gameObject();
    Collider* col = nullptr;
    switch (part.shape) {
      case Rig::RagdollPart::Shape::Capsule: {
        auto* c = g.AddComponent<CapsuleCollider>();
        c->SetRadius(part.radius);
        c->SetHeight(part.height);
        c->SetDirection(part.direction);
        col = c;
        break;
      }
      case Rig::RagdollPart::Shape::Box: {
        auto* c = g.AddComponent<BoxCollider>();
        c->SetSize(part.size);
        col = c;
        break;
      }
      case Rig::RagdollPart::Shape::Sphere: {
        auto* c = g.AddComponent<SphereCollider>();
        c->SetRadius(part.radius);
        col = c;
        break;
      }
    }
    col->SetCenter(part.center);
    auto* rb = g.AddComponent<Rigidbody>();
    rb->SetMass(part.mass);
    rb->SetIsKinematic(true);
    // The nearest ancestor bone with a body holds this one.
    Rigidbody* parentBody = nullptr;
    // Climbs by parent name until a body turns up or the rig has no such bone. Given hips, spine
    // and chest where spine has no ragdoll part, chest misses on spine and joins to hips.
    for (const Rig::Bone* b = rig.Find(bone.parent); b && !parentBody; b = rig.Find(b->parent)) {
      auto it = byBone.find(b->name);
      if (it != byBone.end()) parentBody = it->second;
    }
    if (parentBody) {
      auto* joint = g.AddComponent<CharacterJoint>();
      joint->SetConnectedBody(parentBody);
      joint->SetAxis(part.axis);
      joint->SetLimits(part.swing1, part.swing2, part.twist);
    }
    byBone[bone.name] = rb;
    bodies.push_back(rb);
  }
  return bodies;
}

}  // namespace engine

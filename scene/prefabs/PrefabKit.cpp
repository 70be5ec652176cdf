/*
 * Creates nodes in a world, gives them a mesh and a material, and finds them again by name; Part
 * is Make followed by Draw.
 */
#include "scene/prefabs/PrefabKit.h"

namespace prefab {

GameObject* Make(World& w, const char* name, Transform* parent, Vector3 pos, Vector3 scale, Vector3 euler) {
  GameObject* g = w.Create(name);
  // Parent first: the position, scale and angles set next are then local to it. A null parent
  // leaves the node at the world's root.
  if (parent) g->transform().SetParent(parent, false);
  g->transform().SetLocalPosition(pos);
  g->transform().SetLocalScale(scale);
  g->transform().SetLocalEulerAngles(euler);
  return g;
}

MeshRenderer* Draw(GameObject* g, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
  auto* r = g->AddComponent<MeshRenderer>();
  r->SetMesh(std::move(mesh));
  r->SetSharedMaterial(std::move(mat));
  return r;
}

GameObject* Part(World& w, const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& mat, Vector3 pos, Vector3 scale, Vector3 euler) {
  GameObject* g = Make(w, name, parent, pos, scale, euler);
  Draw(g, mesh, mat);
  return g;
}

Transform* FindBone(Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    // A child is tested before its own subtree, and that subtree before the next sibling; `t`
    // itself is not tested.
    if (c->gameObject().name() == name) return c;
    if (Transform* deeper = FindBone(*c, name)) return deeper;
  }
  return nullptr;
}

}  // namespace prefab

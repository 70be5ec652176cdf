#include "engine/render/StaticBatch.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void StaticBatch::Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vector3 pos,
                      Vector3 scale, Vector3 euler) {
  const int cx = static_cast<int>(std::floor(pos.x / cellSize_));
  const int cz = static_cast<int>(std::floor(pos.z / cellSize_));
  Part* target = nullptr;
  for (Part& p : parts_)
    if (p.material == material && p.cellX == cx && p.cellZ == cz) target = &p;
  if (!target) {
    parts_.push_back({material, cx, cz, std::make_shared<Mesh>()});
    target = &parts_.back();
  }
  target->mesh->Append(*mesh, Matrix4x4::TRS(pos, Quaternion::Euler(euler), scale));
}

std::vector<GameObject*> StaticBatch::Build(World& world, const char* name, bool castShadows) {
  std::vector<GameObject*> made;
  for (Part& p : parts_) {
    GameObject* g = world.Create(name);
    auto* r = g->AddComponent<MeshRenderer>(p.mesh, p.material);
    r->castShadows = castShadows;
    made.push_back(g);
  }
  parts_.clear();
  return made;
}

}  // namespace engine

/*
 * Sorts placed pieces into parts by material and ground cell, then turns each part into one scene
 * object. Add() appends every piece twice, at full detail and at its coarsest, so Build() can
 * offer the second mesh as a distant level. All Add() calls for a batch come before its Build().
 */
#include "engine/render/StaticBatch.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A cell is drawn coarse once its bounding radius covers fewer pixels than this.
constexpr float kCoarseBelowPixels = 160.0f;

}  // namespace

void StaticBatch::Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vector3 pos,
                      Vector3 scale, Vector3 euler) {
  // floor, not a plain cast, which would round towards zero: with cells of 24, x = -5 belongs to
  // cell -1, not to cell 0.
  const int cx = static_cast<int>(std::floor(pos.x / cellSize_));
  const int cz = static_cast<int>(std::floor(pos.z / cellSize_));
  Part* target = nullptr;
  for (Part& p : parts_)
    if (p.material == material && p.cellX == cx && p.cellZ == cz) target = &p;
  if (!target) {
    parts_.push_back({material, cx, cz, std::make_shared<Mesh>(), std::make_shared<Mesh>()});
    target = &parts_.back();
  }
  const Matrix4x4 m = Matrix4x4::TRS(pos, Quaternion::Euler(euler), scale);
  target->mesh->Append(*mesh, m);
  const Mesh& coarsest = mesh->lods.empty() || !mesh->lods.back().mesh ? *mesh : *mesh->lods.back().mesh;
  target->coarse->Append(coarsest, m);
}

std::vector<GameObject*> StaticBatch::Build(World& world, const char* name, bool castShadows) {
  std::vector<GameObject*> made;
  for (Part& p : parts_) {
    // Pieces without coarser levels give two equal meshes; a level that saves no triangles is left
    // out.
    if (p.coarse->triangleCount() < p.mesh->triangleCount()) {
      p.coarse->name = name;
      p.mesh->lods.push_back({p.coarse, kCoarseBelowPixels});
    }
    p.mesh->name = name;
    GameObject* g = world.Create(name);
    auto* r = g->AddComponent<MeshRenderer>(p.mesh, p.material);
    r->castShadows = castShadows;
    made.push_back(g);
  }
  // Empties the batch, so a second Build() does not create the same scenery twice.
  parts_.clear();
  return made;
}

}  // namespace engine

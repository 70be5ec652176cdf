#include "engine/render/StaticBatch.h"

#include <cmath>
#include <string>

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
  const int cx = static_cast<int>(std::floor(pos.x / cellSize_));
  const int cz = static_cast<int>(std::floor(pos.z / cellSize_));
  Part* target = nullptr;
  for (Part& p : parts_)
    if (p.material == material && p.cellX == cx && p.cellZ == cz) target = &p;
  if (!target) {
    parts_.push_back({material, cx, cz, {}});
    target = &parts_.back();
  }
  target->pieces.push_back({mesh, Matrix4x4::TRS(pos, Quaternion::Euler(euler), scale)});
}

// One cell's merged mesh, with the merge of each piece's coarsest level of detail as its coarse
// level when that has fewer triangles.
std::shared_ptr<Mesh> StaticBatch::Merge(const std::vector<Piece>& pieces, const std::string& name) {
  auto mesh = std::make_shared<Mesh>();
  auto coarse = std::make_shared<Mesh>();
  for (const auto& [piece, placed] : pieces) {
    mesh->Append(*piece, placed);
    const Mesh& coarsest = piece->lods.empty() || !piece->lods.back().mesh ? *piece : *piece->lods.back().mesh;
    coarse->Append(coarsest, placed);
  }
  if (coarse->triangleCount() < mesh->triangleCount()) {
    coarse->name = name;
    mesh->lods.push_back({coarse, kCoarseBelowPixels});
  }
  mesh->name = name;
  return mesh;
}

std::vector<GameObject*> StaticBatch::Build(World& world, const char* name, bool castShadows) {
  std::vector<GameObject*> made;
  for (Part& p : parts_) {
    GameObject* g = world.Create(name);
    auto pieces = std::make_shared<const std::vector<Piece>>(std::move(p.pieces));
    auto* r = g->AddComponent<MeshRenderer>([pieces, label = std::string(name)] { return Merge(*pieces, label); },
                                            p.material);
    r->castShadows = castShadows;
    made.push_back(g);
  }
  parts_.clear();
  return made;
}

}  // namespace engine

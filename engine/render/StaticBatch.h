#pragma once
// Static scenery merged into few meshes: one per material and per square cell of the ground, so
// hundreds of trees cost a few draws and the cells out of view (or past the fog) cost nothing.
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Material;
class Mesh;
class World;

class StaticBatch {
 public:
  /// `cellSize`: the side of a cell in world units along x and z.
  explicit StaticBatch(float cellSize = 24.0f) : cellSize_(cellSize) {}

  /// Adds `mesh` placed at `pos`, turned by `euler` (degrees), scaled by `scale`; its cell is
  /// the one `pos` lies in.
  void Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vector3 pos, Vector3 scale,
           Vector3 euler = Vector3::zero());
  /// One object named `name` with a MeshRenderer per material and cell.
  std::vector<GameObject*> Build(World& world, const char* name, bool castShadows = true);

 private:
  struct Part {
    std::shared_ptr<Material> material;
    int cellX, cellZ;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> coarse;  // the same of each piece's coarsest level of detail
  };
  float cellSize_;
  std::vector<Part> parts_;
};

}  // namespace engine

#pragma once
// Static scenery merged into few meshes: one per material and per square cell of the ground, so
// hundreds of trees cost a few draws and the cells out of view (or past the fog) cost nothing.
#include <memory>
#include <string>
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
  /// One object named `name` with a MeshRenderer per material and cell. Each cell's mesh is
  /// merged when it is first drawn or measured (MeshRenderer's maker), so scenery costs nothing
  /// in a run without a screen.
  std::vector<GameObject*> Build(World& world, const char* name, bool castShadows = true);

 private:
  struct Piece {
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 placed;
  };
  struct Part {
    std::shared_ptr<Material> material;
    int cellX, cellZ;
    std::vector<Piece> pieces;
  };
  static std::shared_ptr<Mesh> Merge(const std::vector<Piece>& pieces, const std::string& name);
  float cellSize_;
  std::vector<Part> parts_;
};

}  // namespace engine

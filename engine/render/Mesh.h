#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

/// Triangle geometry kept on the CPU (so tests and bounds work without a GPU) and uploaded to the
/// GPU on first draw. Vertex colours multiply the material colour; they default to white.
class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;  // optional, one per vertex
  std::vector<std::uint32_t> triangles;

  /// Whether the arrays above are let go once they are on the GPU, so the driver's copy is the
  /// only one: for geometry nothing reads back after it is built (merged scenery, a road). Bounds
  /// and counts stay. Such a mesh cannot be drawn in a later GL context, nor appended from.
  bool dropAfterUpload = false;
  /// True once the arrays were let go after an upload (they are empty until refilled).
  bool dropped() const { return dropped_; }

  /// Call after editing the arrays: recomputes bounds and schedules a new upload.
  void MarkChanged();
  /// Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }
  int vertexCount() const { return dropped_ ? droppedVertices_ : static_cast<int>(vertices.size()); }
  int triangleCount() const { return indexCount() / 3; }
  /// The number of triangle indices, also once the arrays are dropped (what a draw hands the GPU).
  int indexCount() const { return dropped_ ? droppedIndices_ : static_cast<int>(triangles.size()); }
  /// Appends `other` moved by `m` (normals rotated), for building one mesh from parts. Throws
  /// std::logic_error when `other` dropped its arrays.
  void Append(const Mesh& other, const struct Matrix4x4& m, Color tint = Color::white());
  /// Gives back the spare capacity of the arrays (a mesh grown by appends holds up to twice its
  /// size).
  void ShrinkToFit();

  /// Coarser stand-ins, finest first: a level is drawn while the mesh's bounding radius on the
  /// screen is below its `belowPixels`.
  struct Lod {
    std::shared_ptr<Mesh> mesh;
    float belowPixels = 0.0f;
  };
  std::vector<Lod> lods;
  /// The level to draw when the mesh's bounding radius covers `radiusPixels` on the screen.
  Mesh* LevelFor(float radiusPixels) {
    Mesh* pick = this;
    for (const Lod& l : lods)
      if (l.mesh && radiusPixels < l.belowPixels) pick = l.mesh.get();
    return pick;
  }

  // --- GPU side, used by the renderer only ---
  /// Uploads when needed and binds the vertex array; returns false without a GL context.
  bool Bind();
  /// The GL type of the uploaded indices (16 bits when the vertices allow it); valid after Bind.
  unsigned indexType() const { return indexType_; }

 private:
  Bounds bounds_{};
  std::uint64_t version_ = 1;
  std::uint64_t uploadedVersion_ = 0;
  std::uint64_t contextGeneration_ = 0;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned indexType_ = 0x1405;  // GL_UNSIGNED_INT
  bool dropped_ = false;
  bool warnedLost_ = false;  // the error of a dropped mesh asked to draw in a new context is said once
  int droppedVertices_ = 0, droppedIndices_ = 0;
  void ReleaseGpu();
  void DropArrays();
};

}  // namespace engine

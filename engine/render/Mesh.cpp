/*
 * Keeps a triangle mesh in CPU arrays and mirrors it into GL buffers on demand. Edits end in
 * MarkChanged, which raises a version number; Bind compares it with the version last uploaded and
 * packs and sends the arrays only when they differ. A context generation tells whether the GL
 * names still belong to the living context. A mesh may drop its arrays after the upload, keeping
 * only its counts and bounds, and then it can be drawn only while that context lasts.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {

// The vertex as the GPU reads it: 12 + 4 + 8 + 8 bytes. The attribute pointers in Bind must follow
// any change to these fields.
struct PackedVertex {
  Vector3 position;
  std::uint32_t normal;  // signed 10 bits a component
  Vector2 uv;
  std::uint16_t color[4];
};
static_assert(sizeof(PackedVertex) == 32);

std::uint16_t Unorm16(float v) { return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); }

// Puts x in the lowest ten bits, then y, then z, as GL_INT_2_10_10_10_REV expects; the top two
// bits stay 0. The mask keeps the two's complement form of negatives: -1 becomes -511, stored as
// 513.
std::uint32_t PackNormal(Vector3 n) {
  auto snorm10 = [](float v) {
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f);
    return static_cast<std::uint32_t>(q) & 0x3FFu;
  };
  return snorm10(n.x) | (snorm10(n.y) << 10) | (snorm10(n.z) << 20);
}

}  // namespace

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::MarkChanged() {
  ++version_;
  // Arrays refilled after a drop are the mesh again; marked without refilling, it stays empty.
  dropped_ = false;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  bounds_ = {vertices[0], vertices[0]};
  for (const Vector3& v : vertices) bounds_.Encapsulate(v);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector3& a = vertices[triangles[i]];
    const Vector3& b = vertices[triangles[i + 1]];
    const Vector3& c = vertices[triangles[i + 2]];
    // Left-handed world with clockwise front faces: (b - a) x (c - a) points out of the front.
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The cross product is left unnormalised: its length is twice the triangle's area, so larger
    // triangles weigh more in the shared vertex's sum.
    for (int k = 0; k < 3; ++k) normals[triangles[i + static_cast<std::size_t>(k)]] += n;
  }
  for (Vector3& n : normals) n = n.Normalized();
  MarkChanged();
}

void Mesh::Append(const Mesh& other, const Matrix4x4& m, Color tint) {
  if (other.dropped_)
    throw std::logic_error("Mesh::Append: '" + other.name + "' let go of its vertices after its upload");
  auto base = static_cast<std::uint32_t>(vertices.size());
  // Colours are stored only once some part or tint needs them. Vertices already here are then
  // padded with white, so the array stays in step with the positions.
  bool hadColors = !colors.empty() || !other.colors.empty() || !(tint == Color::white());
  if (hadColors && colors.size() < vertices.size()) colors.resize(vertices.size(), Color::white());
  if (uv.size() < vertices.size()) uv.resize(vertices.size());
  if (normals.size() < vertices.size()) normals.resize(vertices.size(), Vector3::up());
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 halves
  // a normal's x before it is normalised again.
  Matrix4x4 normalM = m.Inverse().Transposed();
  for (std::size_t i = 0; i < other.vertices.size(); ++i) {
    vertices.push_back(m.MultiplyPoint3x4(other.vertices[i]));
    normals.push_back(i < other.normals.size() ? normalM.MultiplyVector(other.normals[i]).Normalized() : Vector3::up());
    uv.push_back(i < other.uv.size() ? other.uv[i] : Vector2{});
    if (hadColors) colors.push_back((i < other.colors.size() ? other.colors[i] : Color::white()) * tint);
  }
  for (std::uint32_t t : other.triangles) triangles.push_back(base + t);
  MarkChanged();
}

void Mesh::ShrinkToFit() {
  vertices.shrink_to_fit();
  normals.shrink_to_fit();
  uv.shrink_to_fit();
  colors.shrink_to_fit();
  triangles.shrink_to_fit();
}

// The counts must be saved before the swaps, since they are read from the arrays. The version is
// left alone, so the next Bind does not upload empty arrays over the good buffers.
void Mesh::DropArrays() {
  droppedVertices_ = static_cast<int>(vertices.size());
  droppedIndices_ = static_cast<int>(triangles.size());
  // Swapped with empty ones: clear() would keep the capacity.
  std::vector<Vector3>().swap(vertices);
  std::vector<Vector3>().swap(normals);
  std::vector<Vector2>().swap(uv);
  std::vector<Color>().swap(colors);
  std::vector<std::uint32_t>().swap(triangles);
  dropped_ = true;
}

void Mesh::ReleaseGpu() {
  // Names from an older context are only forgotten, as the same numbers may now belong to other
  // objects in the current one.
  if (vao_ != 0 && GraphicsDevice::IsAvailable() && contextGeneration_ == GraphicsDevice::Generation()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
  }
  vao_ = vbo_ = ibo_ = 0;
  // Versions start at 1, so 0 never matches and the next Bind uploads again.
  uploadedVersion_ = 0;
}

bool Mesh::Bind() {
  if (!GraphicsDevice::IsAvailable()) return false;
  if (contextGeneration_ != GraphicsDevice::Generation()) {
    // Objects of an older context died with it.
    vao_ = vbo_ = ibo_ = 0;
    uploadedVersion_ = 0;
    contextGeneration_ = GraphicsDevice::Generation();
    if (dropped_) {
      // Its only copy died with the old context: nothing is left to draw.
      if (!warnedLost_)
        Log::Error("mesh '" + name + "' let go of its vertices after its upload and cannot be drawn again");
      warnedLost_ = true;
      return false;
    }
  }
  // Later calls in the new context end here quietly, because the generation already matches and no
  // vertex array was made.
  if (dropped_ && vao_ == 0) return false;
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  // Bound before the upload because the vertex array records the index buffer and attribute layout
  // set below; when nothing has changed, this bind is all a draw needs.
  glBindVertexArray(vao_);
  if (uploadedVersion_ != version_) {
    // NOTE: packed to 32 bytes a vertex (from 48 as floats) and 16-bit indices where they fit: a
    // software driver keeps every buffer in main memory, so this is resident memory saved.
    // Linear colours keep 16 bits a channel (8 would band the dark tints).
    std::vector<PackedVertex> data(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      PackedVertex& v = data[i];
      v.position = vertices[i];
      // Arrays shorter than the positions are filled in with an up normal, a zero uv and white.
      v.normal = PackNormal(i < normals.size() ? normals[i] : Vector3::up());
      v.uv = i < uv.size() ? uv[i] : Vector2{};
      // Converted to linear here, while `colors` itself keeps the values it was given.
      const Color c = i < colors.size() ? ToLinear(colors[i]) : Color::white();
      v.color[0] = Unorm16(c.r);
      v.color[1] = Unorm16(c.g);
      v.color[2] = Unorm16(c.b);
      v.color[3] = Unorm16(c.a);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(PackedVertex)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // 65,536 vertices still fit, as their highest index is 65,535.
    if (vertices.size() <= 0x10000) {
      const std::vector<std::uint16_t> narrow(triangles.begin(), triangles.end());
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)),
                   narrow.data(), GL_STATIC_DRAW);
      indexType_ = GL_UNSIGNED_SHORT;
    } else {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                   triangles.data(), GL_STATIC_DRAW);
      indexType_ = GL_UNSIGNED_INT;
    }
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    // This packed type must be declared with four components although only three are used;
    // normalising turns 511 back into 1.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_SHORT, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    // Recorded only after both buffers are filled, and before the arrays may go.
    uploadedVersion_ = version_;
    if (dropAfterUpload) DropArrays();
  }
  return true;
}

}  // namespace engine

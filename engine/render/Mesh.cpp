#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::MarkChanged() {
  ++version_;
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
    for (int k = 0; k < 3; ++k) normals[triangles[i + static_cast<std::size_t>(k)]] += n;
  }
  for (Vector3& n : normals) n = n.Normalized();
  MarkChanged();
}

void Mesh::Append(const Mesh& other, const Matrix4x4& m, Color tint) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  bool hadColors = !colors.empty() || !other.colors.empty() || !(tint == Color::white());
  if (hadColors && colors.size() < vertices.size()) colors.resize(vertices.size(), Color::white());
  if (uv.size() < vertices.size()) uv.resize(vertices.size());
  if (normals.size() < vertices.size()) normals.resize(vertices.size(), Vector3::up());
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

void Mesh::ReleaseGpu() {
  if (vao_ != 0 && GraphicsDevice::IsAvailable() && contextGeneration_ == GraphicsDevice::Generation()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
  }
  vao_ = vbo_ = ibo_ = 0;
  uploadedVersion_ = 0;
}

bool Mesh::Bind() {
  if (!GraphicsDevice::IsAvailable()) return false;
  if (contextGeneration_ != GraphicsDevice::Generation()) {
    // Objects of an older context died with it.
    vao_ = vbo_ = ibo_ = 0;
    uploadedVersion_ = 0;
    contextGeneration_ = GraphicsDevice::Generation();
  }
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  glBindVertexArray(vao_);
  if (uploadedVersion_ != version_) {
    // Interleaved: position 3, normal 3, uv 2, linear colour 4.
    std::vector<float> data;
    data.reserve(vertices.size() * 12);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const Vector3& p = vertices[i];
      Vector3 n = i < normals.size() ? normals[i] : Vector3::up();
      Vector2 t = i < uv.size() ? uv[i] : Vector2{};
      Color c = i < colors.size() ? ToLinear(colors[i]) : Color::white();
      float v[12] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
      data.insert(data.end(), v, v + 12);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    uploadedVersion_ = version_;
  }
  return true;
}

}  // namespace engine

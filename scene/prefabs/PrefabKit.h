#pragma once
// The building blocks every prefab uses: the shared primitive meshes, a node maker and a mesh part.
// Scenery is merged with engine::StaticBatch.
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace prefab {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFactory;
using engine::MeshRenderer;
using engine::Transform;
using engine::Vector3;
using engine::World;

/// The primitive meshes, made once per scene and shared by every part.
struct Meshes {
  std::shared_ptr<Mesh> box = MeshFactory::Box();
  std::shared_ptr<Mesh> sphere = MeshFactory::Sphere(24, 14);
  std::shared_ptr<Mesh> capsule = MeshFactory::Capsule();
  std::shared_ptr<Mesh> cylinder = MeshFactory::Cylinder();
  std::shared_ptr<Mesh> torus = MeshFactory::Torus(0.5f, 0.05f, 32, 8);
  std::shared_ptr<Mesh> quad = MeshFactory::Quad();
};

GameObject* Make(World& w, const char* name, Transform* parent, Vector3 pos, Vector3 scale = Vector3::one(),
                 Vector3 euler = Vector3::zero());
MeshRenderer* Draw(GameObject* g, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat);
GameObject* Part(World& w, const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& mat, Vector3 pos, Vector3 scale, Vector3 euler = Vector3::zero());
/// Depth-first search below `t` for a descendant named `name`; null when there is none.
Transform* FindBone(Transform& t, std::string_view name);

// A small deterministic generator for scenery placement (the game's own random draws stay
// untouched by building the showcase).
struct Lcg {
  std::uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace prefab

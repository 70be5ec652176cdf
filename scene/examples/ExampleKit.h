#pragma once
// The few building blocks every example scene shares: objects with a mesh, a sun, a floor, a
// camera looking at a point, and interface nodes. Examples stay a screenful by using these.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Mesh;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

namespace example_kit {

/// An object at `pos` (local to `parent` when given) with a scale.
engine::GameObject* Make(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector3 pos,
                         engine::Vector3 scale = engine::Vector3::one());
/// The same, drawn with `mesh` in a lit material of `color`.
engine::GameObject* Solid(engine::World& w, const std::string& name, engine::Transform* parent,
                          const std::shared_ptr<engine::Mesh>& mesh, engine::Color color, engine::Vector3 pos,
                          engine::Vector3 scale = engine::Vector3::one());
/// A warm light from above and behind the camera, with soft shadows, and a plain sky.
void Sun(engine::World& w);
/// A flat grey floor of `size` metres at y = 0.
engine::GameObject* Floor(engine::World& w, float size = 160.0f);
/// The main camera at `eye` looking at `target`.
engine::Camera* LookAt(engine::World& w, engine::Vector3 eye, engine::Vector3 target, float fieldOfView = 50.0f);
/// A screen-space canvas (1080 x 1920 reference) for interface examples.
engine::Transform& MakeCanvas(engine::World& w);
/// A rectangle of the interface anchored at `anchor` of its parent.
engine::RectTransform* UiNode(engine::World& w, const std::string& name, engine::Transform* parent,
                              engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);

}  // namespace example_kit

/*
 * Creates the common parts of the example scenes as objects of the given world. The helpers build
 * on each other: Floor is a Solid, and a Solid is a Make with a renderer added. Sun also writes
 * the static RenderSettings, which belong to no world, so its sky and fog stay set until something
 * else changes them.
 */
#include "scene/examples/ExampleKit.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace example_kit {

GameObject* Make(World& w, const std::string& name, Transform* parent, Vector3 pos, Vector3 scale) {
  GameObject* g = w.Create(name);
  // Parenting comes before the local setters, so pos and scale are read in the parent's space.
  // Without a parent they are world values.
  if (parent) g->transform().SetParent(parent, false);
  g->transform().SetLocalPosition(pos);
  g->transform().SetLocalScale(scale);
  return g;
}

GameObject* Solid(World& w, const std::string& name, Transform* parent, const std::shared_ptr<Mesh>& mesh, Color color,
                  Vector3 pos, Vector3 scale) {
  GameObject* g = Make(w, name, parent, pos, scale);
  g->AddComponent<MeshRenderer>(mesh, Material::Create(color, ShaderKind::Lit, name));
  return g;
}

void Sun(World& w) {
  RenderSettings::skyTopColor = Color::Hex(0x3E8EF7);
  RenderSettings::skyHorizonColor = Color::Hex(0xCDEBFF);
  RenderSettings::fogColor = Color::Hex(0xC8E6FF);
  RenderSettings::fogStartDistance = 40.0f;
  RenderSettings::fogEndDistance = 200.0f;
  GameObject* sun = w.Create("Sun");
  sun->transform().SetPositionAndRotation({0, 20, 0}, Quaternion::Euler(50, -30, 0));
  auto* light = sun->AddComponent<Light>();
  light->intensity = 1.1f;
  light->shadowStrength = 0.5f;
}

GameObject* Floor(World& w, float size) {
  return Solid(w, "Floor", nullptr, MeshFactory::Plane({size, size}, 2), Color::Hex(0x9AA3B0), {0, 0, 0});
}

Camera* LookAt(World& w, Vector3 eye, Vector3 target, float fieldOfView) {
  GameObject* g = w.Create("Main Camera");
  g->SetTag("MainCamera");
  // The eye and the target must differ, or there is no direction to look in. For example, eye (0,
  // 2.6, -7) and target (0, 1.4, 0) give (0, -1.2, 7): ahead and slightly down.
  g->transform().SetPositionAndRotation(eye, Quaternion::LookRotation(target - eye));
  auto* cam = g->AddComponent<Camera>();
  cam->fieldOfView = fieldOfView;
  return cam;
}

Transform& MakeCanvas(World& w) {
  GameObject* g = w.Create("Canvas");
  g->AddComponent<RectTransform>();
  g->AddComponent<engine::Canvas>();
  return g->transform();
}

RectTransform* UiNode(World& w, const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* g = w.Create(name);
  g->transform().SetParent(parent, false);
  auto* rt = g->AddComponent<RectTransform>();
  // Both anchors are the same point, so the node does not stretch with its parent: a size of (200,
  // 50) stays 200 by 50, and pos is the offset from that point.
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

}  // namespace example_kit

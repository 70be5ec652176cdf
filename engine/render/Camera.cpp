/*
 * Converts between world, viewport and pixel coordinates for a camera, and registers it with the
 * systems that draw it and test visibility. The pixel size comes from the target texture or the
 * screen and feeds the aspect ratio, which shapes both the projection and the inverse mapping.
 * Picking goes the other way, from pixels through the viewport to a world point and then a ray.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::main() {
  World* w = World::Current();
  if (!w) return nullptr;
  auto* rs = w->FindSystem<RenderSystem>();
  if (!rs) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : rs->cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    // Only a fallback: the scan goes on, since a tagged camera further along still wins.
    if (!first) first = c;
  }
  return first;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
float Camera::aspect() const {
  // The height is raised to at least 1, so a target of zero height does not divide by zero.
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::worldToCameraMatrix(float alpha) const {
  // The render matrix may carry scale; the view only wants position and rotation.
  Matrix4x4 m = transform().RenderMatrix(alpha);
  // Scale stretches the moved axes, so they are brought back to unit length before the rotation is
  // rebuilt from them.
  Vector3 f = m.MultiplyVector(Vector3::forward()).Normalized();
  Vector3 u = m.MultiplyVector(Vector3::up()).Normalized();
  return Matrix4x4::View(m.GetPosition(), Quaternion::LookRotation(f, u));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Matrix4x4 vp = projectionMatrix() * worldToCameraMatrix();
  Vector4 c = vp * Vector4{world.x, world.y, world.z, 1.0f};
  // In perspective, w nears 0 for points level with the camera, and the substitute keeps the
  // division finite. Points behind the camera still get an x and y, so callers have to check z.
  float w = std::fabs(c.w) < 1e-6f ? 1e-6f : c.w;
  return {(c.x / w) * 0.5f + 0.5f, (c.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  // A point `viewport.z` in front of the camera along the view axis.
  float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
  Vector3 local;
  if (orthographic) {
    local = {x * orthographicSize * aspect(), y * orthographicSize, viewport.z};
  } else {
    // At 60 degrees t is about 0.577, so the top edge (y = 1) at depth 10 lies 5.77 units up. At
    // depth 0 every viewport point falls on the camera itself.
    float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    local = {x * t * aspect() * viewport.z, y * t * viewport.z, viewport.z};
  }
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 nearP = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) return {nearP, transform().forward()};
  // A second point one unit deeper under the same pixel gives the direction. Orthographic rays are
  // parallel and need only the forward axis.
  Vector3 farP = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
  return {nearP, (farP - nearP).Normalized()};
}

void Camera::OnEnable() {
  world().GetSystem<RenderSystem>().Add(*this);
  world().GetSystem<VisibilitySystem>().AddCamera(*this);
}

void Camera::OnDisable() {
  // Each system is looked up with a null check, so disabling also works in a world that no longer
  // has it.
  if (auto* rs = world().FindSystem<RenderSystem>()) rs->Remove(*this);
  if (auto* vs = world().FindSystem<VisibilitySystem>()) vs->RemoveCamera(*this);
}

}  // namespace engine

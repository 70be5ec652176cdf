#include "game/runner/HeadBarFollower.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

void HeadBarFollower::LateUpdate() { Place(); }

void HeadBarFollower::Place() {
  engine::Transform* a = anchor.Get();
  engine::Camera* cam = engine::Camera::main();
  auto* rect = GetComponent<engine::RectTransform>();
  if (!a || !cam || !rect) return;
  const engine::Vector3 screen = cam->WorldToScreenPoint(a->position());
  // Behind the camera the projection mirrors; the bar is parked off screen instead.
  if (screen.z <= 0.0f) {
    rect->SetScreenPosition({-10000.0f, -10000.0f});
    return;
  }
  rect->SetScreenPosition({screen.x, screen.y});
}

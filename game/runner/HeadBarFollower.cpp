/*
 * Looks up the active model's head bone, keeps it together with the model's instance id, and after
 * each frame's updates projects a point above it to the screen. A model switch changes the id and
 * so forces a new lookup. Without a runner model, camera or RectTransform the bar stays where it
 * was.
 */
#include "game/runner/HeadBarFollower.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/runner/CharController.h"

namespace {
// Searches depth first, each child's whole subtree before its next sibling; t itself is not
// tested.
engine::Transform* FindDescendant(engine::Transform& t, const std::string& name) {
  for (engine::Transform* c : t.children()) {
    if (c->gameObject().name() == name) return c;
    if (engine::Transform* deeper = FindDescendant(*c, name)) return deeper;
  }
  return nullptr;
}
}  // namespace

void HeadBarFollower::LateUpdate() { Place(); }

void HeadBarFollower::Place() {
  CharController* c = runner.Get();
  engine::Animator* model = c ? c->GetCurrentAnimator() : nullptr;
  engine::Camera* cam = engine::Camera::main();
  auto* rect = GetComponent<engine::RectTransform>();
  if (!model || !cam || !rect) return;
  if (headModel_ != model->gameObject().instanceId() || !head_) {
    headModel_ = model->gameObject().instanceId();
    // If the bone is missing, head_ stays empty: the search repeats on each call and the model's
    // own position is used.
    head_ = FindDescendant(model->transform(), headBone);
  }
  engine::Transform* head = head_.Get();
  const engine::Vector3 top =
      (head ? head->position() : model->transform().position()) + engine::Vector3(0.0f, heightAboveHead, 0.0f);
  const engine::Vector3 screen = cam->WorldToScreenPoint(top);
  // Behind the camera the projection mirrors; the bar is parked off screen instead.
  if (screen.z <= 0.0f) {
    rect->SetScreenPosition({-10000.0f, -10000.0f});
    return;
  }
  rect->SetScreenPosition({screen.x, screen.y});
}

#include "game/runner/CharTriggerRelay.h"

#include <vector>

#include "engine/scene/GameObject.h"

void CharTriggerRelay::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* root = target.Get();
  if (!root || root == &gameObject() || !root->activeInHierarchy()) return;
  const engine::ObjectRef guard(*root);
  // Copied first: a handler may add or remove components of the root.
  for (engine::Component* c : root->GetComponents<engine::Component>()) {
    if (!guard.Get()) return;
    if (c->isActiveAndEnabled() && !c->IsDestroyed()) c->OnTriggerEnter(other);
  }
}

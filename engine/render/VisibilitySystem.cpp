#include "engine/render/VisibilitySystem.h"

#include <algorithm>

#include "engine/math/Frustum.h"
#include "engine/render/ViewSource.h"
#include "engine/render/VisibilityTarget.h"
#include "engine/scene/Broadcast.h"
#include "engine/scene/GameObject.h"

namespace engine {

void VisibilitySystem::Render(float) { Update(); }

void VisibilitySystem::AddCamera(ViewSource& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void VisibilitySystem::RemoveCamera(ViewSource& camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

void VisibilitySystem::AddTarget(VisibilityTarget& target) {
  for (const Entry& e : targets_)
    if (e.target == &target) return;
  targets_.push_back({&target, false});
}

void VisibilitySystem::RemoveTarget(VisibilityTarget& target) {
  // During Update the slot is only cleared, so the walk stays valid.
  for (Entry& e : targets_)
    if (e.target == &target) e.target = nullptr;
  if (!updating_)
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [](const Entry& e) { return !e.target; }),
                   targets_.end());
}

bool VisibilitySystem::IsVisible(const VisibilityTarget& target) const {
  for (const Entry& e : targets_)
    if (e.target == &target) return e.visible;
  return false;
}

void VisibilitySystem::Update() {
  struct View {
    Frustum frustum;
    std::uint32_t layers;
  };
  std::vector<View> views;
  views.reserve(cameras_.size());
  for (ViewSource* c : cameras_)
    views.push_back({Frustum::FromViewProjection(c->ViewProjectionMatrix()), c->VisibleLayers()});

  updating_ = true;
  const std::size_t count = targets_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!targets_[i].target) continue;
    VisibilityTarget& t = *targets_[i].target;
    GameObject& g = t.VisibilityObject();
    if (!g.activeInHierarchy() || g.IsDestroyed()) {
      targets_[i].visible = false;
      continue;
    }
    bool seen = false;
    Vector3 mn, mx;
    if (t.WorldBounds(mn, mx)) {
      const std::uint32_t bit = 1u << static_cast<unsigned>(g.layer() & 31);
      for (const View& v : views)
        if ((v.layers & bit) && v.frustum.Intersects(mn, mx)) {
          seen = true;
          break;
        }
    }
    if (seen == targets_[i].visible) continue;
    targets_[i].visible = seen;
    // A listener that destroys or hides the object is the last one it reaches.
    if (seen)
      BroadcastToObject(g, "OnBecameVisible", [](Component& c) { c.OnBecameVisible(); });
    else
      BroadcastToObject(g, "OnBecameInvisible", [](Component& c) { c.OnBecameInvisible(); });
  }
  updating_ = false;
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [](const Entry& e) { return !e.target; }),
                 targets_.end());
}

}  // namespace engine

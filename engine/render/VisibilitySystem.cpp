/*
 * Tests registered targets against the registered cameras and broadcasts a change of visibility to
 * the target's object. Update copies the cameras into views_ and then calls Test on each target,
 * or on the heard_ ones alone in a simulation-only world. Listeners may add or remove targets
 * during that walk, so removal then only blanks a slot, and Update compacts the list afterwards. A
 * new targetsVersion_ tells the next simulation-only Update that the indices in heard_ are stale.
 */
#include "engine/render/VisibilitySystem.h"

#include <algorithm>

#include "engine/math/Frustum.h"
#include "engine/render/ViewSource.h"
#include "engine/render/VisibilityTarget.h"
#include "engine/scene/Broadcast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void VisibilitySystem::Render(float) { Update(); }

void VisibilitySystem::AddCamera(ViewSource& camera) {
  // Only the address is kept, so a camera must be removed before it is destroyed.
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void VisibilitySystem::RemoveCamera(ViewSource& camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

void VisibilitySystem::AddTarget(VisibilityTarget& target) {
  for (const Entry& e : targets_)
    if (e.target == &target) return;
  targets_.push_back({&target, false});
  ++targetsVersion_;
}

void VisibilitySystem::RemoveTarget(VisibilityTarget& target) {
  // During Update the slot is only cleared, so the walk stays valid.
  for (Entry& e : targets_)
    if (e.target == &target) e.target = nullptr;
  if (!updating_) {
    // Erasing shifts the later entries, so the version has to move for heard_ to be rebuilt.
    std::erase_if(targets_, [](const Entry& e) { return !e.target; });
    ++targetsVersion_;
  }
}

bool VisibilitySystem::IsVisible(const VisibilityTarget& target) const {
  for (const Entry& e : targets_)
    if (e.target == &target) return e.visible;
  return false;
}

void VisibilitySystem::Test(std::size_t i, const std::vector<View>& views) {
  if (!targets_[i].target) return;
  VisibilityTarget& t = *targets_[i].target;
  GameObject& g = t.VisibilityObject();
  if (!g.activeInHierarchy() || g.IsDestroyed()) {
    targets_[i].visible = false;
    return;
  }
  bool seen = false;
  Vector3 mn, mx;
  if (t.WorldBounds(mn, mx)) {
    // Layer 5 gives bit 32; the mask keeps the shift within 0 to 31.
    const std::uint32_t bit = 1u << static_cast<unsigned>(g.layer() & 31);
    for (const View& v : views)
      if ((v.layers & bit) && v.frustum.Intersects(mn, mx)) {
        seen = true;
        break;
      }
  }
  if (seen == targets_[i].visible) return;
  // Stored before the broadcast: a listener asking IsVisible gets the new state, and one that adds
  // targets may reallocate targets_.
  targets_[i].visible = seen;
  // A listener that destroys or hides the object is the last one it reaches.
  if (seen)
    BroadcastToObject(g, "OnBecameVisible", [](Component& c) { c.OnBecameVisible(); });
  else
    BroadcastToObject(g, "OnBecameInvisible", [](Component& c) { c.OnBecameInvisible(); });
}

void VisibilitySystem::Update() {
  World* w = owner();
  const bool onlyHeard = w && w->simulationOnly();
  if (onlyHeard &&
      (heardTargetsVersion_ != targetsVersion_ || heardListenersVersion_ != w->visibilityListenersVersion())) {
    heard_.clear();
    for (std::size_t i = 0; i < targets_.size(); ++i)
      if (targets_[i].target && targets_[i].target->VisibilityObject().HearsVisibility()) heard_.push_back(i);
    heardTargetsVersion_ = targetsVersion_;
    heardListenersVersion_ = w->visibilityListenersVersion();
  }
  if (onlyHeard && heard_.empty()) return;

  views_.clear();
  for (ViewSource* c : cameras_)
    views_.push_back({Frustum::FromViewProjection(c->ViewProjectionMatrix()), c->VisibleLayers()});

  updating_ = true;
  if (onlyHeard) {
    for (std::size_t i : heard_) Test(i, views_);
  } else {
    // The count is fixed up front, so targets added by listeners wait for the next Update.
    const std::size_t count = targets_.size();
    for (std::size_t i = 0; i < count; ++i) Test(i, views_);
  }
  updating_ = false;
  if (std::erase_if(targets_, [](const Entry& e) { return !e.target; }) > 0) ++targetsVersion_;
}

}  // namespace engine

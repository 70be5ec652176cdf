#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Frustum.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class ViewSource;
class VisibilityTarget;

/// Tells a drawn object when it comes into the view of some camera (OnBecameVisible) and when it
/// has left the view of every camera (OnBecameInvisible), once per change. Runs in the render
/// phase of every frame, after everything moved, also headless (it is only frustum math).
///
/// A target starts unseen: its first event is OnBecameVisible. A target on an inactive object
/// takes no part and starts unseen again when it comes back, without an event.
///
/// In a simulation-only world (World::SetSimulationOnly) only the targets whose object has a
/// component that hears these events are tested; IsVisible of the others stays false.
class VisibilitySystem : public WorldSystem {
 public:
  void Render(float alpha) override;
  /// Before drawing, so handlers run in the same frame the view changed.
  int Priority() const override { return 50; }

  void AddCamera(ViewSource& camera);
  void RemoveCamera(ViewSource& camera);
  void AddTarget(VisibilityTarget& target);
  void RemoveTarget(VisibilityTarget& target);

  /// Runs the test now (Render calls it; tests may too).
  void Update();
  bool IsVisible(const VisibilityTarget& target) const;

 private:
  struct Entry {
    VisibilityTarget* target;
    bool visible;
  };
  std::vector<ViewSource*> cameras_;
  struct View {
    Frustum frustum;
    std::uint32_t layers;
  };
  void Test(std::size_t index, const std::vector<View>& views);
  std::vector<View> views_;  // this frame's cameras, kept for its memory
  std::vector<Entry> targets_;
  bool updating_ = false;
  // Simulation-only: the indices in targets_ of those whose object hears the events, rebuilt
  // when targets come or go or a listener does.
  std::vector<std::size_t> heard_;
  std::uint64_t targetsVersion_ = 1, heardTargetsVersion_ = 0, heardListenersVersion_ = 0;
};

}  // namespace engine

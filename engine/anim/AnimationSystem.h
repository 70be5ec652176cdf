#pragma once
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace engine {

class Animator;

/// Advances every active, enabled Animator once per frame by the scaled frame time.
class AnimationSystem : public WorldSystem {
 public:
  ~AnimationSystem() override;
  /// After Update and the frame routines, before LateUpdate: LateUpdate code (a camera following
  /// a bone) sees this frame's pose, and tweens still move objects after it.
  void AfterUpdate() override;
  int Priority() const override { return 200; }

  void Add(Animator& a);
  void Remove(Animator& a);
  std::size_t AnimatorCount() const;

 private:
  std::vector<Animator*> animators_;
  bool updating_ = false;
};

}  // namespace engine

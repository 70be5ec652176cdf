#pragma once
#include <vector>

#include "engine/loop/WorldSystem.h"

namespace engine {

class Animator;

/// Advances every active, enabled Animator once per frame by the scaled frame time.
class AnimationSystem : public WorldSystem {
 public:
  ~AnimationSystem() override;
  void LateFrame() override;
  /// Poses are written before the tweens move objects.
  int Priority() const override { return 200; }

  void Add(Animator& a);
  void Remove(Animator& a);
  std::size_t AnimatorCount() const;

 private:
  std::vector<Animator*> animators_;
  bool updating_ = false;
};

}  // namespace engine

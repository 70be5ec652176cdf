#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Animator;
class AnimationClip;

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

  /// The last sample of one curve of one clip, shared by this world's animators: figures that
  /// play the same clip in step (the crowd of a level, started together) sample each curve once
  /// a frame. A sample depends on the curve and the time only, so a reuse gives the same bits.
  struct CurveSample {
    bool filled = false;
    float time = 0.0f;
    Vector3 vector;
    Quaternion rotation;
  };
  /// The first of `clip`'s samples (one per curve, in curve order); the clip is kept alive, so
  /// no other clip ever takes its place.
  std::uint32_t SamplesOf(const std::shared_ptr<const AnimationClip>& clip);
  CurveSample& sample(std::uint32_t index) { return samples_[index]; }

 private:
  std::vector<Animator*> animators_;
  std::unordered_map<const AnimationClip*, std::pair<std::shared_ptr<const AnimationClip>, std::uint32_t>> clips_;
  std::vector<CurveSample> samples_;
  bool updating_ = false;
};

}  // namespace engine
